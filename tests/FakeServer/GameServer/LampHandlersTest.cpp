#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/DateTime.h"
#include "Engine/Json.h"
#include "FakeServer/Database/AutoXoaDenUI.h"
#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/TichLuyUI.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "FakeServer/GameServer/ServerFixture.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "Localization/Localization.h"
#include "ShareClientServer/Config/HeroConfig.h"
#include "ShareClientServer/Config/HomeConfigs.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

constexpr int kOk = 0;
constexpr int kDisplay = static_cast<int>(ERROR_CODE::DISPLAY_MESSAGE);

std::string Msg(std::string_view key) { return Localization::Get(key, "English"); }

class LampHandlersTest : public ServerFixture {
 protected:
  void SetUp() override {
    player = Login("lamp-device", "LampTester");
    ASSERT_NE(player.gid, 0);
  }

  Ref<BuildingData> Lamp() {
    const auto buildings = BuildingUI::GetAll(player.gid);
    for (const Ref<BuildingData>& b : *buildings)
      if (b->Name == std::string(consts::LampBuildingName)) return b;
    return nullptr;
  }
  void SetLamp(int32_t level, int32_t exp, DateTime upgradeEnd) {
    Ref<BuildingData> lamp = Lamp();
    lamp->Level = level;
    lamp->EXP = exp;
    lamp->UpradeTime = upgradeEnd;
    BuildingUI::UpdateLevelExpTime(lamp);
  }
  int32_t Tickets() {
    const Ref<MaterialData> m = MaterialUI::Get(player.gid, consts::LampTicketName);
    return m ? m->Num : 0;
  }
  void SetTickets(int32_t n) { MaterialUI::ChangeCount(player.gid, consts::LampTicketName, n - Tickets()); }
  Ref<GamerData> Gamer() { return GamerUI::Get(player.gid); }
  void SetGold(int64_t gold) { GamerUI::AddGold(player.gid, gold - Gamer()->Gold); }
  void SetGem(int64_t gem) { GamerUI::AddGem(player.gid, gem - Gamer()->Gem); }
  size_t ItemCount() {
    const auto items = ItemUI::GetAll(player.gid);
    return items ? items->size() : 0;
  }
  int64_t Rubs() { return GamerCounterUI::Get(player.gid, consts::LampRubCounterName)->Count; }

  std::string Rub() { return SendAs(player, "RequestXoaThanDen"); }

  ServerSession player;
};

// The first rubs of a new account make the scripted items in order, raise
// the rub counter and the tutorial step, and spend one ticket each.
TEST_F(LampHandlersTest, FirstRubsMakeTheScriptedItemsInOrder) {
  SetTickets(3);
  const int32_t startStep = Gamer()->TutStep;
  for (int32_t i = 0; i < 3; ++i) {
    const size_t before = ItemCount();
    const std::string answer = Rub();
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const auto response = Parse<UserInfoResponse>(answer);
    ASSERT_TRUE(response.UInfo && response.UInfo->ListItems);
    EXPECT_EQ(*response.UInfo->ListItems->back()->Name, ConfigManager::GetLampItemName(i));
    EXPECT_EQ(ItemCount(), before + 1);
    EXPECT_EQ(Rubs(), i + 1);
    EXPECT_EQ(Tickets(), 2 - i);
    EXPECT_EQ(Gamer()->TutStep, std::max(startStep, i + 1));
  }
}

// Past the scripted list a rub rolls on the pity counters (which are made)
// and the tutorial step stops at 4.
TEST_F(LampHandlersTest, RubPastTheScriptedListRollsOnThePityCounters) {
  GamerCounterUI::Set(player.gid, consts::LampRubCounterName, ConfigManager::GetLampItemCount());
  SetTickets(1);
  const std::string answer = Rub();
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<UserInfoResponse>(answer);
  const Text& name = response.UInfo->ListItems->back()->Name;
  ASSERT_TRUE(name);
  EXPECT_TRUE(ConfigManager::ItemDefs->contains(std::string_view(*name)));
  EXPECT_NE(TichLuyUI::Get(player.gid, RandomUtils::PityCounterKey(Rarity::Rare)), nullptr);
  EXPECT_EQ(Rubs(), ConfigManager::GetLampItemCount() + 1);
  EXPECT_EQ(Gamer()->TutStep, 4);
}

TEST_F(LampHandlersTest, RubWithoutTicketsIsRefusedAndChangesNothing) {
  SetTickets(0);
  const size_t items = ItemCount();
  for (const char* command : {"RequestXoaThanDen", "RequestXoaNhieuThanDen"}) {
    const std::string answer = SendAs(player, command);
    EXPECT_EQ(ErrorCode(answer), kDisplay) << command;
    EXPECT_EQ(Parse<UserInfoResponse>(answer).ErrorMessage, Msg(consts::MsgNotEnoughLampTickets)) << command;
    EXPECT_EQ(ItemCount(), items);
    EXPECT_EQ(Rubs(), 0);
  }
}

