// The battle operations against the real local server: what the requests
// carry (the counters only with a battle manager, the mode's name, a fresh
// ad identifier, always the world boss's type), the battle's hooks at a
// start answer, the tutorial's analytics event, and what the server's own
// transaction stores where the client saves nothing.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "BaseGame/ClientBattleHooks.h"
#include "BaseGame/ClientFixture.h"
#include "BaseGame/Monetization/AnalyticsManager.h"
#include "Engine/Json.h"
#include "FakeServer/Database/DatabaseTexts.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/BattleOperations.h"

namespace {

class BattleRequestsTest : public ClientFixture {
 protected:
  BattleRequestsTest() {
    LoadConfiguration();
    // The sink is shared by the whole program and this one captures the fixture, so the previous
    // sink is kept and the destructor puts it back.
    previousSink = AnalyticsManager::SetSink([this](const AnalyticsEvent& e) { order.push_back(e.name); });
    layer().LoginDevice("battle-device", {});
    Frame();
    // Drops what the login saved, so a test sees only the saves of its own operations.
    saves.clear();
  }
  ~BattleRequestsTest() override { AnalyticsManager::SetSink(previousSink); }

  // Records the requests of a command on their way to the real handler.
  struct Tap {
    // Takes the command's place for the life of the tap: each request is stored, marked in the
    // fixture's order list, and passed on to the real handler, whose answer is returned unchanged.
    Tap(BattleRequestsTest& t, const char* command, HandlerRegistry::Handler real)
        : scoped(command, [&t, this, real](const std::string& data) {
            requests.push_back(data);
            t.order.push_back("request");
            return real(data);
          }) {}
    // Declared before scoped, so it is destroyed after it: the handler that writes here is gone
    // first. The handler also holds this tap's address, so a tap must stay where it was built.
    std::vector<std::string> requests;
    ScopedHandler scoped;
  };

  // Starts a campaign battle (after the tutorial battle, the first time) and
  // answers its battle.
  Ref<BattleData> StartBattle() {
    // With no progress yet, or a chapter below 1, the tutorial battle is finished first; later
    // calls skip this.
    if (!client().UserInfo->Progress || client().UserInfo->Progress->Chap < 1) {
      layer().RequestFinishBattle(std::string(consts::TutorialBattleId), 1, {});
      Frame();
    }
    Ref<BattleData> started;
    // The hook writes to a local variable, so it is cleared again before the method returns. The
    // battle arrives during Frame; without an answer that opens one, the result stays null.
    ClientBattleHooks::Get().startBattle = [&](const Ref<BattleData>& b) { started = b; };
    layer().RequestStartBattle();
    Frame();
    ClientBattleHooks::Get().startBattle = {};
    return started;
  }

  ClientBattleHooks::Scoped hooks;
  AnalyticsManager::Sink previousSink;
  std::vector<std::string> order;
};

TEST_F(BattleRequestsTest, AStartOpensTheBattleThroughItsHookOrOnlyMergesAndSaves) {
  std::vector<std::string> hooked;
  // Listens on the other start hook, the one without an event. A campaign battle must not come
  // through here, so the list has to stay empty to the end.
  ClientBattleHooks::Get().startBattleNoEvent = [&](const Ref<BattleData>& b) { hooked.push_back("boss " + b->ID.value_or("")); };
  const Ref<BattleData> battle = StartBattle();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->Mod, BattleMod::Normal);
  EXPECT_TRUE(hooked.empty()) << "a campaign battle starts with its event";

  // Without the player manager: merged and saved, no battle.
  const int64_t goldBefore = client().UserInfo->Gamer->Gold;
  // StartBattle has cleared its hook by now, so the finish and the second start run with nothing
  // to open a battle. The saves of the finish are dropped before the second start, leaving only
  // that start's own entries to compare.
  layer().RequestFinishBattle(*battle->ID, 1, {});
  Frame();
  EXPECT_GT(client().UserInfo->Gamer->Gold, goldBefore) << "the win is merged";
  saves.clear();
  layer().RequestStartBattle();
  Frame();
  EXPECT_EQ(saves, (std::vector<std::string>{Describe(UserInfo::BATTLE_PROPS), "BattleUI"}))
      << "merged and saved with no battle to open";
  EXPECT_TRUE(hooked.empty());
}

TEST_F(BattleRequestsTest, FinishesCarryTheCountersOnlyWithABattleManager) {
  const Ref<BattleData> battle = StartBattle();
  ASSERT_NE(battle, nullptr);
  Tap tap(*this, "RequestFinishBossHuntBattle", FakeGameServer::RequestFinishBossHuntBattle);
  // The battle does not exist, which does not matter here: only the request is examined. The tap
  // has it as soon as the call returns, so no Frame is needed first.
  layer().RequestFinishBossHunt("no-such-battle", 2, {});
  ASSERT_EQ(tap.requests.size(), 1u);
  const boost::json::value unset = boost::json::parse(tap.requests[0]);
  // A missing key and an explicit null both count as unset; an empty map would fail.
  EXPECT_TRUE(!unset.as_object().contains("Tk") || unset.at("Tk").is_null()) << "absent, not {}";
  EXPECT_EQ(engine::FromJson<FinishBattleRequest>(tap.requests[0]).Status, 2);

  // From here on there are counters to send, so the next finish must carry them in Tk.
  ClientBattleHooks::Get().battleCounters = [] {
    auto counters = NewMap<std::string, int64_t>();
    (*counters)["kills"] = 17;
    return counters;
  };
  Tap finish(*this, "RequestFinishBattle", FakeGameServer::RequestFinishBattle);
  std::vector<std::string> got;
  layer().RequestFinishBattle(*battle->ID, 1, [&](bool ok, const Ref<BattleData>& b) {
    got.push_back(std::string(ok ? "true " : "false ") + (b ? std::to_string(b->Status) : "null"));
  });
  // at(0) throws if nothing was sent, which fails the test instead of reading past the end.
  const auto request = engine::FromJson<FinishBattleRequest>(finish.requests.at(0));
  ASSERT_TRUE(request.Tk);
  EXPECT_EQ(request.Tk->at("kills"), 17);
  Frame();
  EXPECT_EQ(got, std::vector<std::string>{"true 1"});
}

