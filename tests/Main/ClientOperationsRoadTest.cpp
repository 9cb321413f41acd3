// A scripted session through the client's operations against the real local
// server and a store file: the device login, the tutorial battle's finish, a
// campaign battle started and won, the quest claimed, the lamp rubbed, a pet
// drawn and equipped, a seed planted and harvested, a merchant card bought.
// The cache shows each answer; after a restart of the client, and in a
// second run of the game on the same store, the player is as the answers
// left it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseGame/ClientBattleHooks.h"
#include "BaseGame/ClientPopups.h"
#include "BaseGame/ClientServices.h"
#include "BaseGame/GUI/Screens/ScreenLoading.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/Network/ServerLayer.h"
#include "Engine/Log.h"
#include "Engine/Platform.h"
#include "GUI/Popups/MetaPopupOpeners.h"
#include "GUI/Popups/PopupListItem.h"
#include "GUI/Popups/PopupNhanThuongChung.h"
#include "GUI/Popups/PopupTrangBi.h"
#include "GUI/Screens/ScreenMain/ScreenMain.h"
#include "Localization/Localization.h"
#include "Main/GameRun.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/BattleData.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"
#include "support/TempDir.h"

namespace {

class ClientOperationsRoadTest : public GameRoadTest {
 protected:
  ClientOperationsRoadTest() : GameRoadTest("operations-device", "en-GB") {}

  // What the session leaves; read from the cache.
  struct Player {
    int64_t gid = 0;
    int32_t chapter = 0, level = 0, questIdx = 0;
    int64_t gold = 0, lampTickets = 0, carrots = 0;
    size_t items = 0, pets = 0;
    std::string pet1;
    bool merchantBought = false;
    bool operator==(const Player&) const = default;
  };
  static Player Read(const GameClient& client) {
    const UserInfo& info = *client.UserInfo;
    Player p;
    p.gid = client.GID();
    if (info.Progress) p.chapter = info.Progress->Chap, p.level = info.Progress->Level;
    if (info.Quest) p.questIdx = info.Quest->questIdx;
    if (info.Gamer) p.gold = info.Gamer->Gold;
    p.lampTickets = UserInfoUtils::GetMaterialQuantity(info, consts::LampTicketName);
    p.carrots = UserInfoUtils::GetMaterialQuantity(info, "M_Cu");
    p.items = info.ListItems ? info.ListItems->size() : 0;
    p.pets = info.ListPets ? info.ListPets->size() : 0;
    if (info.PetEquipment) p.pet1 = info.PetEquipment->Pet1.value_or("");
    if (info.Merchant && info.Merchant->purchased)
      for (bool bought : *info.Merchant->purchased) p.merchantBought = p.merchantBought || bought;
    return p;
  }