// A multi-rub makes min(MaxNum, tickets) items.
TEST_F(LampHandlersTest, MultiRubIsBoundedByTheTickets) {
  struct Case {
    int32_t tickets, maxNum, made;
  };
  for (const Case& c : {Case{3, 10, 3}, Case{5, 2, 2}, Case{4, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "tickets " << c.tickets << " MaxNum " << c.maxNum);
    SetTickets(c.tickets);
    auto settings = New<AutoXoaDenData>();
    settings->GID = player.gid;
    settings->MaxNum = c.maxNum;
    AutoXoaDenUI::Upsert(settings);
    const size_t items = ItemCount();
    const int64_t rubs = Rubs();
    const std::string answer = SendAs(player, "RequestXoaNhieuThanDen");
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    EXPECT_EQ(ItemCount(), items + c.made);
    EXPECT_EQ(Tickets(), c.tickets - c.made);
    EXPECT_EQ(Rubs(), rubs + c.made);
    const auto response = Parse<UserInfoResponse>(answer);
    EXPECT_EQ(response.UInfo->ListItems->size(), items + c.made);
  }
}

TEST_F(LampHandlersTest, AutoSellSellsUnequippedItemsBelowTheKeptRarity) {
  // Three common items from the scripted rubs besides the equipped starting weapon.
  SetTickets(3);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(ErrorCode(Rub()), kOk);
  const size_t items = ItemCount();
  const int64_t gold = Gamer()->Gold;

  auto settings = New<AutoXoaDenData>();
  settings->GID = player.gid;
  settings->MaxNum = 1;
  settings->MinRarity = static_cast<int32_t>(Rarity::Common);
  AutoXoaDenUI::Upsert(settings);
  ASSERT_EQ(ErrorCode(SendAs(player, "RequestAutoSellItem")), kOk);
  EXPECT_EQ(ItemCount(), items) << "MinRarity Common sells nothing";

  settings->MinRarity = static_cast<int32_t>(Rarity::Divine);
  AutoXoaDenUI::Upsert(settings);
  const std::string answer = SendAs(player, "RequestAutoSellItem");
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  EXPECT_EQ(ItemCount(), 1u) << "the equipped weapon stays";
  EXPECT_GT(Gamer()->Gold, gold);
  const auto response = Parse<UserInfoResponse>(answer);
  ASSERT_TRUE(response.UInfo->Rewards && !response.UInfo->Rewards->empty());
  EXPECT_EQ(response.UInfo->Rewards->back()->GetGold(), Gamer()->Gold - gold);
}

// Buying lamp EXP and starting the upgrade: main paths and refusals.
TEST_F(LampHandlersTest, ExpPurchaseAndUpgradeRefusals) {
  const DateTime now = StartTime();
  const ThanDenConfig& config = *ConfigManager::ThanDen;
  const int32_t need1 = (*config.ExpByLevel)[0];
  const int64_t price1 = (*config.CoinPerExpByLevel)[0];
  struct Case {
    const char* command;
    int32_t level, exp;
    TimeSpan upgradeLeft;
    int64_t gold;
    int code;
    std::string_view message;  // a localisation key; empty for OK
  };
  const Case cases[] = {
      {"RequestBuyEXPThanDen", 1, 0, TimeSpan::FromMinutes(5), price1, kDisplay, consts::MsgLampUpgrading},
      {"RequestBuyEXPThanDen", config.MaxLevel(), 0, TimeSpan(), price1, kDisplay, consts::MsgLampMaxLevel},
      {"RequestBuyEXPThanDen", 1, need1, TimeSpan(), price1, kDisplay, consts::MsgLampExpFull},
      {"RequestBuyEXPThanDen", 1, 0, TimeSpan(), price1 - 1, kDisplay, consts::MsgNotEnoughGold},
      {"RequestBuyEXPThanDen", 1, 0, TimeSpan(), price1, kOk, {}},
      {"RequestNangCapThanDen", 1, need1, TimeSpan::FromMinutes(5), 0, kDisplay, consts::MsgLampUpgrading},
      {"RequestNangCapThanDen", config.MaxLevel(), 99, TimeSpan(), 0, kDisplay, consts::MsgLampMaxLevel},
      {"RequestNangCapThanDen", 1, need1 - 1, TimeSpan(), 0, kDisplay, consts::MsgNotEnoughLampExp},
      {"RequestNangCapThanDen", 1, need1 + 1, TimeSpan(), 0, kOk, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " level " << c.level << " exp " << c.exp);
    SetLamp(c.level, c.exp, now + c.upgradeLeft);
    SetGold(c.gold);
    const std::string answer = SendAs(player, c.command);
    ASSERT_EQ(ErrorCode(answer), c.code) << answer;
    const Ref<BuildingData> lamp = Lamp();
    if (c.code != kOk) {
      EXPECT_EQ(Parse<UserInfoResponse>(answer).ErrorMessage, Msg(c.message));
      EXPECT_EQ(lamp->Level, c.level);
      EXPECT_EQ(lamp->EXP, c.exp);
      EXPECT_EQ(Gamer()->Gold, c.gold);
    } else if (std::string_view(c.command) == "RequestBuyEXPThanDen") {
      EXPECT_EQ(lamp->EXP, c.exp + 1);
      EXPECT_EQ(lamp->Level, c.level);
      EXPECT_EQ(Gamer()->Gold, 0);
    } else {
      EXPECT_EQ(lamp->Level, c.level + 1);
      EXPECT_EQ(lamp->EXP, 1) << "the EXP beyond the need is kept";
      EXPECT_EQ(lamp->UpradeTime, now + TimeSpan::FromSeconds((*config.SecondUpgradeByLevel)[0]));
    }
  }
}

// A level that needs one EXP upgrades on the purchase; with a premium pass
// the upgrade ends at once.
TEST_F(LampHandlersTest, BuyingTheLastNeededExpStartsTheUpgrade) {
  auto config = New<ThanDenConfig>(*ConfigManager::ThanDen);
  config->ExpByLevel = NewList<int32_t>(*config->ExpByLevel);
  (*config->ExpByLevel)[0] = 1;
  ConfigManager::ThanDen = config;
  for (const bool premium : {false, true}) {
    SCOPED_TRACE(premium ? "premium" : "no pass");
    if (premium) GamerUI::AddPremiumPass(player.gid);
    SetLamp(1, 0, StartTime());
    SetGold((*config->CoinPerExpByLevel)[0]);
    ASSERT_EQ(ErrorCode(SendAs(player, "RequestBuyEXPThanDen")), kOk);
    const Ref<BuildingData> lamp = Lamp();
    EXPECT_EQ(lamp->Level, 2);
    EXPECT_EQ(lamp->EXP, 0);
    EXPECT_EQ(lamp->UpradeTime,
              premium ? StartTime() : StartTime() + TimeSpan::FromSeconds((*config->SecondUpgradeByLevel)[0]));
  }
}

// The gem skip costs the per-hour price for every started hour left.
TEST_F(LampHandlersTest, GemSkipRoundsTheHoursLeftUp) {
  const int64_t perHour = ConfigManager::GetLampSkipGemPerHour();
  struct Case {
    TimeSpan left;
    int64_t gems;
    int code;
    int64_t gemsAfter;
  };
  const Case cases[] = {
      {TimeSpan::FromMinutes(61), 2 * perHour, kOk, 0},
      {TimeSpan::FromMinutes(60), perHour, kOk, 0},
      {TimeSpan::FromSeconds(1), perHour, kOk, 0},
      {TimeSpan::FromMinutes(61), 2 * perHour - 1, kDisplay, 2 * perHour - 1},
      {TimeSpan(), 7, kOk, 7},  // no upgrade running: free, nothing changes
  };
  const DateTime now = StartTime();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left.TotalSeconds() << " s left, " << c.gems << " gems");
    SetLamp(2, 0, now + c.left);
    SetGem(c.gems);
    const std::string answer = SendAs(player, "RequestSkipUpgradeThanDenByGem");
    ASSERT_EQ(ErrorCode(answer), c.code) << answer;
    EXPECT_EQ(Gamer()->Gem, c.gemsAfter);
    if (c.code != kOk) {
      EXPECT_EQ(Parse<UserInfoResponse>(answer).ErrorMessage, Msg(consts::MsgNotEnoughGems));
      EXPECT_EQ(Lamp()->UpradeTime, now + c.left);
    } else if (c.left > TimeSpan()) {
      EXPECT_EQ(Lamp()->UpradeTime, now - TimeSpan::FromMinutes(1));
    } else {
      EXPECT_EQ(Lamp()->UpradeTime, now);
    }
  }
}

