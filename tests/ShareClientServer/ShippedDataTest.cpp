// The game's own data (data/): it loads without a warning, and it keeps
// every rule that the local server's handlers and the client rely on. Each
// test collects all the faults of its rule, so one run lists every broken
// entry of an edit.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Localization/Localization.h"
#include "ShareClientServer/CashShopUtils.h"
#include "ShareClientServer/Config/ConfigArrays.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/OfferStoreConfig.h"
#include "ShareClientServer/UserData/ActivityRecords.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

using Cfg = ConfigManager;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
// Accepts a null table and answers false for it, so callers can test a table and its key in one
// step and may use at() once this has returned true.
template <class Map, class Key>
bool Has(const Map& map, const Key& key) {
  return map && map->contains(key);
}
// Counts a null list as empty, so a loop bounded by Len() never dereferences a missing list and
// needs no check of its own.
template <class T>
std::size_t Len(const ListRef<T>& list) {
  return list ? list->size() : 0;
}
// A missing text and an empty one become the same here. Where the difference would matter, ask the
// Text itself.
std::string Str(const Text& text) { return text.value_or(""); }

// What a reward key stands for, told apart as the payout does.
enum class KeyKind { Currency, Material, Item, Hero, Pet, LuckyDraw, SeedBox, Pass, DailyOffer, Unknown };

// The enumerator's value is the index into the names, so both must keep the same order: Currency
// is 0 and reads "currency", Unknown is 9 and reads "unknown". A new kind needs its name at the
// same position.
const char* KindName(KeyKind k) {
  constexpr const char* names[] = {"currency", "material", "item", "hero", "pet",
                                   "lucky draw", "seed box", "pass", "daily offer", "unknown"};
  return names[static_cast<int>(k)];
}

bool IsTierEnd(std::string_view key) {
  return std::any_of(GrownUpData::Tier.begin(), GrownUpData::Tier.end(),
                     [&](std::string_view tier) { return key.ends_with(tier); });
}

// The first rule that matches decides, so the order is part of the result: exact currency names,
// then markers and prefixes, and the item and hero tables last. An item whose name happens to
// contain the pet marker is therefore judged as a pet and never looked up as an item. A key that
// carries a marker but breaks that marker's own rule is Unknown at once and does not fall through
// to the later rules.
KeyKind Classify(std::string_view key) {
  if (key == consts::GoldCard || key == consts::GemCard || key == consts::CoinCard) return KeyKind::Currency;
  if (Contains(key, consts::LuckyDrawMarker)) return KeyKind::LuckyDraw;
  if (key.starts_with(consts::SeedBoxPrefix)) {
    // What follows the prefix must be either the random marker or a rarity number from 0 to 8.
    const std::string_view rest = key.substr(consts::SeedBoxPrefix.size());
    int rarity = -1;
    const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), rarity);
    // from_chars stops at the first character that is no digit, so success alone is not enough and
    // the end must be reached as well: "3" is a number, "3x" is not. An empty rest fails with an
    // error code.
    const bool number = r.ec == std::errc() && r.ptr == rest.data() + rest.size();
    // The || is evaluated before the ?:, so the whole condition on the left picks between SeedBox
    // and Unknown.
    return rest == consts::SeedBoxRandomMarker || (number && rarity >= 0 && rarity <= 8) ? KeyKind::SeedBox
                                                                                        : KeyKind::Unknown;
  }
  if (Contains(key, consts::PetMarker)) return Has(Cfg::Pets, key) ? KeyKind::Pet : KeyKind::Unknown;
  if (Contains(key, consts::GrownUpPassMarker)) {
    // The track name may stand anywhere in the key, but the tier must be its ending. A key with
    // just one of the two is Unknown.
    const bool track = std::any_of(GrownUpData::GrownUpType.begin(), GrownUpData::GrownUpType.end(),
                                   [&](std::string_view t) { return Contains(key, t); });
    return track && IsTierEnd(key) ? KeyKind::Pass : KeyKind::Unknown;
  }
  if (Contains(key, consts::DailyOfferMarker)) {
    // A daily offer stands for a reward set of the same name, so it counts only when that set
    // exists and holds at least one bag.
    if (!Has(Cfg::RewardSets, key)) return KeyKind::Unknown;
    return Len(Cfg::RewardSets->at(key)) > 0 ? KeyKind::DailyOffer : KeyKind::Unknown;
  }
  if (std::any_of(consts::MaterialPrefixes.begin(), consts::MaterialPrefixes.end(),
                  [&](std::string_view p) { return key.starts_with(p); })) {
    return KeyKind::Material;
  }
  // Items are asked before heroes, so a name found in both tables is an item. The ambiguity test
  // further down reports such a hero.
  if (Has(Cfg::ItemDefs, key)) return KeyKind::Item;
  if (Has(Cfg::Heroes, key)) return KeyKind::Hero;
  return KeyKind::Unknown;
}

// Every reward bag of the data, with where it is.
struct Bag {
  // A readable path for the failure message, such as "BayNgay[3]" for the fourth login reward.
  std::string where;
  // Shares ownership of the reward. The offers come from maps returned by value, which are gone by
  // the time the bags are examined, and this pointer keeps their contents alive.
  std::shared_ptr<const CardReward> reward;
};

// Loads the real data anew for each test and offers the helpers that walk it. The rules push their
// faults into a list and hand it to Report() at the end, so one broken entry does not hide the
// next. Test bodies dereference the main tables without checks, which is allowed because SetUp()
// stops the test when one of them is missing.
class ShippedDataTest : public ::testing::Test {
 protected:
  // A fatal failure in here keeps GoogleTest from running the test body, while TearDown() still
  // runs.
  void SetUp() override {
    Localization::Reset();
    // Must exist before the two load calls, because it can hold only what is logged during its
    // lifetime.
    engine::ScopedLogCapture log;
    Cfg::LoadConfigs();
    Cfg::LoadLocalization(consts::LocalizationAsset);
    // Info entries are allowed. Anything of another level is reported as a failure but does not
    // stop the test, so the rules still run on whatever was loaded.
    for (const auto& entry : log.entries()) {
      if (entry.level != engine::LogLevel::Info) ADD_FAILURE() << "loading logged: " << entry.text;
    }
    ASSERT_TRUE(Cfg::loaded);
    // The rules below read every table; a missing one is reported here once.
    const std::pair<const char*, bool> tables[] = {
        {"BundleVersion", Cfg::BundleVersionConfig.is_object()}, {"GeneralSettings", Cfg::GeneralSettings.is_object()},
        {"CashShop", Cfg::cashShopConfig.is_object()},   {"HeroSkills", Cfg::HeroSkillTable.is_object()},
        {"ItemStats", Cfg::ItemStatTable.is_object()},   {"GameConfig", Cfg::Game != nullptr},
        {"UnitStats", Cfg::unitStats != nullptr},        {"Heroes", Cfg::Heroes != nullptr},
        {"Items", Cfg::ItemDefs != nullptr},             {"Chapters", Cfg::Chapters && Cfg::Chapters->Chapters},
        {"ThanDen", Cfg::ThanDen && Cfg::ThanDen->rates}, {"AFK", Cfg::Afk && Cfg::Afk->MatsPerHour},
        {"PetRarity", Cfg::PetRarity != nullptr},        {"Pets", Cfg::Pets != nullptr},
        {"Gacha", Cfg::Gacha && Cfg::Gacha->rates},      {"BayNgay", Cfg::BayNgay != nullptr},
        {"GrownUps", Cfg::GrownUps != nullptr},          {"BossHunts", Cfg::BossHunts != nullptr},
        {"ItemRarities", Cfg::ItemRarities != nullptr},  {"RewardSets", Cfg::RewardSets != nullptr},
        {"Quests", Cfg::Quests != nullptr},              {"ZomDex", Cfg::ZomDex && Cfg::ZomDex->zomCodeNames && Cfg::ZomDex->mobReward && Cfg::ZomDex->bossReward},
        {"Merchant", Cfg::Merchant != nullptr},          {"ChefTitles", Cfg::ChefTitles != nullptr},
        {"Vuon", Cfg::Vuon && Cfg::Vuon->HatRarity && Cfg::Vuon->HatSanPham}, {"WorldBoss", Cfg::WorldBoss && Cfg::WorldBoss->LevelGroup},
        {"CheatNames", Cfg::CheatNames != nullptr},      {"lucky-draw weights", Cfg::WeightTable != nullptr}};
    // Collects the names first, so a single failure lists all the missing tables instead of the
    // first one.
    std::string missing;
    for (const auto& [name, present] : tables)
      if (!present) missing += std::string(" ") + name;
    ASSERT_TRUE(missing.empty()) << "missing or incomplete tables:" << missing;
  }
  // Localization holds its texts outside this fixture, so they are dropped at both ends of a test:
  // at the start so that nothing old is found, and here so that nothing is left for the next test.
  void TearDown() override { Localization::Reset(); }

