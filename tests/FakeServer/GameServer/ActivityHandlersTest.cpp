/*
 * Sends the activity commands (stamina purchases, zombie index, daily offers, calendar, milestone
 * passes, quests) as a logged-in player and compares the answers with the stored tables and the
 * configuration. Tests put the player into a state through the table classes, send a JSON request,
 * then read the tables again. Refusals go mostly through one helper that also requires the tables
 * to stay unchanged. Stamina, index and offer refusals carry an invalid-request code with
 * localised text, while calendar, pass and quest refusals carry a display-message code with fixed
 * text. Time moves by advancing the fixture's clock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/DateTime.h"
#include "Engine/Json.h"
#include "FakeServer/Database/BayNgayUI.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/GrownUpUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/Database/ZomDexUI.h"
#include "FakeServer/GameServer/ServerFixture.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/ActivityOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

constexpr int kOk = 0;
constexpr int kUnknownError = static_cast<int>(ERROR_CODE::UNKNOW_ERROR);
constexpr int kInvalidToken = static_cast<int>(ERROR_CODE::INVALIDATE_ACCESS_TOKEN);
constexpr int kDisplayMessage = static_cast<int>(ERROR_CODE::DISPLAY_MESSAGE);
constexpr int kInvalidRequest = static_cast<int>(ERROR_CODE::INVALID_REQUEST);

// The copy is made through a CardReward reference, so anything a derived type adds is dropped and
// only the reward itself is compared.
CardReward Amounts(const CardReward& reward) { return CardReward(reward); }

class ActivityHandlersTest : public ServerFixture {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can rely on player.gid
  // being a real player.
  void SetUp() override {
    player = Login("activity-device", "Activist");
    ASSERT_NE(player.gid, 0);
  }

  // The command as the player sends it.
  std::string Run(std::string_view command, std::string_view json = "{}") { return SendAs(player, command, json); }

  // Runs the command and expects a refusal of that code and text that leaves
  // every table as it was.
  void ExpectRefused(std::string_view command, const std::string& json, int code, const std::string& message) {
    // Taken before the command runs: a handler that charges first and refuses afterwards would
    // show up as a difference in these texts.
    const std::vector<std::string> before = AllTableTexts();
    const std::string answer = Run(command, json);
    // ASSERT leaves only this helper, not the calling test, so a loop over cases goes on with its
    // next case after a failure.
    ASSERT_EQ(ErrorCode(answer), code) << answer;
    EXPECT_EQ(Parse<ExDataBase>(answer).ErrorMessage, message);
    EXPECT_EQ(AllTableTexts(), before);
  }
  static std::string Localised(std::string_view key) { return Localization::Get(key); }

  void NextDay() { clock.Advance(engine::TimeSpan::FromDays(1)); }

  // ---- the player's stored state ----
  Ref<GamerData> Gamer() const { return GamerUI::Get(player.gid); }
  // A missing row and a stored count of 0 both read as 0, which lets the tests compare counts
  // without first creating the material.
  int32_t Material(std::string_view name) const {
    const auto m = MaterialUI::Get(player.gid, name);
    return m ? m->Num : 0;
  }
  // ChangeCount takes a difference, not a total, so the present count is subtracted first: going
  // from 5 to 2 passes -3. The subtraction is done in 64 bits so that it cannot overflow. A
  // negative target is allowed and used by the refusal cases.
  void SetMaterial(std::string_view name, int32_t count) const {
    MaterialUI::ChangeCount(player.gid, name, static_cast<int64_t>(count) - Material(name));
  }
  // AddGem also takes a difference; with 30 gems held and 7 wanted it is given -23. The player's
  // gamer row must exist, since it is read without a null check.
  void SetGems(int64_t gems) const { GamerUI::AddGem(player.gid, gems - Gamer()->Gem); }
  // Stamina is one row among the player's timed values, found by name; nullptr means the player
  // has no such row.
  Ref<GTTG> Stamina() const {
    const auto values = GTTGUI::GetAll(player.gid);
    for (const auto& v : *values)
      if (v->Name == std::string(consts::StaminaName)) return v;
    return nullptr;
  }
  // Reads the row, changes its value and hands it back to UpdateValue. The value is not limited to
  // the maximum, so tests can start above it.
  void SetStamina(int32_t value) const {
    Ref<GTTG> stamina = Stamina();
    ASSERT_NE(stamina, nullptr);
    stamina->Val = value;
    GTTGUI::UpdateValue(stamina);
  }

  ServerSession player;
};

TEST_F(ActivityHandlersTest, EveryCommandRefusesAForeignToken) {
  // The player id is right and only the token differs, by one added character, so the token check
  // alone can cause the refusal.
  const ServerSession stranger{player.gid, player.token + "x"};
  for (std::string_view command : {"RequestPurchaseTheLucByGem", "RequestPurchaseTheLucByAd", "RequestClaimZomDex",
                                   "RequestClaimDailyRewardOffer", "RequestClaimBayNgay", "RequestClaimGrowUp",
                                   "RequestClaimQuest"}) {
    SCOPED_TRACE(command);
    const std::vector<std::string> before = AllTableTexts();
    // Even commands that need fields get an empty body, so the expected code also requires the
    // token error to win over any complaint about the content.
    const std::string answer = SendAs(stranger, command, "{}");
    EXPECT_EQ(ErrorCode(answer), kInvalidToken) << answer;
    EXPECT_EQ(AllTableTexts(), before);
  }
}

// ---- stamina --------------------------------------------------------------------

TEST_F(ActivityHandlersTest, GemsFillTheStaminaToTheMaximum) {
  const int32_t maximum = ConfigManager::GetTimedValueMax(consts::StaminaName);
  const int64_t cost = ConfigManager::GemFullTheLuc();
  const struct {
    const char* what;
    int32_t before;
  } cases[] = {{"empty", 0}, {"below the maximum", 4}, {"one short of the maximum", maximum - 1}};
  // Each purchase uses up gems and a try and fills the stamina, so all three are set anew for
  // every case. The 7 gems above the cost must be exactly what remains, and the tries must go from
  // 2 to 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetGems(cost + 7);
    SetMaterial(consts::DailyTheLucGemTries, 2);
    SetStamina(c.before);

    const std::string answer = Run("RequestPurchaseTheLucByGem");
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const auto response = Parse<UserInfoResponse>(answer);
    EXPECT_EQ(Stamina()->Val, maximum);
    EXPECT_EQ(Gamer()->Gem, 7);
    EXPECT_EQ(response.UInfo->Gamer->Gem, 7);
    EXPECT_EQ(Material(consts::DailyTheLucGemTries), 1);
    // Fatal on purpose: back() on an empty list is undefined behaviour.
    ASSERT_FALSE(response.UInfo->Rewards->empty());
    // The reward reports what was gained, not the new total: starting one short of the maximum, it
    // must say 1.
    EXPECT_EQ(response.UInfo->Rewards->back()->GetReward(consts::StaminaName), maximum - c.before);
  }
}

// Stamina at or above the maximum would gain nothing from the gems: the
// purchase is refused like the others, costing neither gems nor a try.
TEST_F(ActivityHandlersTest, GemPurchaseRefusals) {
  const int32_t maximum = ConfigManager::GetTimedValueMax(consts::StaminaName);
  const int64_t cost = ConfigManager::GemFullTheLuc();
  // The first five rows break one condition each and satisfy the others, so each message can be
  // tied to its cause. The -1 row requires the tries check to test for a positive count, not just
  // for a non-zero one. The last row breaks two conditions and expects the full-stamina message,
  // which fixes the order: stamina is judged before gems.
  const struct {
    const char* what;
    int32_t tries;
    int64_t gems;
    int32_t stamina;
    std::string_view messageKey;
  } cases[] = {{"no purchase left today", 0, cost, 1, consts::MsgNoPurchasesLeftToday},
               {"a purchase owed", -1, cost, 1, consts::MsgNoPurchasesLeftToday},
               {"one gem short", 1, cost - 1, 1, consts::MsgNotEnoughGems},
               {"stamina at the maximum", 1, cost, maximum, consts::MsgEnergyFull},
               {"stamina above the maximum", 1, cost, maximum + 15, consts::MsgEnergyFull},
               {"full and too few gems", 1, 0, maximum, consts::MsgEnergyFull}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetMaterial(consts::DailyTheLucGemTries, c.tries);
    SetGems(c.gems);
    SetStamina(c.stamina);
    ExpectRefused("RequestPurchaseTheLucByGem", "{}", kInvalidRequest, Localised(c.messageKey));
  }
}

TEST_F(ActivityHandlersTest, AnAdAddsStaminaPastTheMaximum) {
  const int32_t maximum = ConfigManager::GetTimedValueMax(consts::StaminaName);
  const int32_t perWatch = ConfigManager::AdsTheLucPerWatch();
  // Exactly one try, so the successful watch uses it up and the second request below must be
  // refused.
  SetMaterial(consts::DailyTheLucAdTries, 1);
  SetStamina(maximum - 1);

  const std::string answer = Run("RequestPurchaseTheLucByAd");
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<UserInfoResponse>(answer);
  // The ad amount is added whole and not cut at the maximum, unlike the gem purchase, which fills
  // up to the maximum and refuses when it is already reached.
  EXPECT_EQ(Stamina()->Val, maximum - 1 + perWatch);
  EXPECT_EQ(Material(consts::DailyTheLucAdTries), 0);
  EXPECT_EQ(response.UInfo->Rewards->back()->GetReward(consts::StaminaName), perWatch);

  // The last try is gone now.
  ExpectRefused("RequestPurchaseTheLucByAd", "{}", kInvalidRequest, Localised(consts::MsgNoPurchasesLeftToday));
}

// ---- zombie index ---------------------------------------------------------------

TEST_F(ActivityHandlersTest, ZombieIndexClaims) {
  const Ref<ZomDexConfig>& config = ConfigManager::ZomDex;
  const struct {
    const char* code;
    // Status 1 is refused as not yet defeated, 2 can be claimed and 3 is already claimed; a paid
    // claim moves 2 to 3. The "GhostZom" row has status 2 and is still refused, because the
    // configuration must know the name as well.
    int32_t status;  // -1: no status at all
    std::string_view refusalKey;  // empty: paid
  } cases[] = {
      {"ZomThuong", 2, {}},
      {"BossZomBang", 2, {}},
      {"ZomNhanh", 1, consts::MsgNotYetDefeated},
      {"ZomBeo", 3, consts::MsgAlreadyClaimed},
      {"NoSuchZom", -1, consts::MsgDataMissing},
      {"GhostZom", 2, consts::MsgNotInConfig},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const Ref<ZomDexData> dex = ZomDexUI::GetData(player.gid);
    ASSERT_NE(dex, nullptr);
    // Written straight into the map with no update call after it, so the setup depends on GetData
    // answering data shared with the stored row. If it answered a copy, the handler would not see
    // this status.
    if (c.status >= 0) (*dex->zomStatus)[c.code] = c.status;
    ClaimZomDexRequest request;
    request.zomName = c.code;
    if (!c.refusalKey.empty()) {
      ExpectRefused("RequestClaimZomDex", engine::ToJson(request), kInvalidRequest, Localised(c.refusalKey));
      continue;
    }
    // The configuration decides which of the two rewards applies, so the expected value follows
    // the same boss test instead of being fixed in the table.
    const CardReward& expected = *(config->IsBoss(c.code) ? config->bossReward : config->mobReward);
    const int64_t gems = Gamer()->Gem;
    const std::string answer = Run("RequestClaimZomDex", engine::ToJson(request));
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const auto response = Parse<UserInfoResponse>(answer);
    EXPECT_EQ(ZomDexUI::GetData(player.gid)->zomStatus->at(c.code), 3);
    // The answer must carry the new status as well as the table, so that the client does not go on
    // showing the entry as claimable.
    EXPECT_EQ(response.UInfo->ZomDex->zomStatus->at(c.code), 3);
    ASSERT_FALSE(response.UInfo->Rewards->empty());
    EXPECT_EQ(Amounts(*response.UInfo->Rewards->back()), expected);
    EXPECT_EQ(Gamer()->Gem, gems + expected.GetGem());
    // Once claimed, never again.
    ExpectRefused("RequestClaimZomDex", engine::ToJson(request), kInvalidRequest,
                  Localised(consts::MsgAlreadyClaimed));
  }
}

// ---- daily-reward offers --------------------------------------------------------

class DailyOfferTest : public ActivityHandlersTest {
 protected:
  // lastIndex is the last day claimed, counted from 0, so the default -1 makes day 0 the next one.
  // The minimum date as lastClaim keeps the one-claim-per-date rule from getting in the way of the
  // first claim.
  void GiveOffer(std::string_view name, int32_t lastIndex = -1, bool allClaimed = false) const {
    auto offer = New<DailyRewardOfferData>();
    offer->GID = player.gid;
    offer->Name = std::string(name);
    offer->lastIndex = lastIndex;
    offer->lastClaim = engine::DateTime::MinValue;
    offer->allClaimed = allClaimed;
    DailyRewardOfferUI::Update(offer);
  }
  // Reads the offer again by name, nullptr if the player has none; callers use it after a claim to
  // see what the handler stored.
  Ref<DailyRewardOfferData> StoredOffer(std::string_view name) const {
    const auto offers = DailyRewardOfferUI::GetAll(player.gid);
    for (const auto& o : *offers)
      if (o->Name == std::string(name)) return o;
    return nullptr;
  }
  // Only builds the request body; Run or ExpectRefused sends it.
  static std::string Claim(std::string_view name, int32_t idx) {
    ClaimDailyOfferRewardRequest request;
    request.packageName = std::string(name);
    request.idx = idx;
    return engine::ToJson(request);
  }
};

TEST_F(DailyOfferTest, OneDayPerDateInOrderUntilAllClaimed) {
  constexpr std::string_view kOffer = "DailyOffer_Ticket5";
  const auto& days = *ConfigManager::RewardSets->at(kOffer);
  ASSERT_EQ(days.size(), 5u);
  GiveOffer(kOffer);
  const std::string invalid = Localised(consts::MsgInvalidRequest);

  // Day 0 can be claimed at once. For day 2, say, the claim is first refused on the date day 1 was
  // claimed; after the date changes, 1 is refused as a repeat and 3 as a skip, and then 2 is paid.
  // The refused attempts must not use up the date, or that last claim would fail.
  for (int32_t day = 0; day < 5; ++day) {
    SCOPED_TRACE(day);
    if (day > 0) {
      ExpectRefused("RequestClaimDailyRewardOffer", Claim(kOffer, day), kInvalidRequest, invalid);  // same date
      NextDay();
      ExpectRefused("RequestClaimDailyRewardOffer", Claim(kOffer, day - 1), kInvalidRequest, invalid);  // again
      ExpectRefused("RequestClaimDailyRewardOffer", Claim(kOffer, day + 1), kInvalidRequest, invalid);  // skipped
    }
    const std::string answer = Run("RequestClaimDailyRewardOffer", Claim(kOffer, day));
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const auto response = Parse<ClaimDailyOfferRewardResponse>(answer);
    EXPECT_EQ(Amounts(*response.reward), *days[day]);
    const Ref<DailyRewardOfferData> stored = StoredOffer(kOffer);
    EXPECT_EQ(stored->lastIndex, day);
    // Exact equality works because the test clock moves only when it is advanced.
    EXPECT_EQ(stored->lastClaim, clock.Now());
    // The flag must turn true with the last of the five days, index 4, and not before.
    EXPECT_EQ(stored->allClaimed, day == 4);
  }
  // With a new date the one-per-date rule cannot be the reason, so the refusal comes from the
  // offer being finished.
  NextDay();
  ExpectRefused("RequestClaimDailyRewardOffer", Claim(kOffer, 5), kInvalidRequest, invalid);
}

TEST_F(DailyOfferTest, Refusals) {
  // An offer whose days are configured empty, and one the configuration
  // dropped.
  auto sets = New<engine::OrderedMap<std::string, ListRef<Ref<CardReward>>>>(*ConfigManager::RewardSets);
  (*sets)["DailyOffer_Empty"] = NewList<Ref<CardReward>>();
  // The handlers read this shared pointer, so replacing it is enough to change the configuration.
  // The new key was added to a copy of the map, and the original map keeps its entries.
  ConfigManager::RewardSets = sets;
  GiveOffer("DailyOffer_Empty");
  GiveOffer("DailyOffer_Gone");
  // An offer whose day list shrank below the next day.
  GiveOffer("DailyOffer_Ticket5", 4, false);

  // The player was never given this offer, so there is no stored row to claim from.
  ExpectRefused("RequestClaimDailyRewardOffer", Claim("DailyOffer_Gem7", 0), kInvalidRequest,
                Localised(consts::MsgDataMissing));
  // Here the row exists and the configuration has the name, but with no days, which is reported as
  // a configuration gap and not as a bad index.
  ExpectRefused("RequestClaimDailyRewardOffer", Claim("DailyOffer_Empty", 0), kInvalidRequest,
                Localised(consts::MsgNotInConfig));
  // A lastIndex of 4 makes 5 the next day and the date allows a claim, but the configured list
  // ends at index 4. The handler must check the range even when allClaimed is still false.
  ExpectRefused("RequestClaimDailyRewardOffer", Claim("DailyOffer_Ticket5", 5), kInvalidRequest,
                Localised(consts::MsgInvalidRequest));
  const std::vector<std::string> before = AllTableTexts();
  // An offer whose name the configuration lacks answers the general error, so only the code is
  // compared, without a message; the tables must still be untouched.
  EXPECT_EQ(ErrorCode(Run("RequestClaimDailyRewardOffer", Claim("DailyOffer_Gone", 0))), kUnknownError);
  EXPECT_EQ(AllTableTexts(), before);
}

// ---- seven-day calendar ---------------------------------------------------------

std::string CalendarDay(int32_t day) {
  ClaimBayNgayRequest request;
  request.dayIdx = day;
  return engine::ToJson(request);
}

TEST_F(ActivityHandlersTest, CalendarDaysGoInOrderOnePerDate) {
  const auto& rewards = *ConfigManager::BayNgay->rewards;
  const auto claim = [&](int32_t day) { return Run("RequestClaimBayNgay", CalendarDay(day)); };
  // The calendar's refusals are fixed texts, not localisation keys, so they are compared as they
  // stand.
  const auto refused = [&](int32_t day, std::string_view text) {
    ExpectRefused("RequestClaimBayNgay", CalendarDay(day), kDisplayMessage, std::string(text));
  };

  // A negative index is reported as missing data, while day 1 on a fresh calendar is reported as
  // too early, since day 0 has not been claimed.
  refused(-1, consts::ActivityDataMissingText);
  refused(1, consts::BayNgayNotYetText);
  std::string answer = claim(0);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  EXPECT_EQ(Amounts(*Parse<ClaimBayNgayResponse>(answer).reward), *rewards[0]);
  // claimProgress holds the index of the last claimed day, so it is 0, not 1, after the first
  // claim.
  EXPECT_EQ(BayNgayUI::Get(player.gid)->claimProgress, 0);

  // Day 1 is now the next in order; only the date holds it back, which is why the text differs
  // from the one above.
  refused(1, consts::BayNgayComeBackTomorrowText);
  NextDay();
  // On the new date the order alone decides: 0 is already claimed and 2 would skip a day. Neither
  // refusal may count as the day's claim, because day 1 is paid right after.
  refused(0, consts::BayNgayAlreadyClaimedText);
  refused(2, consts::BayNgayNotYetText);
  answer = claim(1);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  EXPECT_EQ(Amounts(*Parse<ClaimBayNgayResponse>(answer).reward), *rewards[1]);
  const Ref<BayNgayData> stored = BayNgayUI::Get(player.gid);
  EXPECT_EQ(stored->claimProgress, 1);
  EXPECT_EQ(stored->lastClaimTime, clock.Now());
}

TEST_F(ActivityHandlersTest, CalendarDayNinePaysTheThirdDayOfTheSecondWeek) {
  auto calendar = New<BayNgayData>();
  calendar->GID = player.gid;
  calendar->claimProgress = 8;
  // Progress 8 makes index 9 the next day, and a last claim one day ago frees the date, so the
  // test need not play through the nine days before.
  calendar->lastClaimTime = clock.Now() - engine::TimeSpan::FromDays(1);
  BayNgayUI::Update(calendar);
  const int64_t gems = Gamer()->Gem;

  const std::string answer = Run("RequestClaimBayNgay", CalendarDay(9));
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  // Index 9 falls in the second week: 9 / 7 = 1 and 9 % 7 = 2, the third entry of that week. The
  // next check makes sure that the week's list and the flat list name the same reward.
  const CardReward& expected = *ConfigManager::BayNgay->GetWeekRewards(9)[2];
  EXPECT_EQ(expected, *(*ConfigManager::BayNgay->rewards)[9]);
  EXPECT_EQ(Amounts(*Parse<ClaimBayNgayResponse>(answer).reward), expected);
  EXPECT_EQ(Gamer()->Gem, gems + expected.GetGem());
}

// ---- milestone passes -----------------------------------------------------------

class GrowUpTest : public ActivityHandlersTest {
 protected:
  static constexpr std::string_view kLampPass = GrownUpData::GrownUpType[0];
  static constexpr std::string_view kFree = GrownUpData::Tier[0];
  static constexpr std::string_view kVip = GrownUpData::Tier[1];
  static constexpr std::string_view kSuper = GrownUpData::Tier[2];

  // Changes the first building with the lamp's name and stops there. FAIL ends only this helper,
  // so a player without a lamp fails the test but does not stop it at once.
  void SetLampLevel(int32_t level) const {
    const auto buildings = BuildingUI::GetAll(player.gid);
    for (const auto& b : *buildings) {
      if (b->Name != std::string(consts::LampBuildingName)) continue;
      b->Level = level;
      BuildingUI::UpdateLevelExp(b);
      return;
    }
    FAIL() << "the player has no lamp";
  }
  Ref<GrownUpData> StoredPass(std::string_view name) const {
    const auto passes = GrownUpUI::GetAll(player.gid);
    for (const auto& p : *passes)
      if (p->Name == std::string(name)) return p;
    return nullptr;
  }
  // Sets the VIP flag alone; the super tier stays locked.
  void UnlockVip() const {
    Ref<GrownUpData> pass = StoredPass(kLampPass);
    pass->VIP = true;
    GrownUpUI::Update(pass);
  }
  static std::string Claim(std::string_view pass, std::string_view tier, int32_t idx) {
    ClaimGrowUpRequest request;
    request.grownUp = std::string(pass);
    request.tier = std::string(tier);
    request.idx = idx;
    return engine::ToJson(request);
  }
};

TEST_F(GrowUpTest, ClaimsOfReachedMilestonesInOpenTiers) {
  SetLampLevel(3);  // the first two milestones (targets 2 and 3) are reached
  const GrownUpConfig& config = *ConfigManager::GrownUps->at(kLampPass);
  const std::string missing(consts::ActivityDataMissingText);
  // The rows run in order on one stored pass and build on each other: the second is refused
  // because the first was paid. The fourth and sixth ask for the same VIP milestone, first locked
  // and then unlocked, so the refusal must not have marked it as claimed. The super row asks for a
  // reached milestone, which leaves the lock as the only reason to refuse.
  const struct {
    const char* what;
    bool unlockVipFirst;
    std::string_view tier;
    int32_t idx;
    bool paid;
  } cases[] = {
      {"free, reached", false, kFree, 0, true},
      {"free, claimed already", false, kFree, 0, false},
      {"free, not reached", false, kFree, 2, false},
      {"VIP while locked, reached", false, kVip, 1, false},
      {"super while locked", false, kSuper, 0, false},
      {"VIP once bought", true, kVip, 1, true},
      {"an unknown tier", false, "Gold", 0, false},
      {"index -1", false, kFree, -1, false},
      {"index past the pass", false, kFree, 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.unlockVipFirst) UnlockVip();
    if (!c.paid) {
      ExpectRefused("RequestClaimGrowUp", Claim(kLampPass, c.tier, c.idx), kDisplayMessage, missing);
      continue;
    }
    const std::string answer = Run("RequestClaimGrowUp", Claim(kLampPass, c.tier, c.idx));
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const auto response = Parse<ClaimGrowUpResponse>(answer);
    const CardReward& expected = *config.GetReward(c.tier, c.idx);
    EXPECT_EQ(Amounts(*response.reward), expected);
    EXPECT_EQ(Amounts(*response.UInfo->Rewards->back()), expected);
    EXPECT_TRUE(StoredPass(kLampPass)->GetClaimsAtIndex(c.tier, c.idx));
    // The milestones paid here are indexes 0 and 1, neither of them the pass's last, so the pass
    // must not count as done.
    EXPECT_FALSE(StoredPass(kLampPass)->allDone);
  }
  ExpectRefused("RequestClaimGrowUp", Claim("NoSuchPass", kFree, 0), kDisplayMessage, missing);
}

TEST_F(GrowUpTest, TheLastMilestoneCompletesThePassOnce) {
  SetLampLevel(10);
  // Indexes start at 0, so the last milestone is the number of targets less one.
  const int32_t last = static_cast<int32_t>(ConfigManager::GrownUps->at(kLampPass)->target->size()) - 1;
  UnlockVip();

  // Only the last milestone of the free tier is claimed and the earlier ones are left open, yet
  // the pass must be marked done: completion hangs on the last milestone, not on having claimed
  // them all.
  ASSERT_EQ(ErrorCode(Run("RequestClaimGrowUp", Claim(kLampPass, kFree, last))), kOk);
  const engine::DateTime doneAt = clock.Now();
  EXPECT_TRUE(StoredPass(kLampPass)->allDone);
  EXPECT_EQ(StoredPass(kLampPass)->allDoneTime, doneAt);

  // Without this step a second stamp would equal the first and go unnoticed. The VIP claim must
  // still be paid although the pass is done, and the completion time must stay that of the first
  // claim.
  clock.Advance(engine::TimeSpan::FromHours(2));
  ASSERT_EQ(ErrorCode(Run("RequestClaimGrowUp", Claim(kLampPass, kVip, last))), kOk);
  EXPECT_EQ(StoredPass(kLampPass)->allDoneTime, doneAt);
}

// ---- quests ---------------------------------------------------------------------

TEST_F(ActivityHandlersTest, QuestClaims) {
  const QuestConfig& quests = *ConfigManager::Quests;
  // The number of quests is also the first index past the end, which the last two cases use.
  const int32_t count = static_cast<int32_t>(quests.questType->size());
  const struct {
    const char* what;
    int32_t questIdx;
    // Quest 1 is refused at 2 and paid at 3, so reaching the target is enough. Quest 0 is refused
    // at -1 and paid at 0, so zero progress already completes it. Past the end, even a progress of
    // 1000 does not help.
    int64_t progress;
    std::string_view refusal;  // empty: paid
  } cases[] = {
      {"counted quest short of its target", 1, 2, consts::QuestNotFinishedText},
      {"counted quest at its target", 1, 3, {}},
      {"chapter quest before its level", 0, -1, consts::QuestNotFinishedText},
      {"chapter quest at its level", 0, 0, {}},
      {"past the last quest", count, 1000, consts::QuestAllDoneText},
      {"far past the last quest", count + 40, 0, consts::QuestAllDoneText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto quest = New<QuestData>();
    quest->GID = player.gid;
    quest->questIdx = c.questIdx;
    quest->progress = c.progress;
    // Replaces the player's quest row, including the step forward made by an earlier paid case, so
    // the cases do not depend on their order.
    QuestUI::Update(quest);
    if (!c.refusal.empty()) {
      ExpectRefused("RequestClaimQuest", "{}", kDisplayMessage, std::string(c.refusal));
      continue;
    }
    // Read just before the claim, because earlier paid cases have already added to these totals;
    // the checks below look at the increase.
    const int64_t gold = Gamer()->Gold;
    const int32_t lampTickets = Material(consts::LampTicketName);
    const std::string answer = Run("RequestClaimQuest");
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const auto response = Parse<ClaimQuestResponse>(answer);
    // Built from the configuration, adding a kind only when its amount is positive, so a kind the
    // quest does not pay puts no zero entry in the expected reward.
    CardReward expected;
    if (quests.GetGold(c.questIdx) > 0) expected.AddGold(quests.GetGold(c.questIdx));
    if (quests.GetGem(c.questIdx) > 0) expected.AddGem(quests.GetGem(c.questIdx));
    if (quests.GetLampTickets(c.questIdx) > 0) expected.AddReward(consts::LampTicketName, quests.GetLampTickets(c.questIdx));
    if (quests.GetPetTickets(c.questIdx) > 0) expected.AddReward(consts::PetTicketName, quests.GetPetTickets(c.questIdx));
    EXPECT_EQ(Amounts(*response.reward), expected);
    EXPECT_EQ(Gamer()->Gold, gold + quests.GetGold(c.questIdx));
    EXPECT_EQ(Material(consts::LampTicketName), lampTickets + quests.GetLampTickets(c.questIdx));
    // A paid claim moves the player on by exactly one quest, in the table as well as in the
    // answer.
    EXPECT_EQ(QuestUI::Get(player.gid)->questIdx, c.questIdx + 1);
    EXPECT_EQ(response.UInfo->Quest->questIdx, c.questIdx + 1);
  }
}

}  // namespace