TEST_F(LampHandlersTest, AdSkipMovesTheUpgradeEndEarlier) {
  const DateTime now = StartTime();
  const TimeSpan cut = TimeSpan::FromMinutes(ConfigManager::GetLampSkipAdMinutes());
  SetLamp(2, 0, now + TimeSpan::FromHours(5));
  ASSERT_EQ(ErrorCode(SendAs(player, "RequestSkipUpgradeThanDenByAds")), kOk);
  EXPECT_EQ(Lamp()->UpradeTime, now + TimeSpan::FromHours(5) - cut);
  SetLamp(2, 0, now);
  ASSERT_EQ(ErrorCode(SendAs(player, "RequestSkipUpgradeThanDenByAds")), kOk);
  EXPECT_EQ(Lamp()->UpradeTime, now) << "without a running upgrade nothing changes";
}

TEST_F(LampHandlersTest, EveryCommandRefusesAForeignToken) {
  const ServerSession forged{player.gid, "not-the-token"};
  for (const char* command : {"RequestXoaThanDen", "RequestXoaNhieuThanDen", "RequestAutoSellItem",
                              "RequestBuyEXPThanDen", "RequestNangCapThanDen", "RequestSkipUpgradeThanDenByGem",
                              "RequestSkipUpgradeThanDenByAds"})
    EXPECT_EQ(ErrorCode(SendAs(forged, command)), static_cast<int>(ERROR_CODE::INVALIDATE_ACCESS_TOKEN)) << command;
  EXPECT_EQ(Tickets(), 3);
}

}  // namespace