  // The level asset's configuration; a fault when it has none.
  Ref<LevelConfig> Level(const std::string& name, std::vector<std::string>& faults) {
    // Stays null when the lookup throws, so a level that cannot be read adds two faults, the
    // exception's text and the missing asset. Callers must test the result for null and skip the
    // level, because the fault has been recorded already.
    Ref<LevelConfig> level;
    try {
      level = Cfg::GetLevelConfig(name);
    } catch (const std::exception& e) {
      faults.push_back(e.what());
    }
    if (!level) faults.push_back("no level asset " + name);
    return level;
  }
  // Boss levels are stored under the hunt type and the short name joined by the separator, while
  // the hunt tables list just the short name.
  static std::string BossLevel(std::string_view type, std::string_view name) {
    return std::string(type) + std::string(consts::BossLevelSeparator) + std::string(name);
  }
  // Every level name the game can ask for.
  std::vector<std::string> AllLevelNames() {
    // The tutorial belongs to no chapter and no hunt, so it is put in by hand.
    std::vector<std::string> names{std::string(consts::TutorialLevelName)};
    for (const auto& [key, chapter] : *Cfg::Chapters->Chapters) {
      if (chapter && chapter->Levels)
        for (const Text& level : *chapter->Levels) names.push_back(Str(level));
    }
    for (const auto& [type, hunt] : *Cfg::BossHunts) {
      if (!hunt) continue;
      // A hunt can name its levels in two places, a plain list and groups by lamp level. Both are
      // taken, and either may be missing.
      if (hunt->levelName)
        for (const Text& n : *hunt->levelName) names.push_back(BossLevel(type, Str(n)));
      if (hunt->levelNameTheoCapThanDen)
        for (const auto& group : *hunt->levelNameTheoCapThanDen)
          if (group && group->names)
            for (const Text& n : *group->names) names.push_back(BossLevel(type, Str(n)));
    }
    // unique() removes equal neighbours only, so the names must be sorted first. A level used in
    // several places is then checked, and reported, once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }
  // Gathers the bags of levels, login days, passes, boss hunts, the zombie index, the farm, reward
  // sets and shop offers. The test of the reward keys sees nothing else apart from the chapter and
  // lucky-draw tables, so a new source of rewards has to be added here to be checked.
  std::vector<Bag> AllRewardBags() {
    std::vector<Bag> bags;
    // Skips null bags, so a milestone or day without a reward is not reported by the rules that
    // use this list.
    auto add = [&](std::string where, const Ref<CardReward>& r) {
      if (r) bags.push_back({std::move(where), r});
    };
    for (const std::string& name : AllLevelNames()) {
      // Asks the configuration directly and not through Level(), as there is no list of faults
      // here. A level that comes back null is passed over, and the campaign and wave tests report
      // it.
      if (const auto level = Cfg::GetLevelConfig(name)) add("level " + name, level->reward);
    }
    for (std::size_t i = 0; i < Len(Cfg::BayNgay->rewards); ++i) add("BayNgay[" + std::to_string(i) + "]", (*Cfg::BayNgay->rewards)[i]);
    for (const auto& [name, pass] : *Cfg::GrownUps) {
      if (!pass || !pass->rewards) continue;
      for (const auto& [tier, list] : *pass->rewards)
        for (std::size_t i = 0; i < Len(list); ++i) add(name + "." + tier + "[" + std::to_string(i) + "]", (*list)[i]);
    }
    for (const auto& [type, hunt] : *Cfg::BossHunts) {
      for (std::size_t i = 0; i < Len(hunt->rewards); ++i) add(type + ".rewards[" + std::to_string(i) + "]", (*hunt->rewards)[i]);
      add(type + ".rewardPlay", hunt->rewardPlay);
    }
    add("ZomDex.mobReward", Cfg::ZomDex->mobReward);
    add("ZomDex.bossReward", Cfg::ZomDex->bossReward);
    for (std::size_t i = 0; i < Len(Cfg::Vuon->RewardDebuff); ++i) add("Vuon.RewardDebuff[" + std::to_string(i) + "]", (*Cfg::Vuon->RewardDebuff)[i]);
    for (const auto& [name, list] : *Cfg::RewardSets)
      for (std::size_t i = 0; i < Len(list); ++i) add("RewardSets." + name + "[" + std::to_string(i) + "]", (*list)[i]);
    for (const auto& [typeName, offers] : OfferObjects()) {
      // An offer found both under its type and under the all-offers key enters the list twice, so
      // one bad reward can show up under two paths.
      for (const auto& [id, offer] : offers)
        if (offer->Content) bags.push_back({"offer " + typeName + "." + id, offer->Content});
    }
    return bags;
  }
  // Type name (and the all-offers key) -> its offers.
  std::vector<std::pair<std::string, OfferConfigMap>> OfferObjects() {
    std::vector<std::pair<std::string, OfferConfigMap>> out;
    // Counts through the enumerators by value and takes Farmer as the last one. A type added after
    // it would be left out here and in the offers test, which uses the same bound.
    for (int32_t t = 0; t <= static_cast<int32_t>(OfferType::Farmer); ++t) {
      out.emplace_back(engine::EnumName(static_cast<OfferType>(t)), CashShopUtils::OffersOfType(static_cast<OfferType>(t)));
    }
    // Joins the six families into one map. An id that appears in two families keeps the offer of
    // the later one.
    OfferConfigMap all;
    for (int family = 1; family <= 6; ++family)
      for (const auto& [id, offer] : CashShopUtils::OffersOfFamily(family)) all.insert_or_assign(id, offer);
    out.emplace_back(std::string(consts::CashShopAllOffersKey), std::move(all));
    return out;
  }

  // The failures are not fatal, so the whole list is printed. An empty list adds none, which is
  // how a rule passes.
  static void Report(const std::vector<std::string>& faults) {
    for (const std::string& f : faults) ADD_FAILURE() << f;
  }

  // Constructed before SetUp() and destroyed after TearDown(), so the loading and the whole test
  // fall within its lifetime.
  ConfigManager::ScopedState state_;
};

TEST_F(ShippedDataTest, EveryPlatformHasAConfigurationVersion) {
  // Checks the platform the test itself runs on. Android is asked by name below, whatever that
  // platform is.
  EXPECT_TRUE(Cfg::GetConfigVersion(engine::Application::platform()).has_value()) << "a version for this platform";
  EXPECT_TRUE(Cfg::GetConfigVersion("Android").has_value());
}

TEST_F(ShippedDataTest, EverySettingReadsAndTheSettingTablesNameRealThings) {
  // Reading each lookup proves the kinds; the values must make sense too.
  EXPECT_GT(Cfg::GetBattleEnergyCost(), 0);
  // If a battle cost more than the largest amount of stamina, waiting for a full bar would not be
  // enough to start one.
  EXPECT_LE(Cfg::GetBattleEnergyCost(), Cfg::GetTimedValueMax(consts::StaminaName)) << "a full bar starts a battle";
  for (std::string_view timed : {consts::StaminaName, consts::WaterBottleName}) {
    EXPECT_GT(Cfg::GetTimedValueMax(timed), 0) << timed;
    EXPECT_GT(Cfg::GetTimedValueSeconds(timed), 0) << timed;
  }
  // A braced list in a loop needs elements of one type, so the int32_t lookups are gathered here
  // and the 64-bit, float and time-span ones follow one by one. A failure shows the value but not
  // which lookup gave it.
  for (int32_t value : {Cfg::GetReviveGemCost(), Cfg::GetReviveSeconds(), Cfg::GemFullTheLuc(), Cfg::AdsTheLucPerWatch(),
                        Cfg::GetEnergyAdLimit(), Cfg::GetEnergyGemLimit(), Cfg::FreeDailyGold(), Cfg::FreeDailyGoldTry(),
                        Cfg::AdDailyGold(), Cfg::AdDailyGoldTry(), Cfg::GetDailyPetAdLimit(), Cfg::GetLampSkipAdMinutes(),
                        Cfg::GetLampSkipGemPerHour(), Cfg::GetAdMinChapter(), Cfg::GetMainScreenPopupThreshold(),
                        Cfg::GetBoosterLossThreshold(), Cfg::GetFarmerOfferShowCount(),
                        Cfg::GetInterstitialIntervalSeconds(), Cfg::GetInterstitialAfterRewardSeconds(),
                        Cfg::GetEnergyNotifyMinSeconds(), Cfg::GetWaterRefillGemCost(0)}) {
    EXPECT_GT(value, 0);
  }
  EXPECT_GT(Cfg::GetGachaGemCost(), 0);
  EXPECT_GT(Cfg::GetBattleAtkScale(), 0);
  // A hint percentage of 0 would give exactly 1.0 and fail here.
  EXPECT_GT(Cfg::GetUpgradeHintRatio(), 1.0f);
  EXPECT_GT(Cfg::GetAfkMaxSpan(), engine::TimeSpan());
  EXPECT_GT(Cfg::GetInterstitialMinSeconds(), 0.0f);
  EXPECT_GT(Cfg::GetRewardedMinSeconds(), 0.0f);
  EXPECT_TRUE(Cfg::GetStoreUrl().starts_with("https://"));
  EXPECT_FALSE(Cfg::GetForgeCounts().empty());
  // The two lists are read side by side, one label per count, so a count without a label or the
  // reverse is an error of the data.
  EXPECT_EQ(Cfg::GetForgeCounts().size(), Cfg::GetForgeOptions().size());
  for (std::string_view type : BossHuntData::BossType) EXPECT_GT(Cfg::GetModeEntryCost(type), 0) << type;

  std::vector<std::string> faults;
  // get_object() does not check the kind of the value. SetUp() has already asserted that
  // GeneralSettings is an object.
  const boost::json::object& settings = Cfg::GeneralSettings.get_object();
  // The caps are stored by the name of the stat. A misspelt name would load without complaint and
  // leave the intended stat without a cap, so each name must parse as a StatKind.
  for (const auto& member : settings.at(consts::SetStatCaps).as_object()) {
    if (!engine::TryParseEnum<StatKind>(member.key())) faults.push_back("stat cap of no stat: " + std::string(member.key()));
  }
  for (std::string_view feature : {consts::FarmFeatureName, consts::BoosterFeatureName}) {
    if (!settings.at(consts::SetFeatureUnlock).as_object().contains(feature))
      faults.push_back("no unlock value for the feature " + std::string(feature));
  }
  // The player's level table.
  const int32_t levels = Cfg::GetExpTableLength();
  if (levels < 10) faults.push_back("fewer than 10 player levels");
  // Stops before the last level, whose need is the unreachable mark and not an entry of the table.
  // With a table of 4 entries the levels 1 to 3 are checked.
  for (int32_t l = 1; l < levels; ++l) {
    if (Cfg::GetExpToLevel(l) <= 0) faults.push_back("player level " + std::to_string(l) + " needs no exp");
    // Two equal thresholds in a row are accepted; only a drop is a fault. Level 1 has no earlier
    // threshold to compare with.
    if (l > 1 && Cfg::GetExpToLevel(l) < Cfg::GetExpToLevel(l - 1)) faults.push_back("player exp falls at " + std::to_string(l));
  }
  for (std::string_view key : {consts::SetItemSellBasePrice, consts::SetItemSellPricePercent, consts::SetItemSellExpBase,
                               consts::SetItemSellExpPercent}) {
    // if_contains() answers a null pointer for a missing key, which must be tested before the kind
    // and the length are asked.
    const boost::json::value* v = settings.if_contains(key);
    if (!v || !v->is_array() || v->as_array().empty()) faults.push_back("no sale table " + std::string(key));
  }
  if (Cfg::supportLangues.size() < 2) faults.push_back("fewer than two languages");
  Report(faults);
}

TEST_F(ShippedDataTest, EveryRewardKeyIsOfAKindThePayoutKnows) {
  std::vector<std::string> faults;
  for (const Bag& bag : AllRewardBags()) {
    // A bag maps reward keys to amounts. Each key must be one that Classify() knows, and each
    // amount must be above zero.
    for (const auto& [key, amount] : *bag.reward) {
      const KeyKind kind = Classify(key);
      if (kind == KeyKind::Unknown) faults.push_back(bag.where + ": unknown reward key " + key);
      // Classify() accepts several material prefixes, but the shipped data may use just the one in
      // consts::MaterialPrefix.
      if (kind == KeyKind::Material && !std::string_view(key).starts_with(consts::MaterialPrefix))
        faults.push_back(bag.where + ": material " + key + " lacks the material prefix");
      if (amount <= 0) faults.push_back(bag.where + ": " + key + " pays " + std::to_string(amount));
    }
  }
  // The chapter rewards are paid per won level.
  for (const auto& [key, amounts] : *Cfg::Chapters->Rewards) {
    if (Classify(key) == KeyKind::Unknown) faults.push_back("chapter reward of unknown key " + key);
    // The list needs an amount for each of the MaxChap chapters. A longer list is accepted.
    if (Len(amounts) < static_cast<std::size_t>(Cfg::Chapters->MaxChap)) faults.push_back("chapter reward " + key + " misses chapters");
  }
  // A lucky draw adds one of a key that no later step expands: it must pay as it is.
  for (const auto& [key, weight] : *Cfg::WeightTable) {
    // Four kinds are allowed here. Pets, seed boxes, passes, daily offers and a further lucky draw
    // are known kinds as well, yet they are refused because they would still have to be turned
    // into something else.
    const KeyKind kind = Classify(key);
    if (kind != KeyKind::Currency && kind != KeyKind::Material && kind != KeyKind::Item && kind != KeyKind::Hero)
      faults.push_back(std::string("lucky draw of a ") + KindName(kind) + " key " + key);
    // Written as !(weight > 0) rather than weight <= 0, so that a weight that is not a number is
    // caught too. The same form is used for the other rates below.
    if (!(weight > 0)) faults.push_back("lucky draw weight of " + key + " is not positive");
  }
  if (Cfg::WeightTable->empty()) faults.push_back("no lucky-draw weights");
  Report(faults);
}

TEST_F(ShippedDataTest, EveryMaterialCarriesTheMaterialPrefixAndNoNameIsAmbiguous) {
  // The materials that the code names itself. The loops below add those that come from the data:
  // seeds, their produce, the idle-time yields and the starting seeds.
  std::vector<std::string> materials = {
      std::string(consts::LampTicketName),      std::string(consts::PetTicketName),
      std::string(consts::DailyPetAdTries),     std::string(consts::DailyTheLucGemTries),
      std::string(consts::DailyTheLucAdTries),  std::string(consts::DailyFreeGoldTries),
      std::string(consts::DailyAdGoldTries),    std::string(consts::AfkSeedMaterial),
      std::string(consts::KitchenIngredient1),  std::string(consts::KitchenIngredient2),
      std::string(consts::KitchenIngredient3)};
  for (const auto& [seed, rarity] : *Cfg::Vuon->HatRarity) materials.push_back(seed);
  for (const auto& [seed, produce] : *Cfg::Vuon->HatSanPham) materials.push_back(Str(produce));
  for (const auto& [mat, rates] : *Cfg::Afk->MatsPerHour) materials.push_back(mat);
  for (const std::string& seed : Cfg::GetStartSeedNames()) materials.push_back(seed);
  std::vector<std::string> faults;
  for (const std::string& m : materials) {
    // Two separate rules. A name can start with the prefix and still not read as a material,
    // because Classify() looks for the lucky-draw, pet, pass and daily-offer markers before it
    // tries the material prefixes.
    if (!std::string_view(m).starts_with(consts::MaterialPrefix)) faults.push_back("material without the prefix: " + m);
    if (Classify(m) != KeyKind::Material) faults.push_back(std::string("material read as a ") + KindName(Classify(m)) + ": " + m);
  }
  // Names of other kinds must not be taken for materials or markers.
  auto check = [&](const std::string& name, KeyKind expected) {
    // Proves that the name of a real thing leads Classify() back to its own kind. An item whose
    // name starts with a material prefix would read as a material and be reported here.
    if (Classify(name) != expected)
      faults.push_back(name + " reads as a " + KindName(Classify(name)) + ", not a " + KindName(expected));
  };
  for (const auto& [name, def] : *Cfg::ItemDefs) check(name, KeyKind::Item);
  for (const auto& [name, hero] : *Cfg::Heroes) check(name, KeyKind::Hero);
  for (const auto& [name, pet] : *Cfg::Pets) check(name, KeyKind::Pet);
  if (consts::SeedBoxPrefix.size() != 6) faults.push_back("the seed-box prefix is not six characters");
  Report(faults);
}

TEST_F(ShippedDataTest, EveryBuffTypeHasARow) {
  std::vector<std::string> faults;
  // END_OF_BUFF_TYPE marks the end and is not a buff, so the loop stops before it.
  for (int32_t t = 0; t < static_cast<int32_t>(BuffType::END_OF_BUFF_TYPE); ++t) {
    try {
      // Caught per type: a buff without a row throws, its message becomes one fault, and the
      // remaining types are still checked.
      const BuffStat buff = Cfg::GetBuff(static_cast<BuffType>(t));
      if (buff.MaxCount <= 0) faults.push_back("buff " + engine::EnumName(buff.Type) + " can never be taken");
    } catch (const std::exception& e) {
      faults.push_back(e.what());
    }
  }
  if (Len(Cfg::Game->LevelExp) < 2) faults.push_back("no battle levels");
  for (const std::string& fault : Cfg::Game->BuffRowFaults()) faults.push_back(fault);
  // The stats a battle reads through a cap: none may be left unbounded.
  for (StatKind capped : {StatKind::EVASION, StatKind::BLOCK_DMG, StatKind::BLOCK_DMG_BOSS, StatKind::BLOCK_DMG_UNIT,
                          StatKind::GIAM_PET_CD}) {
    // GetStatCap() answers -1 for a stat without an entry, so a negative value means the cap is
    // missing from the settings.
    if (Cfg::GetStatCap(capped) < 0) faults.push_back("no cap for " + engine::EnumName(capped));
  }
  Report(faults);
}

TEST_F(ShippedDataTest, CampaignChaptersAndLevels) {
  std::vector<std::string> faults;
  const auto& chapters = *Cfg::Chapters;
  if (chapters.MaxChap < 3) faults.push_back("fewer than 3 chapters");
  if (Len(chapters.BGMaps) < static_cast<std::size_t>(chapters.MaxChap)) faults.push_back("a chapter without a map");
  // Declared outside the chapter loop on purpose: the first level of a chapter is also compared
  // with the last level of the chapter before it.
  int64_t previousScale = 0;
  for (int64_t c = 1; c <= chapters.MaxChap; ++c) {
    const Ref<ChapterConfig> chapter = chapters.GetChapter(c);
    const std::string key = CauHinhChapters::ChapterKey(c);
    if (!chapter) {
      faults.push_back("no chapter " + key);
      // The missing chapter is recorded, and the rest of the loop would dereference it.
      continue;
    }
    const std::size_t n = Len(chapter->Levels);
    if (n < 5 || n > 10) faults.push_back(key + " has " + std::to_string(n) + " levels");
    // Levels and scales are two lists read by the same index. A mismatch is recorded here and the
    // loop goes on, which is why the scale is guarded again further down.
    if (Len(chapter->Stats) != n) faults.push_back(key + ": one scale per level");
    for (std::size_t i = 0; i < n; ++i) {
      const std::string name = Str((*chapter->Levels)[i]);
      const bool last = i + 1 == n;
      // Compares two yes-or-no answers, so it reports both an earlier level with the marker and a
      // last level without it.
      if (Contains(name, consts::ChapterRewardDoubleMarker) != last)
        faults.push_back(key + ": only the last level is a boss level (" + name + ")");
      const Ref<LevelConfig> level = Level(name, faults);
      if (!level) continue;
      if (i < Len(chapter->Stats)) {
        const int32_t scale = (*chapter->Stats)[i];
        // The scale is stored twice, in the chapter and in the level asset, and an edit has to
        // change both. Equal scales in a row are accepted below, a lower one is not.
        if (level->levelStat != scale) faults.push_back(name + ": levelStat differs from the chapter's scale");
        if (scale < previousScale) faults.push_back(name + ": easier than the level before");
        previousScale = scale;
      }
      bool boss = false;
      // A missing list of waves or units is replaced by an empty one. Because one branch is a
      // temporary, the whole expression yields a copy, which lives until the loop ends.
      for (const auto& wave : level->waves ? *level->waves : std::vector<Ref<WaveData>>{})
        for (const auto& unit : wave->Units ? *wave->Units : std::vector<Ref<WaveUnitData>>{})
          boss = boss || Contains(Str(unit->Unit), consts::BossUnitMarker);
      // Judges by the units that really appear and not by the level's name, which was tested
      // above: the last level must contain a boss, the others must not.
      if (boss != last) faults.push_back(name + (last ? ": the boss level has no boss" : ": a boss before the last level"));
    }
  }
  // A scale of 100000 leaves a unit's stats at their base value, as the division in the last test
  // of the file shows. 50000 would halve them.
  EXPECT_LE((*chapters.GetChapter(1)->Stats)[0], 100000) << "the first level is not harder than the base stats";
  Report(faults);
}

TEST_F(ShippedDataTest, EveryUnitOfEveryWaveHasStatsAndAZombieIndexEntry) {
  std::vector<std::string> faults;
  // Kept for the scale check at the end. The loop below covers the tutorial as well, since
  // AllLevelNames() contains it.
  const Ref<LevelConfig> tutorial = Level(std::string(consts::TutorialLevelName), faults);
  for (const std::string& name : AllLevelNames()) {
    const Ref<LevelConfig> level = Level(name, faults);
    if (!level) continue;
    if (Len(level->waves) == 0) faults.push_back(name + " has no waves");
    if (level->playTime <= 0 || IsNullOrEmpty(level->mapEnv)) faults.push_back(name + " has no play time or map");
    for (std::size_t w = 0; level->waves && w < level->waves->size(); ++w) {
      const auto& wave = (*level->waves)[w];
      if (Len(wave->Units) == 0) faults.push_back(name + " wave " + std::to_string(w) + " is empty");
      for (const auto& unit : wave->Units ? *wave->Units : std::vector<Ref<WaveUnitData>>{}) {
        const std::string u = Str(unit->Unit);
        if (!Has(Cfg::unitStats, u)) faults.push_back(name + ": unit without stats " + u);
        // Zero units or no interval would make the spawn meaningless. Equal distances are
        // accepted, a minimum above the maximum is not.
        if (unit->Num <= 0 || unit->IntervalNum <= 0 || unit->MinDis > unit->MaxDis)
          faults.push_back(name + ": bad spawn of " + u);
        // Some units are indexed under another code. If the unit has such a code it is used,
        // otherwise the unit's own name is the code.
        const std::string code = Str(Cfg::ZomDex->HasRealCodename(u) ? Cfg::ZomDex->GetRealCodename(u) : Text(u));
        // The boss question is asked only of a code that the index contains, so a missing unit
        // yields one fault and not two.
        if (!Cfg::ZomDex->HasZombie(code)) faults.push_back(name + ": " + u + " is not in the zombie index");
        else if (Cfg::ZomDex->IsBoss(code) != Contains(u, consts::BossUnitMarker))
          faults.push_back(name + ": " + u + " is a boss by name but not in the index, or the other way");
      }
    }
  }
  // Goes through the code names themselves, so an entry whose unit appears in no level is checked
  // too.
  for (const auto& [unit, code] : *Cfg::ZomDex->realCodename) {
    if (!Cfg::ZomDex->HasZombie(Str(code))) faults.push_back("code name of " + unit + " is not in the index");
  }
  if (Cfg::ZomDex->mobReward->empty() || Cfg::ZomDex->bossReward->empty()) faults.push_back("a zombie index reward is empty");
  // The tutorial may be null here if Level() failed, and that fault is already in the list.
  if (tutorial && tutorial->levelStat > 100000) faults.push_back("the tutorial is harder than the base stats");
  Report(faults);
}

TEST_F(ShippedDataTest, BossHuntsAndTheWorldBoss) {
  std::vector<std::string> faults;
  for (std::string_view type : BossHuntData::BossType) {
    if (!Has(Cfg::BossHunts, type) || !Cfg::BossHunts->at(type)) {
      faults.push_back("no boss hunt " + std::string(type));
      continue;
    }
    const BossHuntConfig& hunt = *Cfg::BossHunts->at(type);
    // The hunt's numeric mode and the key it is stored under must name the same battle mode,
    // because nothing ties the two together in the data.
    if (engine::EnumName(static_cast<BattleMod>(hunt.bossType)) != type)
      faults.push_back(std::string(type) + ": bossType is not its battle mode");
    if (Len(hunt.levelName) == 0) faults.push_back(std::string(type) + ": no levels");
    if (Len(hunt.scaleStats) == 0) faults.push_back(std::string(type) + ": no scales");
    for (std::size_t i = 0; i < Len(hunt.scaleStats); ++i)
      if ((*hunt.scaleStats)[i] <= 0) faults.push_back(std::string(type) + ": scale " + std::to_string(i) + " is not positive");
    // The level itself is not used: the call is made for the fault that Level() records when the
    // asset is missing.
    for (std::size_t i = 0; i < Len(hunt.levelName); ++i) Level(BossLevel(type, Str((*hunt.levelName)[i])), faults);
    // The sum counts, so a hunt may offer just free runs or just runs paid for with an ad.
    if (hunt.freeNum + hunt.adNum <= 0) faults.push_back(std::string(type) + ": no runs a day");
  }
  const BossHuntConfig& thoRen = *Cfg::BossHunts->at(consts::BossTypeThoRen);
  if (Len(thoRen.rewards) < 2) faults.push_back("the boss hunt needs a win and a loss reward");

  const BossHuntConfig& world = *Cfg::BossHunts->at(consts::BossTypeTheGioi);
  const WorldBossConfig& wb = *Cfg::WorldBoss;
  // Rewards are listed by rank, so there must be at least as many as there are places in a group.
  if (Len(world.rewards) < static_cast<std::size_t>(wb.MaxPlayer)) faults.push_back("a world-boss rank without a reward");
  if (!world.rewardPlay || world.rewardPlay->empty()) faults.push_back("a world-boss run pays nothing");
  const int32_t lampLevels = Cfg::ThanDen->MaxLevel();
  if (Len(world.levelNameTheoCapThanDen) == 0) faults.push_back("no world-boss names by lamp level");
  // The index of the group is the lamp level. A gap would leave players of that level without a
  // boss, so empty groups are reported as well as missing level assets.
  for (std::size_t i = 0; i < Len(world.levelNameTheoCapThanDen); ++i) {
    const auto& group = (*world.levelNameTheoCapThanDen)[i];
    if (!group || Len(group->names) == 0) faults.push_back("no world boss at lamp level " + std::to_string(i));
    else
      for (const Text& n : *group->names) Level(BossLevel(consts::BossTypeTheGioi, Str(n)), faults);
  }
  // MaxPlayer must exceed CheatCount so that at least one place is left beside the listed rivals.
  // The joining lock is in minutes and is compared with Duration times 60, so with a Duration of 2
  // it must stay below 120.
  if (wb.Duration <= 0 || wb.MaxPlayer <= wb.CheatCount || wb.CheatCount < 0 || wb.MinScore > wb.MaxScore ||
      wb.LockJoinMinutes < 0 || wb.LockJoinMinutes >= wb.Duration * 60)
    faults.push_back("world-boss periods, groups or scores do not fit");
  if (Len(wb.PoolAvatar) == 0) faults.push_back("no rival avatars");
  for (std::size_t i = 0; i < Len(wb.PoolAvatar); ++i) {
    const std::string code = Str((*wb.PoolAvatar)[i]);
    // A rival's avatar must be one of the codes in Flags, the same list that provides the default
    // avatar.
    if (std::find(Cfg::Flags.begin(), Cfg::Flags.end(), code) == Cfg::Flags.end()) faults.push_back("rival avatar " + code + " is no avatar");
  }
  for (const auto& [level, group] : *wb.LevelGroup) {
    // The keys are lamp levels written as text. One that is no number, or lies outside 1 to the
    // top lamp level, belongs to no lamp level.
    int l = 0;
    const auto r = std::from_chars(level.data(), level.data() + level.size(), l);
    if (r.ec != std::errc() || l < 1 || l > lampLevels || Len(group) == 0) faults.push_back("level group " + level);
  }
  // Names are required only when the configuration asks for rivals at all.
  if (wb.CheatCount > 0 && Len(Cfg::CheatNames->ListCheatName) == 0) faults.push_back("rivals without names");
  Report(faults);
}

TEST_F(ShippedDataTest, TheLampRollsAnItemForEveryRarityAndTypeItCanRoll) {
  std::vector<std::string> faults;
  const ThanDenConfig& lamp = *Cfg::ThanDen;
  const int32_t maxLevel = lamp.MaxLevel();
  if (maxLevel < 2) faults.push_back("the lamp has no levels to climb");
  if (Len(lamp.SecondUpgradeByLevel) == 0) faults.push_back("no upgrade durations");
  for (int32_t t = 0; t <= static_cast<int32_t>(EquipSlot::Chan); ++t) {
    const std::string type = engine::EnumName(static_cast<EquipSlot>(t));
    // Reports a type that is missing as well as one whose weight is zero or below. The order
    // matters, since at() may be called only after the key was found.
    if (!Has(lamp.ratesByLoai, type) || !(lamp.ratesByLoai->at(type) > 0)) faults.push_back("no weight of item type " + type);
  }
  // Searches the item table for one item that has both the type and the rarity. Loai holds the
  // type and Pham the rarity, each as a number.
  auto hasItem = [&](int32_t rarity, int32_t type) {
    return std::any_of(Cfg::ItemDefs->begin(), Cfg::ItemDefs->end(),
                       [&](const auto& e) { return e.second.Loai == type && e.second.Pham == rarity; });
  };
  for (const auto& [name, rates] : *lamp.rates) {
    const auto rarity = engine::TryParseEnum<Rarity>(name);
    if (!rarity) {
      faults.push_back("lamp rate of no rarity " + name);
      continue;
    }
    // The rates are indexed by lamp level, so a list that is too short would have no rate for the
    // highest levels. A longer one is accepted.
    if (Len(rates) < static_cast<std::size_t>(maxLevel)) faults.push_back("lamp rates of " + name + " stop before the top level");
    for (std::size_t level = 0; level < Len(rates); ++level) {
      // A rarity needs items only where it can be rolled. A rate above zero demands one item for
      // each equipment type, and the same gap is reported again for each level with such a rate.
      if (!((*rates)[level] > 0)) continue;
      for (int32_t t = 0; t <= static_cast<int32_t>(EquipSlot::Chan); ++t)
        if (!hasItem(static_cast<int32_t>(*rarity), t))
          faults.push_back("no " + engine::EnumName(static_cast<EquipSlot>(t)) + " item of rarity " + name);
    }
  }
  // The merchant's price is 100 / rate: Common is priced at Uncommon's rate.
  const auto& uncommon = lamp.rates->at("Uncommon");
  // The helper is asked with levels counted from 1 and answers the 0 given here when the level has
  // no rate. A rate of 0 would make the price a division by zero.
  for (int32_t level = 1; level <= maxLevel; ++level)
    if (!(ConfigArrays::PerLevelOr<float>(uncommon, level, 0) > 0)) faults.push_back("no Uncommon rate at lamp level " + std::to_string(level));
  for (const auto& [name, n] : *lamp.numStatsByRarity)
    if (!engine::TryParseEnum<Rarity>(name)) faults.push_back("stat count of no rarity " + name);
  // The two tables have the same shape, so one loop checks both through pointers. The first *
  // reaches the table member, the second the map it refers to.
  for (const auto* table : {&lamp.MinStatByType, &lamp.MaxStatByType}) {
    for (const auto& [stat, values] : **table) {
      if (!engine::TryParseEnum<StatKind>(stat)) faults.push_back("stat range of no stat " + stat);
      if (Len(values) < 5) faults.push_back("stat range of " + stat + " misses rarities");
    }
  }
  for (const auto& [stat, rates] : *lamp.RateStatsByType) {
    if (!engine::TryParseEnum<StatKind>(stat)) faults.push_back("stat rate of no stat " + stat);
    const auto& mins = lamp.MinStatByType->at(stat);
    const auto& maxs = lamp.MaxStatByType->at(stat);
    // Stops at the shortest of the three lists. A difference in length must not read past an end;
    // ranges of fewer than five entries were reported above.
    for (std::size_t r = 0; r < Len(rates) && r < Len(mins) && r < Len(maxs); ++r)
      if ((*mins)[r] > (*maxs)[r]) faults.push_back("stat range of " + stat + " is upside down");
  }
  // Items and the tables that make their stats.
  const boost::json::object& stats = Cfg::ItemStatTable.as_object();
  const auto& base = stats.at(consts::ItemStatBaseValuesKey).as_object();
  const auto& typeWeights = stats.at(consts::ItemStatTypeWeightsKey).as_object();
  const auto& statWeights = stats.at(consts::ItemStatStatWeightsKey).as_array();
  // The array is indexed by the value of the stat, and INTERVAL is a valid index, so its size must
  // be larger than that value.
  if (statWeights.size() <= static_cast<std::size_t>(StatKind::INTERVAL)) faults.push_back("stat weights miss stat kinds");
  for (StatKind k : {StatKind::ATK, StatKind::HP, StatKind::DEF})
    if (statWeights.at(static_cast<std::size_t>(k)).to_number<int64_t>() <= 0) faults.push_back("a main stat weighs nothing");
  for (const auto& [name, def] : *Cfg::ItemDefs) {
    // Has to come first and end the step: the two numbers are turned into enumerators and names
    // right after, which makes sense only within their ranges.
    if (def.Loai < 0 || def.Loai > static_cast<int32_t>(EquipSlot::Chan) || def.Pham < 0 || def.Pham > 8) {
      faults.push_back("item " + name + " of no type or rarity");
      continue;
    }
    if (!base.contains(engine::EnumName(static_cast<Rarity>(def.Pham)))) faults.push_back("no base values for " + name);
    const auto* w = typeWeights.if_contains(engine::EnumName(static_cast<EquipSlot>(def.Loai)));
    if (!w || w->as_array().size() != 3) faults.push_back("no type weights for " + name);
    // The rarity of an item is held both in its definition and in ItemRarities. Changing one
    // without the other is reported here.
    if (!Has(Cfg::ItemRarities, name) || Cfg::ItemRarities->at(name) != static_cast<Rarity>(def.Pham))
      faults.push_back("item rarity of " + name + " disagrees");
  }
  // The scripted first rubs; the first is the starting weapon.
  if (Cfg::GetLampItemCount() == 0) faults.push_back("no scripted rubs");
  // The scripted names are plain text in the settings, so a renamed item would leave a name that
  // finds nothing.
  for (int32_t i = 0; i < Cfg::GetLampItemCount(); ++i)
    if (!Has(Cfg::ItemDefs, Cfg::GetLampItemName(i))) faults.push_back("scripted rub of no item " + Cfg::GetLampItemName(i));
  // Both weapons must exist and be of the weapon type. The || stops at a missing one, so at() is
  // not reached for it.
  for (const std::string& weapon : {Cfg::GetLampItemName(0), std::string(consts::TutorialWeaponName)}) {
    if (!Has(Cfg::ItemDefs, weapon) || Cfg::ItemDefs->at(weapon).Loai != static_cast<int32_t>(EquipSlot::VuKhi))
      faults.push_back("the starting or tutorial weapon " + weapon + " is not a weapon");
  }
  Report(faults);
}

TEST_F(ShippedDataTest, PetsAndTheGacha) {
  std::vector<std::string> faults;
  for (const auto& [name, pet] : *Cfg::Pets) {
    // The marker is the only sign by which Classify() knows a pet, so one without it could not be
    // paid as a reward.
    if (!Contains(name, consts::PetMarker)) faults.push_back("pet without the pet marker " + name);
    if (pet->rarity < 0 || pet->rarity > 8) {
      faults.push_back("pet of no rarity " + name);
      continue;
    }
    const std::string rarity = engine::EnumName(static_cast<Rarity>(pet->rarity));
    if (!Has(Cfg::PetRarity->cardRequires, rarity) || Len(Cfg::PetRarity->cardRequires->at(rarity)) < 3)
      faults.push_back("no card costs for " + name);
    if (Len(pet->stats) == 0 || Len(pet->chienLucStats) == 0) faults.push_back("pet without stats " + name);
    // ItemRarities covers pets as well as items, and must repeat the rarity of the pet's own
    // definition.
    if (!Has(Cfg::ItemRarities, name) || Cfg::ItemRarities->at(name) != static_cast<Rarity>(pet->rarity))
      faults.push_back("pet rarity of " + name + " disagrees");
  }
  const GachaConfig& gacha = *Cfg::Gacha;
  // The number of levels is taken from the exp list, and the rate lists below are measured against
  // it.
  const std::size_t levels = Len(gacha.ExpByLevel);
  if (levels == 0) faults.push_back("the gacha building has no levels");
  for (const auto& [name, rates] : *gacha.rates) {
    const auto rarity = engine::TryParseEnum<Rarity>(name);
    if (!rarity) {
      faults.push_back("gacha rate of no rarity " + name);
      continue;
    }
    if (Len(rates) < levels) faults.push_back("gacha rates of " + name + " stop early");
    // True if the rarity can be drawn at some level. A rarity whose rates are all zero needs no
    // pet.
    const bool rolled = rates && std::any_of(rates->begin(), rates->end(), [](float r) { return r > 0; });
    const bool pet = std::any_of(Cfg::Pets->begin(), Cfg::Pets->end(),
                                 [&](const auto& e) { return e.second->rarity == static_cast<int32_t>(*rarity); });
    if (rolled && !pet) faults.push_back("the gacha rolls " + name + " but no pet has it");
  }
  const std::size_t kinds = Len(gacha.ticketCosts);
  if (kinds < 3) faults.push_back("the gacha needs kinds 0 to 2 (2: the ad draw)");
  // A kind is an index shared by the ticket costs and the card numbers. A kind beyond the end of
  // the second list is reported the same way as one that gives no cards.
  for (std::size_t k = 0; k < kinds; ++k) {
    if ((*gacha.ticketCosts)[k] <= 0) faults.push_back("gacha kind " + std::to_string(k) + " costs nothing");
    if (k >= Len(gacha.cardNums) || (*gacha.cardNums)[k] <= 0) faults.push_back("gacha kind " + std::to_string(k) + " gives no cards");
  }
  if (Len(Cfg::PetRarity->slotUnlockChapter) != 4 || Len(Cfg::PetRarity->slotUnlockLevel) != 4)
    faults.push_back("pet slots need four unlock points");
  Report(faults);
}

TEST_F(ShippedDataTest, HeroesAndTheStartingHero) {
  std::vector<std::string> faults;
  if (!Has(Cfg::Heroes, consts::StartingHeroName)) faults.push_back("no starting hero");
  for (const auto& [name, hero] : *Cfg::Heroes) {
    const std::string offer = Str(hero->offer);
    // Gold and gems are the two currencies accepted for a hero. A price of 0 is allowed, a
    // negative one is not.
    if (offer != consts::GoldCard && offer != consts::GemCard) faults.push_back(name + " is sold for " + offer);
    if (hero->cost < 0) faults.push_back(name + " has a negative price");
    // A hero is spread over several tables under one name: its own entry, the unit stats and the
    // hero entry. Adding or renaming a hero means touching all of them.
    if (!Has(Cfg::unitStats, name)) faults.push_back(name + " has no unit stats");
    if (!Cfg::GetHeroEntry(name)) faults.push_back(name + " has no hero entry");
    if (hero->GetBasePower() <= 0) faults.push_back(name + " has no power");
  }
  Report(faults);
}

TEST_F(ShippedDataTest, FarmAndKitchen) {
  std::vector<std::string> faults;
  const VuonConfig& farm = *Cfg::Vuon;
  // Filled while the seeds are read and used by the drop-rate check below, so the loop over the
  // seeds must run first.
  std::set<int32_t> seedRarities;
  for (const auto& [seed, rarity] : *farm.HatRarity) {
    seedRarities.insert(static_cast<int32_t>(rarity));
    if (!Has(farm.HatSanPham, seed) || IsNullOrEmpty(farm.HatSanPham->at(seed))) faults.push_back("seed without produce " + seed);
    const auto r = static_cast<std::size_t>(rarity);
    // The rarity is the index into both lists. The conversion to an unsigned type turns a negative
    // rarity into a huge number, so this comparison catches it too.
    if (r >= Len(farm.SanLuong) || r >= Len(farm.PhutTruongThanh)) faults.push_back("no yield or growth time for " + seed);
  }
  // A box rolls a rarity first, so a rarity with a rate above zero needs at least one seed to hand
  // out.
  for (std::size_t r = 0; r < Len(farm.SeedDropRate); ++r)
    if ((*farm.SeedDropRate)[r] > 0 && !seedRarities.contains(static_cast<int32_t>(r)))
      faults.push_back("seed boxes drop rarity " + std::to_string(r) + " but no seed has it");
  bool epicOrBetter = false;
  // Index 3 is where Epic begins. One rate above zero from there on is enough.
  for (std::size_t r = 3; r < Len(farm.SeedDropRate); ++r) epicOrBetter = epicOrBetter || (*farm.SeedDropRate)[r] > 0;
  if (!epicOrBetter) faults.push_back("a seed pack's first seed (Epic or better) cannot drop");
  if (Len(farm.GemUnlock) < 16) faults.push_back("fewer than the 16 plots of the farmer pack");
  // There must be at least one plot at the start, and at least one left to unlock, as the starting
  // number has to be smaller than the list.
  if (farm.SoLuongBanDau <= 0 || static_cast<std::size_t>(farm.SoLuongBanDau) >= Len(farm.GemUnlock))
    faults.push_back("the starting plots do not fit the plot list");
  if (Len(farm.RewardDebuff) == 0) faults.push_back("the pest pays nothing");
  if (farm.MinMinuteDebuff <= 0 || farm.MinMinuteDebuff > farm.MaxMinuteDebuff) faults.push_back("pest waits do not fit");
  if (farm.SoHatPackShop <= 0 || farm.CostMuaHat <= 0 || farm.BinhNuocTime <= 0) faults.push_back("seed packs or watering");
  if (!Has(farm.HatRarity, consts::AfkSeedMaterial)) faults.push_back("idle time yields no seed of the farm");
  const auto seeds = Cfg::GetStartSeedNames();
  if (seeds.size() != Cfg::HatGiongStartNum().size()) faults.push_back("starting seeds and counts differ in length");
  for (const std::string& s : seeds)
    if (!Has(farm.HatRarity, s)) faults.push_back("starting seed " + s + " is no seed");

  // Goes from the ingredient back to the seed: each of the three kitchen ingredients must be the
  // produce of some seed, otherwise it could not be grown.
  std::set<std::string> produce;
  for (const auto& [seed, p] : *farm.HatSanPham) produce.insert(Str(p));
  for (std::string_view ingredient : {consts::KitchenIngredient1, consts::KitchenIngredient2, consts::KitchenIngredient3})
    if (!produce.contains(std::string(ingredient))) faults.push_back("no seed grows " + std::string(ingredient));
  if (Len(Cfg::ChefTitles) == 0) faults.push_back("no chef titles");
  for (std::size_t t = 0; t < Len(Cfg::ChefTitles); ++t) {
    const auto& title = *(*Cfg::ChefTitles)[t];
    // Pairs the number of steps of each task with the list of what its steps need. Pointers are
    // used so that the lists are not copied.
    const std::pair<std::size_t, const ListRef<int32_t>*> steps[] = {
        {Len(title.Cong), &title.Hoa}, {Len(title.Thu), &title.Cu}, {Len(title.Mau), &title.Qua}};
    for (const auto& [count, needs] : steps) {
      // A list of needs may be shorter than the number of steps, but it may not be empty when
      // there are steps. Entries of zero or below are reported separately.
      if (count > 0 && Len(*needs) == 0) faults.push_back("chef title " + std::to_string(t) + " has steps without needs");
      for (std::size_t i = 0; i < Len(*needs); ++i)
        if ((**needs)[i] <= 0) faults.push_back("chef title " + std::to_string(t) + " has a free step");
    }
  }
  Report(faults);
}

TEST_F(ShippedDataTest, ActivitiesAndMerchant) {
  std::vector<std::string> faults;
  const std::size_t days = Len(Cfg::BayNgay->rewards);
  // Zero is tested on its own, because 0 divides evenly into weeks and would pass the second
  // condition.
  if (days == 0 || days % BayNgayConfig::kDaysPerWeek != 0) faults.push_back("the login calendar is not whole weeks");

  for (std::string_view track : GrownUpData::GrownUpType) {
    if (!Has(Cfg::GrownUps, track)) {
      faults.push_back("no pass " + std::string(track));
      continue;
    }
    const GrownUpConfig& pass = *Cfg::GrownUps->at(track);
    const std::size_t n = Len(pass.target);
    if (n == 0) faults.push_back(std::string(track) + " has no milestones");
    for (std::string_view tier : GrownUpData::Tier) {
      // Each tier needs exactly as many rewards as there are milestones, because milestone i pays
      // reward i of the tier.
      if (!Has(pass.rewards, std::string(tier)) || Len(pass.rewards->at(tier)) != n)
        faults.push_back(std::string(track) + ": tier " + std::string(tier) + " has not one reward per milestone");
    }
    // The lamp pass counts lamp levels and the other passes count chapters, so the highest
    // milestone that can be reached differs by track.
    const int64_t top = track == consts::GrownUpTypeLamp ? Cfg::ThanDen->MaxLevel() : Cfg::Chapters->MaxChap;
    for (std::size_t i = 0; i < n; ++i)
      if ((*pass.target)[i] < 1 || (*pass.target)[i] > top) faults.push_back(std::string(track) + ": milestone out of reach");
  }

  const QuestConfig& quests = *Cfg::Quests;
  const std::size_t n = Len(quests.questType);
  // A quest is one row spread over several lists, all read by the same index. The type column sets
  // the length that the others must match.
  for (std::size_t len : {Len(quests.param1), Len(quests.param2), Len(quests.gold), Len(quests.gem), Len(quests.veThanDen),
                          Len(quests.ticketPet)})
    if (len != n) faults.push_back("the quest columns differ in length");
  for (std::size_t i = 0; i < n; ++i) {
    const auto idx = static_cast<int32_t>(i);
    if (quests.GetQuestType(idx) == QuestType::None) faults.push_back("quest " + std::to_string(i) + " has no type");
    // For a chapter quest the first parameter is the chapter, counted from 1, and the second is
    // the index of the level within it, counted from 0.
    if (quests.GetQuestType(idx) == QuestType::Chapter) {
      const Ref<ChapterConfig> chapter = Cfg::Chapters->GetChapter(quests.GetParam1(idx));
      if (!chapter || quests.GetParam2(idx) < 0 || static_cast<std::size_t>(quests.GetParam2(idx)) >= Len(chapter->Levels))
        faults.push_back("quest " + std::to_string(i) + " waits for a level that does not exist");
      else if (quests.FindChapterQuest(quests.GetParam1(idx), quests.GetParam2(idx)) != idx)
        faults.push_back("quest " + std::to_string(i) + " is not found at its own level");
    } else if (quests.GetParam1(idx) <= 0) {
      // For the other types the first parameter is the amount to reach, and a progress of 0 would
      // already satisfy a target of 0.
      faults.push_back("quest " + std::to_string(i) + " is done before it starts");
    }
  }
  for (const auto& [name, list] : *Cfg::RewardSets) {
    if (Len(list) == 0) faults.push_back("reward set " + name + " is empty");
    if (!Contains(name, consts::DailyOfferMarker)) faults.push_back("reward set " + name + " is no daily offer");
  }

  const MerchantConfig& m = *Cfg::Merchant;
  if (!(m.RefreshMinutes > 0)) faults.push_back("the merchant never refreshes (RefreshMinutes)");
  if (m.NumItem <= 0 || m.RefreshNumPerCircle < 0 || !(m.CostRate > 0) || m.BuaQuyDoiGem <= 0 || !(m.BuffRatio > 0) ||
      !(m.MaxTicketThanDen > 0))
    faults.push_back("merchant slots or prices do not fit");
  Report(faults);
}

TEST_F(ShippedDataTest, CashShopOffers) {
  std::vector<std::string> faults;
  const boost::json::object& shop = Cfg::cashShopConfig.as_object();
  for (int32_t t = 0; t <= static_cast<int32_t>(OfferType::Farmer); ++t) {
    const std::string type = engine::EnumName(static_cast<OfferType>(t));
    if (!shop.contains(type) || !shop.at(type).is_object()) faults.push_back("no offers object of type " + type);
  }
  if (!shop.contains(consts::CashShopAllOffersKey)) faults.push_back("no all-offers object");
  if (!shop.contains(consts::CashShopKeyPrefixKey) || !shop.at(consts::CashShopKeyPrefixKey).is_string())
    faults.push_back("no store key prefix");
  // Ends the test here because the code below takes these objects for granted: at() and
  // as_object() would throw, and the faults collected so far would be lost.
  if (!faults.empty()) return Report(faults);

  const std::array<std::string_view, 6> families = {consts::OfferFamily1Prefix, consts::OfferFamily2Prefix,
                                                    consts::OfferFamily3Prefix, consts::OfferFamily4Prefix,
                                                    consts::OfferFamily5Prefix, consts::OfferFamily6Prefix};
  // Declared outside the try block because the checks below need it. Building it reads the offers,
  // so a malformed one throws and is reported as the single fault.
  std::vector<std::pair<std::string, OfferConfigMap>> objects;
  try {
    objects = OfferObjects();
  } catch (const std::exception& e) {
    return Report({std::string("an offer does not read: ") + e.what()});
  }
  for (const auto& member : shop.at(consts::CashShopAllOffersKey).as_object()) {
    const std::string_view id = member.key();
    // The family is recognised by the start of the id. An id that fits none of the six would be
    // missed by the lookups that go through the families.
    if (std::none_of(families.begin(), families.end(), [&](std::string_view p) { return id.starts_with(p); }))
      faults.push_back("offer " + std::string(id) + " is of no family");
    // Rows of the families are of type GemOffer and find their definition there.
    if (!CashShopUtils::GetOfferOfType(id, OfferType::GemOffer)) faults.push_back("offer " + std::string(id) + " is missing from GemOffer");
  }
  for (const auto& [type, offers] : objects) {
    for (const auto& [id, offer] : offers) {
      const std::string where = type + "." + id;
      const std::string price = Str(offer->Price);
      // Without a gem cost the offer is sold for money, so its price text must hold an amount.
      // Offers sold for gems may leave the text empty.
      if (offer->GemCost <= 0) {
        // Bought in the store: the price is a currency sign and a number.
        double value = -1;
        // Skips one byte for the currency sign and requires the rest to be a number up to the end:
        // "$4.99" passes with 4.99, while "$4.99 " does not. A sign that takes several bytes in
        // UTF-8 fails as well. If nothing is parsed, the value stays at -1 and is refused.
        const bool ok = price.size() > 1 &&
                        std::from_chars(price.data() + 1, price.data() + price.size(), value).ptr == price.data() + price.size();
        if (!ok || !(value > 0)) faults.push_back(where + " has no store price");
      }
      // An answer equal to the key itself is taken as a missing name.
      if (Localization::Get(std::string(consts::OfferNameKeyPrefix) + id, false) == std::string(consts::OfferNameKeyPrefix) + id)
        faults.push_back(where + " has no name");
    }
  }
  const OfferConfigMap heroes = CashShopUtils::OffersOfType(OfferType::Hero);
  // The id of a hero offer is the name of the hero, and its content must contain that same name
  // with an amount above zero.
  for (const auto& [id, offer] : heroes)
    if (!Has(Cfg::Heroes, id) || !offer->Content || offer->Content->GetReward(id) <= 0)
      faults.push_back("hero offer " + id + " does not grant the hero of its name");
  for (OfferType required : {OfferType::Hero, OfferType::Premium, OfferType::Farmer, OfferType::DailyShop, OfferType::Booster})
    if (CashShopUtils::OffersOfType(required).empty()) faults.push_back("no offers of type " + engine::EnumName(required));
  for (const std::string& id : Cfg::GetBoosterOfferIds()) {
    // The booster ids come from the general settings and the offers from the shop data, so the two
    // must be kept in step by hand.
    const auto booster = CashShopUtils::GetOfferOfType(id, OfferType::Booster);
    if (!booster) faults.push_back("booster " + id + " is not offered");
    else if (booster->ChapterUnlock < 1 || booster->ChapterUnlock > Cfg::Chapters->MaxChap || booster->MinuteOnStock <= 0)
      faults.push_back("booster " + id + " is of no chapter or never on sale");
  }
  for (const auto& [id, offer] : CashShopUtils::OffersOfType(OfferType::Chapter))
    if (offer->ChapterUnlock < 1 || offer->ChapterUnlock > Cfg::Chapters->MaxChap) faults.push_back("chapter offer " + id + " of no chapter");
  for (const auto& [id, offer] : CashShopUtils::OffersOfFamily6()) {
    // The id of an offer of the sixth family is also the name of a feature. The lookup answers 0
    // for a name without an entry, which is reported here.
    if (Cfg::GetFeatureUnlockValue(id) <= 0) faults.push_back("feature offer " + id + " has no feature unlock value");
    if (offer->MinuteOnStock <= 0) faults.push_back("feature offer " + id + " is never on sale");
  }
  for (const auto& [id, offer] : CashShopUtils::OffersOfType(OfferType::DailyShop))
    if (offer->GemCost <= 0) faults.push_back("daily-shop offer " + id + " is not sold for gems");
  Report(faults);
}

TEST_F(ShippedDataTest, LocalisationHasEveryKeyInEveryLanguage) {
  std::vector<std::string> faults;
  const auto& languages = Localization::knownLanguages();
  for (const std::string& lang : Cfg::supportLangues)
    if (std::find(languages.begin(), languages.end(), lang) == languages.end()) faults.push_back("no column for " + lang);
  for (const auto& [key, texts] : Localization::dictionary()) {
    // Each key has one text per language, in the order of the language columns. A row of another
    // length would shift or lose a language.
    if (texts.size() != languages.size()) faults.push_back(key + " misses a language");
    for (const auto& text : texts)
      if (!text || text->empty()) faults.push_back(key + " has an empty text");
  }
  // The formatters' keys; the local server's messages are checked with the server.
  const std::string_view keys[] = {
      consts::FmtPlainNumberKey, consts::FmtThousandsKey, consts::FmtMillionsKey, consts::FmtBillionsKey,
      consts::FmtIntegerKey,     consts::FmtPercentKey,   consts::FmtSecondsKey,  consts::FmtTimeHmKey,
      consts::FmtTimeHmsKey,     consts::FmtTwoKey,       consts::FmtPlayerTagKey};
  for (std::string_view key : keys)
    if (!Localization::Has(key)) faults.push_back("no text for " + std::string(key));
  // Names of the things the player sees: stats, items, heroes, pets,
  // zombies, materials and currencies.
  const std::string_view statFormat = consts::StatNameKeyFormat;
  // The three characters of "{0}" are cut out and the stat's name is put in their place: a format
  // of "x_{0}_y" turns ATK into "x_ATK_y".
  const std::size_t hole = statFormat.find("{0}");
  for (int32_t k = 0; k <= static_cast<int32_t>(StatKind::INTERVAL); ++k) {
    const std::string name = engine::EnumName(static_cast<StatKind>(k));
    // EnumName() answers the number itself for a value without an enumerator, so the gaps in the
    // numbering are skipped instead of asking for a text.
    if (name == std::to_string(k)) continue;  // a number without a name
    const std::string key = std::string(statFormat.substr(0, hole)) + name + std::string(statFormat.substr(hole + 3));
    if (!Localization::Has(key)) faults.push_back("no text for " + key);
  }
  std::vector<std::string> things = {std::string(consts::GoldCard), std::string(consts::GemCard),
                                     std::string(consts::CoinCard), std::string(consts::LampTicketName),
                                     std::string(consts::PetTicketName), std::string(consts::NoAdsMaterialName)};
  for (const auto& [name, def] : *Cfg::ItemDefs) things.push_back(name);
  for (const auto& [name, hero] : *Cfg::Heroes) things.push_back(name);
  for (const auto& [name, pet] : *Cfg::Pets) things.push_back(name);
  // The zombies are listed under their index codes here, and under the unit names that have a
  // separate code in the next line, so both forms need a name.
  for (const auto& [name, kind] : *Cfg::ZomDex->zomCodeNames) things.push_back(name);
  for (const auto& [name, code] : *Cfg::ZomDex->realCodename) things.push_back(name);
  for (const auto& [seed, produce] : *Cfg::Vuon->HatSanPham) {
    things.push_back(seed);
    things.push_back(Str(produce));
  }
  for (const std::string& thing : things)
    if (!Localization::Has(thing + std::string(consts::LocalizedNameSuffix))) faults.push_back("no name for " + thing);
  for (const auto& [name, pass] : *Cfg::GrownUps)
    for (std::size_t i = 0; i < Len(pass->des); ++i)
      if (!Localization::Has(Str((*pass->des)[i]))) faults.push_back(name + " milestone text is not localised");
  Report(faults);
}

TEST_F(ShippedDataTest, EarlyGameIsPlayableAndAffordable) {
  // Gold of winning every campaign level once.
  int64_t campaignGold = 0;
  // The first chapter is summed separately because it alone has to pay for the first lamp upgrade
  // below.
  int64_t firstChapterGold = 0;
  for (int64_t c = 1; c <= Cfg::Chapters->MaxChap; ++c) {
    const auto chapter = Cfg::Chapters->GetChapter(c);
    // The level index counts from 0 while chapters count from 1. A missing chapter ends the loop
    // before its levels are asked for.
    for (int32_t i = 0; chapter && static_cast<std::size_t>(i) < Len(chapter->Levels); ++i) {
      const int64_t gold = Cfg::Chapters->GetChapterReward(consts::GoldCard, c, i);
      campaignGold += gold;
      if (c == 1) firstChapterGold += gold;
    }
  }
  // The conversion to int64_t comes before the multiplication, so the product is formed in 64
  // bits. With the lookups' defaults a day gives 50 * 1 + 500 * 1 = 550 gold, which makes 3850 for
  // the week.
  const int64_t weekOfDailyGold =
      7 * (int64_t{Cfg::FreeDailyGold()} * Cfg::FreeDailyGoldTry() + int64_t{Cfg::AdDailyGold()} * Cfg::AdDailyGoldTry());
  EXPECT_GT(firstChapterGold, 0);
  for (const auto& [name, hero] : *Cfg::Heroes) {
    if (Str(hero->offer) == consts::GoldCard) {
      // The budget is one pass through the campaign plus a week of daily gold. Heroes sold for
      // gems are not held to it.
      EXPECT_LE(hero->cost, campaignGold + weekOfDailyGold) << name << " costs more gold than the game pays";
    }
  }
  // The first lamp upgrade is paid by the first chapter.
  const auto& lamp = *Cfg::ThanDen;
  // The cost of the first upgrade is its exp multiplied by the coins per point of exp, both at
  // index 0.
  EXPECT_LE(int64_t{(*lamp.ExpByLevel)[0]} * (*lamp.CoinPerExpByLevel)[0], firstChapterGold);
  // A day's stamina gives a few battles.
  const int64_t dayOfStamina =
      Cfg::GetTimedValueMax(consts::StaminaName) + 24 * 3600 / std::max(1, Cfg::GetTimedValueSeconds(consts::StaminaName));
  // With the defaults, a full bar of 10 and one point per 600 seconds give 10 + 144 = 154 a day,
  // enough for 15 battles at a cost of 10. A change to one of the three settings can break this
  // limit.
  EXPECT_GE(dayOfStamina / Cfg::GetBattleEnergyCost(), 10);
  // The first hero can win the first level: its base stats beat a zombie of that level.
  const UnitStat hero = Cfg::GetUnitStat(consts::StartingHeroName);
  const auto first = Cfg::GetLevelConfig(Str((*Cfg::Chapters->GetChapter(1)->Levels)[0]));
  // Fatal, unlike most checks here, because the loops below dereference the level.
  ASSERT_NE(first, nullptr);
  for (const auto& wave : *first->waves)
    for (const auto& unit : *wave->Units) {
      const UnitStat zombie = Cfg::GetUnitStat(Str(unit->Unit));
      // The zombie's attack is taken at its base value. The hero must survive ten hits with some
      // health left, so equal numbers fail.
      EXPECT_GT(hero.HP, zombie.ATK * 10) << Str(unit->Unit) << " kills the hero in ten hits";
      // The zombie's health is scaled by the level: 900 at a levelStat of 50000 becomes 450, which
      // needs an attack above 150. The multiplication comes first because dividing a levelStat
      // below 100000 on its own would give 0 in whole numbers.
      EXPECT_GT(hero.ATK * 3, zombie.HP * first->levelStat / 100000) << Str(unit->Unit) << " takes more than three hits";
    }
}

}  // namespace
