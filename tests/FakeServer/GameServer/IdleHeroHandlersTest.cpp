/*
 * Exercises the idle reward, hero and automatic lamp commands as one logged-in player on the fake
 * server. The idle tests store pending amounts with chosen times, move the clock, and use a load
 * request to turn elapsed time into gold before they claim it. The hero tests set the balances to
 * exact values and compare the reply with the stored gamer, hero and equipment rows. Baselines are
 * read before each command, so the checks are on differences and do not depend on what a new
 * player starts with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/DateTime.h"
#include "Engine/Json.h"
#include "FakeServer/Database/AfkRewardUI.h"
#include "FakeServer/Database/AutoXoaDenUI.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/GameServer/ServerFixture.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "FakeServer/GameServer/UserInfoLoader.h"
#include "Localization/Localization.h"
#include "ShareClientServer/Config/HeroConfig.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/ItemOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

constexpr int kOk = 0;
constexpr int kDisplay = static_cast<int>(ERROR_CODE::DISPLAY_MESSAGE);
constexpr int kInvalid = static_cast<int>(ERROR_CODE::INVALID_REQUEST);

// Asks for the English text by name, so the comparison does not follow whichever language is
// current.
std::string Msg(std::string_view key) { return Localization::Get(key, "English"); }

// The claim is serialised from a real AFKRewardData, so its inner field names follow the record;
// only the outer key is written by hand. An empty list gives a claim record with no keys, which is
// not the same as a body with no record at all.
std::string ClaimJson(const std::vector<std::pair<std::string, int64_t>>& amounts) {
  AFKRewardData claim;
  claim.afkRewards = New<CardReward>();
  for (const auto& [key, amount] : amounts) claim.afkRewards->AddReward(key, amount);
  return "{\"afkRewardData\":" + engine::ToJson(claim) + "}";
}

class IdleHeroHandlersTest : public ServerFixture {
 protected:
  void SetUp() override {
    player = Login("idle-device", "IdleTester");
    ASSERT_NE(player.gid, 0);
  }

  Ref<GamerData> Gamer() { return GamerUI::Get(player.gid); }
  // A material the player has never held has no row and counts as 0.
  int32_t Material(std::string_view name) {
    const Ref<MaterialData> m = MaterialUI::Get(player.gid, name);
    return m ? m->Num : 0;
  }
  // The stored pending amounts become these, with the drops counted up to
  // now and the last claim `ago` back (the gold is counted from it at the
  // next load).
  void SetPending(const std::vector<std::pair<std::string, int64_t>>& amounts, TimeSpan ago = TimeSpan()) {
    const Ref<AFKRewardData> afk = AfkRewardUI::GetOrCreate(player.gid);
    // With both drop times at the present moment no drops are due at once, so the pending
    // materials are just the ones given here.
    afk->lastDropMatTime = afk->lastDropSeedTime = clock.Now();
    afk->lastClaimTime = clock.Now() - ago;
    afk->afkRewards = New<CardReward>();
    for (const auto& [key, amount] : amounts) afk->afkRewards->AddReward(key, amount);
    AfkRewardUI::Update(afk);
  }
  // The pending gold after a load at the current time.
  int64_t LoadedGold() {
    // The load request is what turns the time since the last claim into pending gold and stores
    // it, so a test that wants to claim gold has to call this first.
    const std::string answer = SendAs(player, "RequestGetAFKReward");
    EXPECT_EQ(ErrorCode(answer), kOk) << answer;
    return Parse<UserInfoResponse>(answer).UInfo->AFKReward->afkRewards->GetGold();
  }
  // Reads the stored record directly and not through a reply, so it shows what a command really
  // saved.
  int64_t Pending(std::string_view key) { return AfkRewardUI::GetOrCreate(player.gid)->afkRewards->GetReward(key); }
  std::string HeroJson(std::string_view name) { return "{\"HName\":\"" + std::string(name) + "\"}"; }
  // Gives null when the player does not own the hero.
  Ref<HeroData> Hero(std::string_view name) {
    const auto heroes = HeroUI::GetAll(player.gid);
    for (const Ref<HeroData>& h : *heroes)
      if (h->Name == std::string(name)) return h;
    return nullptr;
  }

  ServerSession player;
};

TEST_F(IdleHeroHandlersTest, IdleGoldAccruesWhileAway) {
  // Starts from nothing pending with the last claim at this moment, so all the gold found later
  // comes from the three hours.
  SetPending({});
  clock.Advance(TimeSpan::FromHours(3));
  const std::string answer = SendAs(player, "RequestGetAFKReward");
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<UserInfoResponse>(answer);
  ASSERT_TRUE(response.UInfo->AFKReward && response.UInfo->AFKReward->afkRewards);
  const int64_t gold = response.UInfo->AFKReward->afkRewards->GetGold();
  EXPECT_GT(gold, 0);
  EXPECT_EQ(Pending(consts::GoldCard), gold) << "the accrual is stored";
}

TEST_F(IdleHeroHandlersTest, ClaimPaysTheClaimedAmountsAndKeepsTheRest) {
  // Two tickets and four seeds are pending. The claim below takes one ticket and leaves the seeds
  // out, so it covers a partly claimed key as well as an untouched one.
  SetPending({{std::string(consts::LampTicketName), 2}, {std::string(consts::AfkSeedMaterial), 4}},
             TimeSpan::FromHours(2));
  // The claim may not ask for more than is pending, so the gold of the two hours has to be loaded
  // before it can be claimed.
  const int64_t pendingGold = LoadedGold();
  ASSERT_GT(pendingGold, 0);
  const int64_t gold = Gamer()->Gold;
  const int32_t tickets = Material(consts::LampTicketName);
  const std::string answer = SendAs(player, "RequestClaimAFKReward",
                                    ClaimJson({{"Gold", pendingGold}, {std::string(consts::LampTicketName), 1}}));
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  EXPECT_EQ(Gamer()->Gold, gold + pendingGold);
  EXPECT_EQ(Material(consts::LampTicketName), tickets + 1);
  EXPECT_EQ(Pending(consts::GoldCard), 0);
  EXPECT_EQ(Pending(consts::LampTicketName), 1);
  EXPECT_EQ(Pending(consts::AfkSeedMaterial), 4) << "unclaimed keys stay";
  // A claim moves the claim time to the present, from where the next gold is counted.
  EXPECT_EQ(AfkRewardUI::GetOrCreate(player.gid)->lastClaimTime, clock.Now());
  const auto response = Parse<UserInfoResponse>(answer);
  ASSERT_TRUE(response.UInfo->Rewards && !response.UInfo->Rewards->empty());
  // The reply lists what was paid, with this claim as the last entry.
  EXPECT_EQ(response.UInfo->Rewards->back()->GetGold(), pendingGold);
}

// With the clock set back, a claim leaves the claim and drop times where
// they were: the hours already paid are not counted again once the clock
// is right again.
TEST_F(IdleHeroHandlersTest, ClaimWithTheClockSetBackDoesNotPayTheSameHoursTwice) {
  const std::string ticket(consts::LampTicketName);
  SetPending({{ticket, 1}}, TimeSpan::FromHours(10));
  // Ten hours' worth serves as the measure for the two hours at the end.
  const int64_t tenHours = LoadedGold();
  ASSERT_GT(tenHours, 0);
  ASSERT_EQ(ErrorCode(SendAs(player, "RequestClaimAFKReward", ClaimJson({{"Gold", tenHours}}))), kOk);
  const Ref<AFKRewardData> claimed = AfkRewardUI::GetOrCreate(player.gid);
  const DateTime claimTime = claimed->lastClaimTime;
  const DateTime dropTime = claimed->lastDropMatTime;

  // The clock now reads eight hours before the claim just made. The ticket is claimed because it
  // is still pending, which makes this a valid claim at a time before the stored one.
  clock.Advance(TimeSpan::FromHours(-8));
  ASSERT_EQ(ErrorCode(SendAs(player, "RequestClaimAFKReward", ClaimJson({{ticket, 1}}))), kOk);
  const Ref<AFKRewardData> after = AfkRewardUI::GetOrCreate(player.gid);
  EXPECT_EQ(after->lastClaimTime, claimTime);
  EXPECT_EQ(after->lastDropMatTime, dropTime);
  // The seed time is only held to not going backwards, while the other two must stay exactly where
  // they were.
  EXPECT_GE(after->lastDropSeedTime, claimed->lastDropSeedTime);

  clock.Advance(TimeSpan::FromHours(10));  // two hours after the first claim
  // The claim time T was kept, and the clock now reads T - 8 + 10, so two hours are due. Had the
  // claim moved the time back to T - 8, this load would pay the full ten hours again.
  const int64_t twoHours = LoadedGold();
  EXPECT_LT(twoHours, tenHours / 4);
  // Two of ten hours is a fifth; the tolerance of 1 allows for rounding to whole gold.
  EXPECT_NEAR(static_cast<double>(twoHours), static_cast<double>(tenHours) / 5, 1.0);
}

// A refusal at any key, also after keys that would pass, leaves the pending
// amounts, the currencies and the claim time as they were. A claim of no
// key at all is refused too: moving the claim time would drop the gold
// that had accrued.
TEST_F(IdleHeroHandlersTest, ClaimRefusalAtALaterKeyChangesNothing) {
  const std::string ticket(consts::LampTicketName);
  // The first four claims open with one gold, which would pass by itself, and go wrong at the
  // second key. A handler that paid key by key as it checked would leave that gold behind.
  const std::string claims[] = {
      ClaimJson({{"Gold", 1}, {ticket, 3}}),          // more than pending
      ClaimJson({{"Gold", 1}, {"M_NotPending", 1}}),  // not pending
      ClaimJson({{"Gold", 1}, {ticket, 0}}),          // nothing claimed
      ClaimJson({{"Gold", 1}, {ticket, -5}}),         // a negative claim
      ClaimJson({}),                                  // no key
      "{}",                                           // no claim record
  };
  for (const std::string& claim : claims) {
    SCOPED_TRACE(claim);
    // The pending amounts are set afresh for each claim, so no case depends on the one before it.
    SetPending({{ticket, 2}}, TimeSpan::FromHours(2));
    const int64_t pendingGold = LoadedGold();
    ASSERT_GT(pendingGold, 0);
    const DateTime claimedAt = AfkRewardUI::GetOrCreate(player.gid)->lastClaimTime;
    const int64_t gold = Gamer()->Gold;
    const std::string answer = SendAs(player, "RequestClaimAFKReward", claim);
    ASSERT_EQ(ErrorCode(answer), kInvalid) << answer;
    EXPECT_EQ(Parse<UserInfoResponse>(answer).ErrorMessage, Msg(consts::MsgInvalidRequestCode));
    EXPECT_EQ(Pending(consts::GoldCard), pendingGold);
    EXPECT_EQ(Pending(ticket), 2);
    EXPECT_EQ(Gamer()->Gold, gold);
    // Equally important as the balances: with a moved claim time the gold for the time since the
    // last claim would be lost.
    EXPECT_EQ(AfkRewardUI::GetOrCreate(player.gid)->lastClaimTime, claimedAt);
  }
}

TEST_F(IdleHeroHandlersTest, BuyHeroRefusals) {
  struct Case {
    const char* hero;
    int64_t gold, gems;
    int code;
    std::string_view message;
  };
  // Each case gives plenty of whatever is not being tested. HeroMeoCam costs 8000 gold, so 7999 is
  // one short, and the million gems beside it show that gems do not stand in for gold.
  const Case cases[] = {
      {"", 1'000'000, 1'000'000, kInvalid, consts::MsgInvalidRequest},
      {"HeroNobody", 1'000'000, 1'000'000, kInvalid, consts::MsgInvalidRequest},
      {consts::StartingHeroName.data(), 1'000'000, 1'000'000, kDisplay, consts::MsgHeroAlreadyOwned},
      {"HeroMeoCam", 7999, 1'000'000, kInvalid, consts::MsgNotEnoughGold},
      {"HeroMeoDen", 1'000'000, 299, kInvalid, consts::MsgNotEnoughGems},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    // Both calls add a difference, so every case begins with exactly the balances in its row,
    // whatever the last one left.
    GamerUI::AddGold(player.gid, c.gold - Gamer()->Gold);
    GamerUI::AddGem(player.gid, c.gems - Gamer()->Gem);
    const std::string answer = SendAs(player, "RequestBuyHero", HeroJson(c.hero));
    ASSERT_EQ(ErrorCode(answer), c.code) << answer;
    EXPECT_EQ(Parse<UserInfoResponse>(answer).ErrorMessage, Msg(c.message));
    EXPECT_EQ(Gamer()->Gold, c.gold);
    EXPECT_EQ(Gamer()->Gem, c.gems);
    // A refused purchase must not change the selected hero either.
    EXPECT_EQ(EquipmentUI::Get(player.gid)->Hero, std::string(consts::StartingHeroName));
  }
}

// Buying selects the hero; selecting another owned hero recomputes the
// battle point for it.
TEST_F(IdleHeroHandlersTest, BuyThenSelectRecomputesTheBattlePoint) {
  // Exactly the price, so the purchase has to work with nothing to spare and leave 0.
  GamerUI::AddGold(player.gid, 8000 - Gamer()->Gold);
  const std::string bought = SendAs(player, "RequestBuyHero", HeroJson("HeroMeoCam"));
  ASSERT_EQ(ErrorCode(bought), kOk) << bought;
  EXPECT_EQ(Gamer()->Gold, 0);
  ASSERT_NE(Hero("HeroMeoCam"), nullptr);
  EXPECT_EQ(Hero("HeroMeoCam")->Level, 1);
  EXPECT_EQ(EquipmentUI::Get(player.gid)->Hero, std::string("HeroMeoCam"));
  const auto boughtInfo = Parse<UserInfoResponse>(bought).UInfo;
  // The power in the reply and the power in the stored row must be the same number, or the player
  // would see it change at the next load.
  EXPECT_EQ(boughtInfo->Gamer->BattlePoint, Gamer()->BattlePoint);
  int listed = 0;
  // Adds 1 for each matching row, so the sum shows that the new hero is in the list and that it is
  // not there twice.
  for (const Ref<HeroData>& h : *boughtInfo->ListHeroes) listed += h->Name == std::string("HeroMeoCam");
  EXPECT_EQ(listed, 1);

  const std::string selected = SendAs(player, "RequestSelectHero", HeroJson(consts::StartingHeroName));
  ASSERT_EQ(ErrorCode(selected), kOk) << selected;
  EXPECT_EQ(EquipmentUI::Get(player.gid)->Hero, std::string(consts::StartingHeroName));
  const int64_t selectedPower = Parse<UserInfoResponse>(selected).UInfo->Gamer->BattlePoint;
  // Selecting stores the recomputed power as well as answering with it.
  EXPECT_EQ(Gamer()->BattlePoint, selectedPower);
  // A fresh load computes the same power for the selected hero.
  const Ref<UserInfo> fresh = UserInfoLoader::GetUserInfo(
      player.gid, PropertyList{consts::PROP_GAMER, consts::PROP_HEROES, consts::PROP_ITEMS, consts::PROP_PETS,
                               consts::PROP_DANHHIEU});
  EXPECT_EQ(fresh->Gamer->BattlePoint, selectedPower);
}

TEST_F(IdleHeroHandlersTest, SelectHeroRefusals) {
  // An empty or unknown name is an invalid request. HeroMeoCam can be bought but is not owned yet,
  // so that refusal carries a message for the player instead.
  const std::pair<const char*, std::pair<int, std::string_view>> cases[] = {
      {"", {kInvalid, consts::MsgInvalidRequest}},
      {"HeroNobody", {kInvalid, consts::MsgInvalidRequest}},
      {"HeroMeoCam", {kDisplay, consts::MsgHeroNotOwned}},
  };
  for (const auto& [hero, expected] : cases) {
    const std::string answer = SendAs(player, "RequestSelectHero", HeroJson(hero));
    EXPECT_EQ(ErrorCode(answer), expected.first) << hero;
    EXPECT_EQ(Parse<UserInfoResponse>(answer).ErrorMessage, Msg(expected.second)) << hero;
  }
  EXPECT_EQ(EquipmentUI::Get(player.gid)->Hero, std::string(consts::StartingHeroName));
}

// The settings are stored for the requesting player whatever GID the data
// names, with MaxNum and MinRarity held to their ranges.
TEST_F(IdleHeroHandlersTest, AutoLampSettingsAreThePlayersOwnAndBounded) {
  // A second real player, whose id goes into the data below. A handler that believed the GID in
  // the body would overwrite this player's settings.
  const ServerSession other = Login("idle-device-2", "Other");
  ASSERT_NE(other.gid, 0);
  const Ref<AutoXoaDenData> otherBefore = AutoXoaDenUI::Get(other.gid);
  struct Case {
    int32_t maxNum, minRarity, storedMax, storedRarity;
  };
  const std::vector<int32_t> counts = ConfigManager::GetForgeCounts();
  // The upper limit for MaxNum is the largest configured forge count, taken from the configuration
  // so that the test follows it.
  const int32_t largest = *std::max_element(counts.begin(), counts.end());
  // MaxNum is held to 1 up to the largest count and MinRarity to 0 up to 7. So 5 and 2 are stored
  // unchanged, -3 and -1 become 1 and 0, and 0 and 8 become 1 and 7, the values just outside each
  // range.
  for (const Case& c : {Case{5, 2, 5, 2}, Case{100000, 99, largest, 7}, Case{-3, -1, 1, 0}, Case{0, 8, 1, 7}}) {
    SCOPED_TRACE(testing::Message() << "MaxNum " << c.maxNum << " MinRarity " << c.minRarity);
    const std::string json = "{\"data\":{\"GID\":" + std::to_string(other.gid) +
                             ",\"MaxNum\":" + std::to_string(c.maxNum) +
                             ",\"MinRarity\":" + std::to_string(c.minRarity) + "}}";
    const std::string answer = SendAs(player, "RequestUpdateAutoXoaDen", json);
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const Ref<AutoXoaDenData> mine = AutoXoaDenUI::Get(player.gid);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->MaxNum, c.storedMax);
    EXPECT_EQ(mine->MinRarity, c.storedRarity);
    const Ref<AutoXoaDenData> others = AutoXoaDenUI::Get(other.gid);
    ASSERT_NE(others, nullptr);
    EXPECT_EQ(others->MaxNum, otherBefore->MaxNum);
    EXPECT_EQ(others->MinRarity, otherBefore->MinRarity);
  }
  // Without data nothing changes.
  ASSERT_EQ(ErrorCode(SendAs(player, "RequestUpdateAutoXoaDen")), kOk);
  // The last case of the loop stored 1, and that value must still be there.
  EXPECT_EQ(AutoXoaDenUI::Get(player.gid)->MaxNum, 1);
}

TEST_F(IdleHeroHandlersTest, EveryCommandRefusesAForeignToken) {
  // A valid player id with a wrong token. The commands go out without data of their own, so the
  // token must be refused before anything in the body is looked at.
  const ServerSession forged{player.gid, "not-the-token"};
  for (const char* command : {"RequestGetAFKReward", "RequestClaimAFKReward", "RequestBuyHero", "RequestSelectHero",
                              "RequestUpdateAutoXoaDen"})
    EXPECT_EQ(ErrorCode(SendAs(forged, command)), static_cast<int>(ERROR_CODE::INVALIDATE_ACCESS_TOKEN)) << command;
}

}  // namespace
