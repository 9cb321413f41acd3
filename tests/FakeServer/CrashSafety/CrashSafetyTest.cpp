// The local server's saves survive a crash at any write point: killed there,
// the store holds the player's data wholly as before or wholly as after the
// action, and the device logs in and is served again (CrashRun.h).

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <functional>
#include <string>

#include "Engine/Json.h"
#include "Engine/Runtime.h"
#include "FakeServer/CrashSafety/CrashRun.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/MerchantUI.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/BattleOperations.h"

namespace {

// Body of a RequestFinishBattle. With tk left out, the request's Tk stays null, as for the
// tutorial battle in NewPlayer.
std::string FinishRequest(const Text& battleId, int32_t status, MapRef<std::string, int64_t> tk = nullptr) {
  FinishBattleRequest request;
  request.BattleID = battleId;
  request.Status = status;
  request.Tk = std::move(tk);
  return engine::ToJson(request);
}

// A fresh account past the tutorial battle, logged in with the client's saves.
ServerSession NewPlayer(ServerHarness& world, std::string_view device) {
  // The login fills player, and the battle command is sent under that session, so the login has to
  // come first. The checks are EXPECT because gtest's ASSERT needs a function returning void;
  // after a failure the caller still gets the session as far as it was filled.
  ServerSession player;
  EXPECT_TRUE(LogsInWithClientSaves(world, device, &player));
  EXPECT_TRUE(SucceedsWithClientSaves(world, player, "RequestFinishBattle",
                                      FinishRequest(std::string(consts::TutorialBattleId), 1)));
  return player;
}

TEST(CrashSafetyTest, FirstLoginOfANewDeviceMakesTheAccountAndItsDeviceEntryTogether) {
  struct Start {
    const char* name;
    // An empty lambda and nullptr are different cases: with the lambda a server still runs once
    // and leaves a saved store file, with nullptr there is no file and its making is part of what
    // is killed.
    std::function<void(ServerHarness&)> prepare;
  };
  const Start starts[] = {
      {"on a store the game has opened before, without accounts", [](ServerHarness&) {}},
      {"on the device's first start, without a store file", nullptr},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    CrashCase c;
    c.device = "crash-new-device";
    c.prepare = start.prepare;
    // The lambdas hold c by reference, which is enough because RunCrashCase runs them before this
    // round of the loop ends.
    c.act = [&](ServerHarness& world) { return LogsInWithClientSaves(world, c.device); };
    RunCrashCase(c);
  }
}

TEST(CrashSafetyTest, FirstLoginOfANewDayRunsTheDailyResetWhollyOrNotAtAll) {
  CrashCase c;
  c.device = "crash-next-day";
  c.prepare = [&](ServerHarness& world) { NewPlayer(world, c.device); };
  // Moved in the child and not in prepare, so the "before" file is still one of the account's
  // first day and the login in act is the first to meet the new day.
  c.beforeAct = [](ServerHarness& world) { world.clock.Advance(engine::TimeSpan::FromDays(1)); };
  c.act = [&](ServerHarness& world) { return LogsInWithClientSaves(world, c.device); };
  RunCrashCase(c);
}

TEST(CrashSafetyTest, WonBattleFinishPaysItsRewardWhollyOrNotAtAll) {
  CrashCase c;
  c.device = "crash-battle";
  // Set by prepare in the test process and read by act in the children, which start with a copy of
  // its memory. Both must outlive RunCrashCase, as the lambdas refer to them.
  ServerSession player;
  std::string battleId;
  c.prepare = [&](ServerHarness& world) {
    player = NewPlayer(world, c.device);
    // Sent without the client's saves: the full save that closes the "before" file stores the open
    // battle, so each child finds it by battleId.
    const std::string answer = world.SendAs(player, "RequestStartBattle");
    ASSERT_EQ(ServerHarness::ErrorCode(answer), 0) << answer;
    const auto started = ServerHarness::Parse<StartBattleResponse>(answer);
    ASSERT_TRUE(started.Battle && started.Battle->ID);
    battleId = *started.Battle->ID;
  };
  c.act = [&](ServerHarness& world) {
    // Made anew at each call, since FinishRequest moves the map reference into its request. The
    // entries are a total of 25 and two names joined with suffixes, one zombie killed and one
    // seen.
    auto tk = NewMap<std::string, int64_t>();
    tk->insert_or_assign(std::string(consts::KillCountKey), 25);
    tk->insert_or_assign("ZomThuong" + std::string(consts::ZombieKilledSuffix), 1);
    tk->insert_or_assign("ZomNhanh" + std::string(consts::ZombieSeenSuffix), 1);
    return SucceedsWithClientSaves(world, player, "RequestFinishBattle", FinishRequest(battleId, 1, tk));
  };
  RunCrashCase(c);
}

// The first merchant slot that holds a card.
std::string FirstMerchantCard(int64_t gid) {
  // With the slots empty, empty, card the index stops at 2. Without a merchant row or list it
  // stays 0, and with every slot empty it ends at the list's size, which is no slot.
  const auto merchant = MerchantUI::Get(gid);
  int32_t index = 0;
  if (merchant && merchant->items)
    while (static_cast<size_t>(index) < merchant->items->size() && !(*merchant->items)[static_cast<size_t>(index)])
      ++index;
  boost::json::object request;
  request["index"] = index;
  return boost::json::serialize(request);
}

TEST(CrashSafetyTest, PurchaseTakesThePriceAndGivesTheGoodsTogether) {
  struct Purchase {
    const char* device;
    const char* command;
    // Takes the gid because the merchant's request depends on rows that exist once the player is
    // made; the gem offer's text is fixed and ignores it.
    std::function<std::string(int64_t gid)> request;
  };
  const Purchase purchases[] = {
      {"crash-gem-offer", "RequestBuyOrderByGem", [](int64_t) { return R"({"packageName":"gold_1"})"; }},
      {"crash-merchant", "RequestPurchaseMerchantItem", FirstMerchantCard},
  };
  for (const Purchase& purchase : purchases) {
    SCOPED_TRACE(purchase.command);
    CrashCase c;
    c.device = purchase.device;
    ServerSession player;
    std::string request;
    // Gems and lamp tickets enough for any price.
    c.prepare = [&](ServerHarness& world) {
      player = NewPlayer(world, c.device);
      // These change the tables in memory; the full save after prepare carries them into the
      // "before" file, so every child starts able to pay.
      GamerUI::AddGem(player.gid, 5000);
      MaterialUI::AddMaterial(player.gid, consts::LampTicketName, 100);
      // Built here, while the server holding the merchant's row runs in this process. The children
      // reuse the finished text, so all of them ask for the same slot.
      request = purchase.request(player.gid);
    };
    c.act = [&](ServerHarness& world) { return SucceedsWithClientSaves(world, player, purchase.command, request); };
    RunCrashCase(c);
  }
}

TEST(CrashSafetyTest, FullSaveAtPauseWritesEveryUnsavedChangeTogether) {
  CrashCase c;
  c.device = "crash-pause";
  ServerSession player;
  c.prepare = [&](ServerHarness& world) { player = NewPlayer(world, c.device); };
  // Changed in memory through the table classes, not yet saved.
  c.beforeAct = [&](ServerHarness&) {
    // Done in beforeAct because changes made in prepare would already be in the "before" file.
    // Gold and lamp tickets go through different table classes, so a save cut in two would show
    // one without the other.
    GamerUI::AddGold(player.gid, 777);
    GamerUI::AddGem(player.gid, 33);
    MaterialUI::AddMaterial(player.gid, consts::LampTicketName, 4);
  };
  c.act = [&](ServerHarness& world) {
    // Pausing saves every table within this call, so the next line already reads that save's
    // outcome; an empty error text means it was stored.
    world.runtime.SetPaused(true);
    return world.database()->lastSaveError().empty();
  };
  RunCrashCase(c);
}

}  // namespace
