/*
 * Feeds small hand-written JSON documents to ConfigManager's static tables and checks what the
 * lookups answer when a value is missing, present, of the wrong kind or out of range. The
 * fixture's Settings() swaps the whole GeneralSettings tree, so a lookup sees just the last
 * document given. A shared table of numeric lookups with their defaults drives the test for
 * missing settings, while the other tests list their cases locally. The hero test fills
 * HeroSkillTable directly instead, and the avatar test reads a fixed list and needs no document.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Json.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"

namespace {

// GoogleTest builds a new fixture object for each test, so state_ lives exactly as long as one
// test. The tests write to static members of ConfigManager, which would otherwise carry over to
// whichever test runs next.
class SettingsTest : public ::testing::Test {
 protected:
  // The assignment replaces the tree and merges nothing: keys set by an earlier call are gone. The
  // text "null" is valid input too and leaves a root that is not an object.
  void Settings(std::string_view json) { ConfigManager::GeneralSettings = engine::ParseJsonTree(json); }

  // A member rather than a local of the test bodies, so it is destroyed even when a body ends
  // early through a failed assertion or an exception.
  ConfigManager::ScopedState state_;
};

// Every numeric and text lookup, read as a double or a text for comparing.
struct Lookup {
  const char* name;
  std::string_view key;
  // Runs the lookup at the moment of the call, so one entry can be read again after each change of
  // the settings. Lookups that need a name or an index have it fixed inside the lambda.
  std::function<double()> read;
  // The answer expected without the setting, in the unit that read() returns and not in the unit
  // of the setting: the upgrade hint is set as a percentage but read as a ratio, so its default is
  // 1.005, and the idle span is compared in hours.
  double fallback;
};

const std::vector<Lookup>& NumericLookups() {
  // Built once, on the first call, and kept for the whole run, so the returned reference stays
  // valid. Building it reads no setting, because the lambdas are merely stored.
  static const std::vector<Lookup> lookups = {
      {"GetBattleEnergyCost", consts::SetBattleEnergyCost, [] { return ConfigManager::GetBattleEnergyCost(); }, 10},
      {"GetReviveGemCost", consts::SetReviveGemCost, [] { return ConfigManager::GetReviveGemCost(); }, 30},
      {"GetReviveSeconds", consts::SetReviveSeconds, [] { return ConfigManager::GetReviveSeconds(); }, 5},
      {"GemFullTheLuc", consts::SetGemFullTheLuc, [] { return ConfigManager::GemFullTheLuc(); }, 30},
      {"AdsTheLucPerWatch", consts::SetAdsTheLucPerWatch, [] { return ConfigManager::AdsTheLucPerWatch(); }, 5},
      {"GetEnergyAdLimit", consts::SetEnergyAdLimit, [] { return ConfigManager::GetEnergyAdLimit(); }, 5},
      {"GetEnergyGemLimit", consts::SetEnergyGemLimit, [] { return ConfigManager::GetEnergyGemLimit(); }, 5},
      {"FreeDailyGold", consts::SetFreeDailyGold, [] { return ConfigManager::FreeDailyGold(); }, 50},
      {"FreeDailyGoldTry", consts::SetFreeDailyGoldTry, [] { return ConfigManager::FreeDailyGoldTry(); }, 1},
      {"AdDailyGold", consts::SetAdDailyGold, [] { return ConfigManager::AdDailyGold(); }, 500},
      {"AdDailyGoldTry", consts::SetAdDailyGoldTry, [] { return ConfigManager::AdDailyGoldTry(); }, 1},
      {"GetDailyPetAdLimit", consts::SetDailyPetAdLimit, [] { return ConfigManager::GetDailyPetAdLimit(); }, 3},
      {"GetGachaGemCost", consts::SetGachaGemCost,
       [] { return static_cast<double>(ConfigManager::GetGachaGemCost()); }, 100},
      {"GetBattleAtkScale", consts::SetBattleAtkScale,
       [] { return static_cast<double>(ConfigManager::GetBattleAtkScale()); }, 110},
      {"GetLampSkipAdMinutes", consts::SetLampSkipAdMinutes, [] { return ConfigManager::GetLampSkipAdMinutes(); }, 120},
      {"GetLampSkipGemPerHour", consts::SetLampSkipGemPerHour, [] { return ConfigManager::GetLampSkipGemPerHour(); }, 25},
      {"GetUpgradeHintRatio", consts::SetUpgradeHintPercent, [] { return ConfigManager::GetUpgradeHintRatio(); }, 1.005},
      {"GetAfkMaxSpan", consts::SetAfkMaxHours, [] { return ConfigManager::GetAfkMaxSpan().TotalHours(); }, 16},
      {"GetAdMinChapter", consts::SetAdMinChapter, [] { return ConfigManager::GetAdMinChapter(); }, 3},
      {"GetMainScreenPopupThreshold", consts::SetMainScreenPopupThreshold,
       [] { return ConfigManager::GetMainScreenPopupThreshold(); }, 4},
      {"GetBoosterLossThreshold", consts::SetBoosterLossThreshold,
       [] { return ConfigManager::GetBoosterLossThreshold(); }, 4},
      {"GetFarmerOfferShowCount", consts::SetFarmerOfferShowCount,
       [] { return ConfigManager::GetFarmerOfferShowCount(); }, 3},
      {"GetInterstitialIntervalSeconds", consts::SetInterstitialIntervalSeconds,
       [] { return ConfigManager::GetInterstitialIntervalSeconds(); }, 45},
      {"GetInterstitialAfterRewardSeconds", consts::SetInterstitialAfterRewardSeconds,
       [] { return ConfigManager::GetInterstitialAfterRewardSeconds(); }, 15},
      {"GetInterstitialMinSeconds", consts::SetInterstitialMinSeconds,
       [] { return ConfigManager::GetInterstitialMinSeconds(); }, 5},
      {"GetRewardedMinSeconds", consts::SetRewardedMinSeconds, [] { return ConfigManager::GetRewardedMinSeconds(); }, 5},
      {"GetEnergyNotifyMinSeconds", consts::SetEnergyNotifyMinSeconds,
       [] { return ConfigManager::GetEnergyNotifyMinSeconds(); }, 7200},
      {"GetWaterRefillGemCost", consts::SetWaterRefillGemCosts, [] { return ConfigManager::GetWaterRefillGemCost(0); }, 100},
      {"GetLampItemCount", consts::SetLampItems, [] { return ConfigManager::GetLampItemCount(); }, 0},
      {"GetExpTableLength", consts::SetPlayerExp, [] { return ConfigManager::GetExpTableLength(); }, 1},
      {"GetModeEntryCost", consts::SetModeEntryCost, [] { return ConfigManager::GetModeEntryCost("ThoRen"); }, 30},
      {"GetTimedValueMax", consts::SetTimedValueMax, [] { return ConfigManager::GetTimedValueMax("TheLuc"); }, 10},
      {"GetTimedValueSeconds", consts::SetTimedValueSeconds,
       [] { return ConfigManager::GetTimedValueSeconds("TheLuc"); }, 600},
      {"GetFeatureUnlockValue", consts::SetFeatureUnlock, [] { return ConfigManager::GetFeatureUnlockValue("Vuon"); }, 0},
      {"GetStatCap", consts::SetStatCaps,
       [] { return static_cast<double>(ConfigManager::GetStatCap(StatKind::EVASION)); }, -1},
  };
  return lookups;
}

TEST_F(SettingsTest, EveryLookupAnswersItsDefaultWithoutTheSetting) {
  // Three ways to lack a setting: a root that is not an object, an empty object, and an object
  // with unrelated keys. The first would break a lookup that took the root for an object without
  // checking.
  for (const char* settings : {"null", "{}", R"({"Unrelated": [1, 2]})"}) {
    Settings(settings);
    for (const Lookup& l : NumericLookups()) {
      // The tolerance is needed because some lookups answer a float. Near 1.005 a float can be off
      // by about 6e-8 once widened to double, so an exact comparison could fail although the
      // default is right.
      EXPECT_NEAR(l.read(), l.fallback, 1e-6) << l.name << " with " << settings;
    }
    EXPECT_EQ(ConfigManager::GetStoreUrl(), consts::DefaultStoreUrl);
    EXPECT_EQ(ConfigManager::GetSubSettingText("SupportMail"), "");
    EXPECT_EQ(ConfigManager::GetLampItemName(0), "");
    EXPECT_TRUE(ConfigManager::GetBoosterOfferIds().empty());
    EXPECT_TRUE(ConfigManager::GetStartSeedNames().empty());
    EXPECT_TRUE(ConfigManager::HatGiongStartNum().empty());
    EXPECT_TRUE(ConfigManager::GetForgeCounts().empty());
    EXPECT_TRUE(ConfigManager::GetForgeOptions().empty());
    // Without a table the length counts as 1, so level 1 is already the top level and there is no
    // threshold that leads out of it.
    EXPECT_EQ(ConfigManager::GetExpToLevel(1), ConfigManager::kExpUnreachable);
  }
}

TEST_F(SettingsTest, PresentSettingsAreRead) {
  // One document holds all the values, so the lookups are also shown not to disturb each other.
  // TimedValueSeconds and the TheGioi entry are left out on purpose for the two fallback checks
  // below.
  Settings(R"({
    "BattleEnergyCost": 7, "GachaGemCost": 5000000000, "UpgradeHintPercent": 2, "AfkMaxHours": 1.5,
    "InterstitialMinSeconds": 2.5, "StoreUrl": "https://example.test/app",
    "ModeEntryCost": {"ThoRen": 12}, "TimedValueMax": {"TheLuc": 30, "BinhNuoc": 4},
    "StatCaps": {"EVASION": 60000}, "Texts": {"SupportMail": "help@test"},
    "LampItems": ["KiemGo", "GiapVai"], "BoosterOfferIds": ["b2", "b1"],
    "StartSeedNames": ["M_HatA", "M_HatB"], "StartSeedCounts": [3, 1],
    "ForgeCounts": [1, 5, 10], "ForgeOptions": ["x1", "x5", "x10"]})");
  EXPECT_EQ(ConfigManager::GetBattleEnergyCost(), 7);
  // 5000000000 is above the 32-bit limit of 2147483647, so this fails if the cost passes through
  // an int32_t anywhere on its way.
  EXPECT_EQ(ConfigManager::GetGachaGemCost(), 5000000000);
  // The setting is a percentage on top of 1: 2 becomes 1 + 2 / 100 = 1.02.
  EXPECT_FLOAT_EQ(ConfigManager::GetUpgradeHintRatio(), 1.02f);
  // A fraction of an hour must survive: 1.5 hours are 90 minutes, while a cut to whole hours would
  // give 60.
  EXPECT_EQ(ConfigManager::GetAfkMaxSpan(), engine::TimeSpan::FromMinutes(90));
  EXPECT_FLOAT_EQ(ConfigManager::GetInterstitialMinSeconds(), 2.5f);
  EXPECT_EQ(ConfigManager::GetStoreUrl(), "https://example.test/app");
  EXPECT_EQ(ConfigManager::GetModeEntryCost("ThoRen"), 12);
  // The default applies per name and not just per table: ModeEntryCost is present here but has an
  // entry for ThoRen alone.
  EXPECT_EQ(ConfigManager::GetModeEntryCost("TheGioi"), 30) << "a name missing from the table";
  EXPECT_EQ(ConfigManager::GetTimedValueMax("BinhNuoc"), 4);
  EXPECT_EQ(ConfigManager::GetTimedValueSeconds("BinhNuoc"), 600) << "a table missing altogether";
  EXPECT_EQ(ConfigManager::GetStatCap(StatKind::EVASION), 60000);
  EXPECT_EQ(ConfigManager::GetStatCap(StatKind::BLOCK_DMG), -1) << "no cap";
  EXPECT_EQ(ConfigManager::GetSubSettingText("SupportMail"), "help@test");
  EXPECT_EQ(ConfigManager::GetLampItemCount(), 2);
  EXPECT_EQ(ConfigManager::GetLampItemName(1), "GiapVai");
  EXPECT_EQ(ConfigManager::GetLampItemName(2), "") << "past the end";
  EXPECT_EQ(ConfigManager::GetLampItemName(-1), "") << "before the start";
  // The ids are given as b2 before b1 so that a lookup that sorted them would fail.
  EXPECT_EQ(ConfigManager::GetBoosterOfferIds(), (std::vector<std::string>{"b2", "b1"})) << "in order";
  EXPECT_EQ(ConfigManager::GetStartSeedNames(), (std::vector<std::string>{"M_HatA", "M_HatB"}));
  EXPECT_EQ(ConfigManager::HatGiongStartNum(), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(ConfigManager::GetForgeCounts(), (std::vector<int32_t>{1, 5, 10}));
  EXPECT_EQ(ConfigManager::GetForgeOptions(), (std::vector<std::string>{"x1", "x5", "x10"}));
}

TEST_F(SettingsTest, APresentValueOfTheWrongKindIsAnErrorNamingTheSetting) {
  // One faulty document, the lookup that must reject it and the name its error must carry. A wrong
  // kind covers more than text in place of a number: 2.5 is refused for a whole number, 3000000000
  // because it exceeds the int32_t range, and null because it is a value that is present, not a
  // missing one.
  struct Case {
    std::string settings;
    std::function<void()> lookup;
    // For a value inside a table this is the name of the entry, such as "ThoRen", and for an
    // element of a list it is the setting that holds the list.
    std::string_view key;
  } cases[] = {
      {R"({"BattleEnergyCost": "ten"})", [] { ConfigManager::GetBattleEnergyCost(); }, consts::SetBattleEnergyCost},
      {R"({"BattleEnergyCost": null})", [] { ConfigManager::GetBattleEnergyCost(); }, consts::SetBattleEnergyCost},
      {R"({"ReviveGemCost": 2.5})", [] { ConfigManager::GetReviveGemCost(); }, consts::SetReviveGemCost},
      {R"({"ReviveGemCost": 3000000000})", [] { ConfigManager::GetReviveGemCost(); }, consts::SetReviveGemCost},
      {R"({"LampSkipAdMinutes": "soon"})", [] { ConfigManager::GetLampSkipAdMinutes(); }, consts::SetLampSkipAdMinutes},
      {R"({"StoreUrl": 5})", [] { ConfigManager::GetStoreUrl(); }, consts::SetStoreUrl},
      {R"({"ModeEntryCost": [30]})", [] { ConfigManager::GetModeEntryCost("ThoRen"); }, consts::SetModeEntryCost},
      {R"({"ModeEntryCost": {"ThoRen": "x"}})", [] { ConfigManager::GetModeEntryCost("ThoRen"); }, "ThoRen"},
      {R"({"LampItems": ["KiemGo", 3]})", [] { ConfigManager::GetLampItemName(1); }, consts::SetLampItems},
      {R"({"BoosterOfferIds": "b1"})", [] { ConfigManager::GetBoosterOfferIds(); }, consts::SetBoosterOfferIds},
      {R"({"StartSeedCounts": [1, "two"]})", [] { ConfigManager::HatGiongStartNum(); }, consts::SetStartSeedCounts},
      {R"({"WaterRefillGemCosts": ["free"]})", [] { ConfigManager::GetWaterRefillGemCost(0); },
       consts::SetWaterRefillGemCosts},
      {R"({"PlayerExp": [10, "x", 30]})", [] { ConfigManager::GetExpToLevel(2); }, consts::SetPlayerExp},
  };
  for (const Case& c : cases) {
    Settings(c.settings);
    try {
      c.lookup();
      // Reached when the lookup returned instead of throwing. The failure is not fatal, so the
      // remaining cases still run. An exception that is not a JsonError passes the handler below
      // and fails the whole test.
      ADD_FAILURE() << c.settings << " was read";
    } catch (const engine::JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
}

// The counterpart of the BattleEnergyCost case above, where null is an error: these two lookups
// answer their defaults for it. A text in LampSkipAdMinutes is still refused, as the case with
// "soon" shows.
TEST_F(SettingsTest, OnlyTheLampSkipLookupsTakeNullAsMissing) {
  Settings(R"({"LampSkipAdMinutes": null, "LampSkipGemPerHour": null})");
  EXPECT_EQ(ConfigManager::GetLampSkipAdMinutes(), 120);
  EXPECT_EQ(ConfigManager::GetLampSkipGemPerHour(), 25);
  // The second document shows that the lookups do read the settings, since the first half would
  // also pass if they returned constants.
  Settings(R"({"LampSkipAdMinutes": 30, "LampSkipGemPerHour": 10})");
  EXPECT_EQ(ConfigManager::GetLampSkipAdMinutes(), 30);
  EXPECT_EQ(ConfigManager::GetLampSkipGemPerHour(), 10);
}

TEST_F(SettingsTest, WaterRefillCostNeverReadsOutsideItsList) {
  // The count is an index held within the list: with three entries, 5 falls back to index 2 and
  // costs 30, and -1 rises to index 0 and costs 10. When there is no entry to hold it to, because
  // the list is empty or the value is no list, the answer is the default 100.
  struct Case {
    const char* costs;
    int32_t count;
    int32_t cost;
  } cases[] = {
      {"[10, 20, 30]", 0, 10}, {"[10, 20, 30]", 1, 20}, {"[10, 20, 30]", 2, 30},
      {"[10, 20, 30]", 5, 30},  // past the end: the last entry
      {"[10, 20, 30]", -1, 10}, {"[40]", 3, 40},
      {"[]", 0, 100}, {"[]", 2, 100},  // an empty list has no entry at all
      {"{\"a\": 1}", 0, 100}, {"7", 0, 100}, {"null", 0, 100},
  };
  for (const Case& c : cases) {
    // Splices the case into a whole document, for example {"WaterRefillGemCosts": [40]}. The
    // std::string around the first piece is needed because two plain character pointers cannot be
    // joined with +.
    Settings(std::string(R"({"WaterRefillGemCosts": )") + c.costs + "}");
    EXPECT_EQ(ConfigManager::GetWaterRefillGemCost(c.count), c.cost) << c.costs << " at " << c.count;
  }
}

TEST_F(SettingsTest, PlayerLevelFromTheExpThresholds) {
  Settings(R"({"PlayerExp": [100, 200, 300, 400]})");
  // Entry n - 1 of the table is the exp at which level n ends, so level 2 reads 200. Levels below
  // 1 need 0.
  struct LevelCase {
    int32_t level;
    int64_t need;
  } levels[] = {{-3, 0}, {0, 0}, {1, 100}, {2, 200}, {3, 300},
                // The last entry is never read: the level stops at the length.
                {4, ConfigManager::kExpUnreachable}, {5, ConfigManager::kExpUnreachable}};
  for (const auto& c : levels) EXPECT_EQ(ConfigManager::GetExpToLevel(c.level), c.need) << "level " << c.level;
  EXPECT_EQ(ConfigManager::GetExpTableLength(), 4);

  // The thresholds are totals and not amounts per level: 250 has passed 100 and 200 but not 300,
  // which makes level 3. Reaching a threshold exactly counts as passing it, so 99 is level 1 and
  // 100 is level 2. INT64_MAX and its neighbour check that even the largest exp stops at level 4,
  // the length of the table.
  struct ExpCase {
    int64_t exp;
    int32_t level;
  } exps[] = {{-5, 1}, {0, 1}, {99, 1}, {100, 2}, {199, 2}, {250, 3}, {300, 4}, {INT64_MAX - 1, 4}, {INT64_MAX, 4}};
  for (const auto& c : exps) EXPECT_EQ(ConfigManager::GetLevelForExp(c.exp), c.level) << "exp " << c.exp;

  // A missing table and an empty one must behave alike, as a table of length 1 with no way up.
  for (const char* none : {"{}", R"({"PlayerExp": []})"}) {
    Settings(none);
    EXPECT_EQ(ConfigManager::GetExpTableLength(), 1) << none;
    EXPECT_EQ(ConfigManager::GetLevelForExp(INT64_MAX), 1) << none << ": the player stays at level 1";
    EXPECT_EQ(ConfigManager::GetExpToLevel(1), ConfigManager::kExpUnreachable) << none;
  }
}

TEST_F(SettingsTest, HeroAndSkillEntries) {
  // The entries differ in what they lack: HeroA is complete, SkillB has an object where an array
  // is expected, SkillC has neither field, and SkillD has the right fields with contents of the
  // wrong kind.
  ConfigManager::HeroSkillTable = engine::ParseJsonTree(R"({
    "HeroA": {"values": [10, 20, 30], "flag": true},
    "SkillB": {"values": {"0": 1}, "flag": false},
    "SkillC": {},
    "SkillD": {"values": [1, "x"], "flag": "yes"}})");
  EXPECT_NE(ConfigManager::GetHeroEntry("HeroA"), nullptr);
  EXPECT_EQ(ConfigManager::GetHeroEntry("HeroZ"), nullptr);
  // A missing entry, a missing or unsuitable container and an index outside the array all answer
  // 0, so a caller cannot tell them from a stored 0.
  struct Case {
    const char* name;
    int32_t i;
    int64_t value;
  } cases[] = {{"HeroA", 0, 10}, {"HeroA", 2, 30}, {"HeroA", 3, 0}, {"HeroA", -1, 0},
               {"SkillB", 0, 0} /* not an array */, {"SkillC", 0, 0} /* no array */, {"HeroZ", 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(ConfigManager::GetHeroSkillValue(c.name, c.i), c.value) << c.name << c.i;
  EXPECT_TRUE(ConfigManager::IsSkillFlagSet("HeroA"));
  EXPECT_FALSE(ConfigManager::IsSkillFlagSet("SkillB"));
  EXPECT_FALSE(ConfigManager::IsSkillFlagSet("SkillC")) << "no flag";
  EXPECT_FALSE(ConfigManager::IsSkillFlagSet("HeroZ")) << "no entry";
  // The leniency ends at the element: index 1 of SkillD exists but is a text, which throws instead
  // of answering 0. The flag behaves the same way, false when absent and an error when it is not a
  // boolean.
  EXPECT_THROW(ConfigManager::GetHeroSkillValue("SkillD", 1), engine::JsonError);
  EXPECT_THROW(ConfigManager::IsSkillFlagSet("SkillD"), engine::JsonError);
}

TEST_F(SettingsTest, AvatarCodes) {
  // Pins the number of codes, so adding or removing one needs this line changed too.
  EXPECT_EQ(ConfigManager::Flags.size(), 63u);
  // The default depends on the order of the list: putting another code first changes the default
  // avatar.
  EXPECT_EQ(ConfigManager::DefaultAvatar(), ConfigManager::Flags[0]);
  // adjacent_find sees equal neighbours and nothing else, so the codes must be sorted first. A
  // copy is sorted because the order of Flags itself has a meaning.
  std::vector<std::string_view> sorted(ConfigManager::Flags.begin(), ConfigManager::Flags.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no code twice";
}

}  // namespace