  TimeUtils::FrozenClock clock{TimeUtils::UtcNow()};
  ClientBattleHooks::Scoped hooks;
};

TEST_F(ClientOperationsRoadTest, ASessionOfOperationsSurvivesARestartAndASecondRun) {
  Player after;
  {
    GameRun run(storePath);
    ASSERT_TRUE(run.StepUntil([&] { return run.OnScreen("Main"); })) << run.scene.gui->CurrentScreen;
    GameClient& client = *run.scene.client;
    ServerLayer& layer = *run.scene.layer;
    const auto done = [&](bool& flag) { return run.StepUntil([&] { return flag; }); };

    // The tutorial battle ends: chapter 1 begins.
    bool finished = false;
    layer.RequestFinishBattle(std::string(consts::TutorialBattleId), 1, [&](bool ok, const Ref<BattleData>&) {
      EXPECT_TRUE(ok);
      finished = true;
    });
    ASSERT_TRUE(done(finished));
    ASSERT_EQ(client.UserInfo->Progress->Chap, 1);
    const int64_t ticketsAtStart = Read(client).lampTickets;

    // A campaign battle, through the battle's start hook, won.
    Ref<BattleData> battle;
    ClientBattleHooks::Get().startBattle = [&](const Ref<BattleData>& b) { battle = b; };
    layer.RequestStartBattle();
    ASSERT_TRUE(run.StepUntil([&] { return battle != nullptr; }));
    clock.Advance(engine::TimeSpan::FromMinutes(2));
    finished = false;
    layer.RequestFinishBattle(*battle->ID, 1, [&](bool ok, const Ref<BattleData>& b) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(b ? b->Status : -1, 1);
      finished = true;
    });
    ASSERT_TRUE(done(finished));
    EXPECT_EQ(client.UserInfo->Progress->Level, 1);

    // The first quest (reach level 1) is claimed.
    Ref<CardReward> quest;
    bool claimed = false;
    layer.RequestClaimQuest([&](const Ref<CardReward>& reward) {
      quest = reward;
      claimed = true;
    });
    ASSERT_TRUE(done(claimed));
    ASSERT_NE(quest, nullptr);
    EXPECT_GT(quest->GetGold(), 0);
    EXPECT_EQ(client.UserInfo->Quest->questIdx, 1);

    // The lamp: one rub, its item shown beside the worn one.
    const size_t itemsBefore = client.UserInfo->ListItems->size();
    layer.RequestXoaThanDen();
    ASSERT_TRUE(run.StepUntil([&] { return PopupTrangBi::instance() || PopupListItem::instance(); }));
    EXPECT_EQ(client.UserInfo->ListItems->size(), itemsBefore + 1);
    EXPECT_EQ(Read(client).lampTickets, ticketsAtStart + 1 - 1) << "the battle's ticket, and one rubbed";

    // A pet drawn with a ticket, then equipped as the best.
    ListRef<Text> drawn;
    bool rolled = false;
    layer.RequestGachaPet(0, [&](const ListRef<Text>& names) {
      drawn = names;
      rolled = true;
    });
    ASSERT_TRUE(done(rolled));
    ASSERT_TRUE(drawn && drawn->size() == 1);
    bool equipped = false;
    layer.AutoEquipPet([&](bool ok) {
      EXPECT_TRUE(ok);
      equipped = true;
    });
    ASSERT_TRUE(done(equipped));
    EXPECT_EQ(client.UserInfo->PetEquipment->Pet1, (*drawn)[0]);

    // A carrot planted on plot 0, grown, harvested.
    bool planted = false;
    layer.RequestPlantFarm(0, "M_HatCaRot", [&](bool ok, int32_t slot) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(slot, 0);
      planted = true;
    });
    ASSERT_TRUE(done(planted));
    clock.Advance(engine::TimeSpan::FromHours(5));
    bool harvested = false;
    layer.RequestGatLuaFarm(0, [&](bool ok, const Ref<UserInfoResponse>& answer) {
      EXPECT_TRUE(ok) << (answer ? answer->ErrorMessage.value_or("") : "no answer");
      harvested = true;
    });
    ASSERT_TRUE(done(harvested));
    EXPECT_GT(Read(client).carrots, 0);

    // A merchant card: the first slot the player can pay for.
    bool looked = false;
    layer.RequestGetUserInfo(PropertyList{"Gamer", "Merchant", "ListMaterials"}, false);
    run.StepUntil([&] { return looked = client.UserInfo->Merchant != nullptr; });
    ASSERT_TRUE(looked);
    for (int32_t slot = 0; slot < 6 && !PopupNhanThuongChung::instance(); ++slot) {
      bool answered = false;
      layer.RequestPurchaseMerchantItem(slot, [&] { answered = true; });
      ASSERT_TRUE(done(answered));
    }
    ASSERT_NE(PopupNhanThuongChung::instance(), nullptr) << "the bought card is shown";

    after = Read(client);
    EXPECT_TRUE(after.merchantBought);
    EXPECT_EQ(after.pets, 1u);

    // A restart of the client logs in again and finds the same player.
    GameClient::RestartGame();
    ASSERT_TRUE(run.StepUntil([&] { return run.OnScreen("Loading"); }));
    ASSERT_TRUE(run.StepUntil([&] { return run.OnScreen("Main"); }));
    EXPECT_EQ(Read(client), after);
  }
  {
    GameRun run(storePath);
    ASSERT_TRUE(run.StepUntil([&] { return run.OnScreen("Main"); }));
    EXPECT_EQ(Read(*run.scene.client), after) << "the store holds what the answers said";
  }
}

}  // namespace