TEST_F(BattleRequestsTest, RevivesCarryTheModeNameAndAFreshAdIdentifier) {
  Tap gems(*this, "RequestHoiSinhBattle", FakeGameServer::RequestHoiSinhBattle);
  Tap ads(*this, "RequestHoiSinhAds", FakeGameServer::RequestHoiSinhAds);
  layer().RequestHoiSinhBattle("b-1", engine::EnumName(BattleMod::ThoRen), {});
  // The two ad revives have the same arguments, so a difference between their identifiers can come
  // only from the operation making a new one for each call.
  layer().RequestHoiSinhAds("b-1", engine::EnumName(BattleMod::TheGioi), {});
  layer().RequestHoiSinhAds("b-1", engine::EnumName(BattleMod::TheGioi), {});
  EXPECT_EQ(engine::FromJson<FinishBattleRequest>(gems.requests.at(0)).Mod, "ThoRen");
  ASSERT_EQ(ads.requests.size(), 2u);
  const auto first = engine::FromJson<WatchAdsRequest>(ads.requests[0]);
  EXPECT_EQ(first.param1, "b-1");
  EXPECT_EQ(first.param2, "TheGioi");
  // The shape of a random (version 4) UUID in lower case: the third group starts with 4, the
  // fourth with 8, 9, a or b. A missing identifier becomes an empty string and fails the match.
  const std::regex v4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(first.adsId.value_or(""), v4)) << first.adsId.value_or("");
  EXPECT_NE(first.adsId, engine::FromJson<WatchAdsRequest>(ads.requests[1]).adsId);
  Frame();
}

TEST_F(BattleRequestsTest, TheWorldBossStartAlwaysSendsTheWorldBossType) {
  Tap tap(*this, "RequestStartWorldBoss", FakeGameServer::RequestStartWorldBoss);
  // The caller passes only the way to pay; the boss type in the request has to be filled in by the
  // operation.
  layer().RequestStartWorldBoss(std::string(ServerLayer::kCostGem));
  const auto request = engine::FromJson<StartBossHuntRequest>(tap.requests.at(0));
  EXPECT_EQ(request.BossType, consts::BossTypeTheGioi);
  EXPECT_EQ(request.costType, "Gem");
  Frame();
}

TEST_F(BattleRequestsTest, ATutorialFinishLogsItsStepFirstEvenWhenRefused) {
  // The analytics sink and the tap write to the same list, so it shows which came first. Both
  // tutorial finishes give an event and then a request, while the finish of another battle gives a
  // request alone: five entries.
  Tap tap(*this, "RequestFinishBattle", FakeGameServer::RequestFinishBattle);
  layer().RequestFinishBattle(std::string(consts::TutorialBattleId), 1, {});
  Frame();
  layer().RequestFinishBattle(std::string(consts::TutorialBattleId), 1, {});  // already finished: refused
  Frame();
  layer().RequestFinishBattle("another", 1, {});
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"tutorial_step", "request", "tutorial_step", "request", "request"}));
}

TEST_F(BattleRequestsTest, TheExtraRewardsStatusIsStoredByTheServerWithoutAClientSave) {
  const Ref<BattleData> battle = StartBattle();
  ASSERT_NE(battle, nullptr);
  layer().RequestFinishBattle(*battle->ID, 1, {});
  Frame();
  saves.clear();
  std::vector<int32_t> got;
  // A refusal or a missing battle is recorded as -1, so it cannot pass for a status. The finish
  // left the battle at 1, and the extra reward must bring it to 3.
  layer().RequestExtraRewardBattle(*battle->ID, [&](bool ok, const Ref<BattleData>& b) {
    got.push_back(ok && b ? b->Status : -1);
  });
  Frame();
  EXPECT_EQ(got, std::vector<int32_t>{3});
  const std::string kBattleProps = Describe(UserInfo::BATTLE_PROPS);
  EXPECT_EQ(saves, std::vector<std::string>{kBattleProps}) << "the battle list only: no BattleUI";
  // The store holds the battle's new status all the same: the request's own
  // transaction wrote the battle table.
  const boost::json::value table =
      boost::json::parse(store->GetString(ServerTables::EntryName(consts::TableKeyBattleData)));
  // Reads the stored table itself, where rows are keyed by battle ID, not the client's copy in
  // memory.
  const boost::json::value* row = table.as_object().if_contains(*battle->ID);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->at("Status").to_number<int64_t>(), 3);
}

}  // namespace
