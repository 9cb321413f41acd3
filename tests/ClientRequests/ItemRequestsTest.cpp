// The lamp rubs: one throttle for both kinds on the engine's real-time clock
// (which the device's clock cannot move), the reveal no sooner than the
// interval after the send, the saves at once; what a rub shows for several,
// one or no new items; and the idle reward a claim reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseGame/ClientFixture.h"
#include "BaseGame/Monetization/AnalyticsManager.h"
#include "Engine/Json.h"
#include "Engine/Time.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/TimeUtils.h"

namespace {

class ItemRequestsTest : public ClientFixture {
 protected:
  ItemRequestsTest() {
    LoadConfiguration();
    ClientPopups::Install({
        .showItemList = [this](const ListRef<Ref<ItemData>>& items) {
          shown.push_back("list " + std::to_string(items->size()));
          shownAt.push_back(engine::Time::realtimeSinceStartup());
        },
        .showEquipment = [this](const Ref<ItemData>& worn, const Ref<ItemData>& item, bool flag) {
          shown.push_back("equipment " + item->ID.value_or("") + " beside " + (worn ? *worn->ID : "nothing") +
                          (flag ? " chained" : ""));
          shownAt.push_back(engine::Time::realtimeSinceStartup());
        },
    });
    previousSink = AnalyticsManager::SetSink([this](const AnalyticsEvent& e) { events.push_back(e.Describe()); });
  }
  ~ItemRequestsTest() override { AnalyticsManager::SetSink(previousSink); }

  // The rub's answer: the equipment (a worn weapon in Vk1) and items, of
  // which the first `fresh` are in no slot.
  void AnswerItems(int fresh) {
    UserInfoResponse response;
    response.UInfo = std::make_shared<UserInfo>();
    response.UInfo->GID = 5;
    response.UInfo->Equipment = std::make_shared<EquipmentData>();
    response.UInfo->Equipment->Vk1 = "worn";
    response.UInfo->ListItems = NewList<Ref<ItemData>>();
    for (int i = 0; i <= fresh; ++i) {
      auto item = std::make_shared<ItemData>();
      item->ID = i == fresh ? "worn" : "new-" + std::to_string(i);
      item->Name = std::string(consts::TutorialWeaponName);
      item->Slot = 1;  // a weapon of the first slot, where "worn" is
      response.UInfo->ListItems->push_back(item);
    }
    answer = engine::ToJson(response);
  }

  std::vector<std::string> sent;
  std::string answer;
  std::vector<std::string> shown;
  std::vector<double> shownAt;
  std::vector<std::string> events;
  AnalyticsManager::Sink previousSink;
  ScopedHandler one{"RequestXoaThanDen", [this](const std::string&) {
                      sent.push_back("one");
                      return answer;
                    }};
  ScopedHandler many{"RequestXoaNhieuThanDen", [this](const std::string&) {
                       sent.push_back("many");
                       return answer;
                     }};
};

TEST_F(ItemRequestsTest, RubsShareAThrottleAndAreShownNoSoonerThanItsIntervalAfterTheSend) {
  AnswerItems(1);
  const double start = engine::Time::realtimeSinceStartup();
  // The device's clock moved an hour back: the throttle does not care.
  TimeUtils::FrozenClock clock(TimeUtils::UtcNow() - engine::TimeSpan::FromHours(1));
  layer().RequestXoaThanDen();  // at 0: sent
  EXPECT_EQ(sent.size(), 1u);
  runtime.Step(0.1);  // the answer comes at 0.1
  EXPECT_EQ(saves.size(), 1u) << "the saves at once";
  EXPECT_TRUE(shown.empty()) << "shown 0.55 s after the send";
  runtime.Step(0.2);
  layer().RequestXoaNhieuThanDen();  // at 0.3: dropped, whatever its kind
  EXPECT_EQ(sent.size(), 1u);
  for (int i = 0; i < 5; ++i) runtime.Step(0.05);  // to 0.55
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shownAt[0] - start, 0.55, 0.051);
  EXPECT_EQ(shown[0], "equipment new-0 beside worn");
  EXPECT_EQ(saves.size(), 1u);

  runtime.Step(0.05);  // at 0.6: sent
  layer().RequestXoaNhieuThanDen();
  EXPECT_EQ(sent, (std::vector<std::string>{"one", "many"}));
  runtime.Step(0.7);  // the answer takes 0.7 s: shown at once
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NEAR(shownAt[1] - start, 1.3, 1e-6);
}

TEST_F(ItemRequestsTest, ARubShowsTheListForSeveralItemsTheEquipmentForOneAndNothingForNone) {
  const struct {
    int fresh;
    const char* shown;
    const char* event;
  } cases[] = {
      {3, "list 3", "lamp_draw(items=3)"},
      {1, "equipment new-0 beside worn", "lamp_draw(items=1)"},
      {0, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fresh);
    shown.clear();
    events.clear();
    AnswerItems(c.fresh);
    layer().lastLampRubTime = -1e9;
    layer().RequestXoaNhieuThanDen();
    Frames(40);
    EXPECT_EQ(shown, c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    EXPECT_EQ(events, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
  }
  // A refused rub shows, merges and saves nothing.
  shown.clear();
  saves.clear();
  ExDataBase refusal;
  answer = FakeGameServer::MakeError(refusal, ERROR_CODE::DISPLAY_MESSAGE, "no tickets");
  layer().lastLampRubTime = -1e9;
  layer().RequestXoaThanDen();
  Frames(40);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(saves.empty());
}

TEST_F(ItemRequestsTest, AnIdleRewardClaimReportsTheFirstRewardOfTheAnswer) {
  // The source of a reward does not travel in the player data, so no reward
  // of the answer carries the idle-reward source: the first one is reported.
  UserInfoResponse response;
  response.UInfo = std::make_shared<UserInfo>();
  response.UInfo->Rewards = NewList<Ref<GeneralReward>>();
  for (int64_t gold : {5, 7}) {
    auto reward = std::make_shared<GeneralReward>();
    reward->AddGold(gold);
    response.UInfo->Rewards->push_back(reward);
  }
  std::string text = engine::ToJson(response);
  ScopedHandler claim("RequestClaimAFKReward", [&](const std::string&) { return text; });
  std::vector<std::string> got;
  const auto report = [&](bool ok, const Ref<GeneralReward>& reward) {
    got.push_back(std::string(ok ? "true " : "false ") + (reward ? std::to_string(reward->GetGold()) : "null"));
  };
  layer().RequestClaimAFKReward(std::make_shared<AFKRewardData>(), report);
  Frame();
  response.UInfo->Rewards->clear();
  text = engine::ToJson(response);
  layer().RequestClaimAFKReward(std::make_shared<AFKRewardData>(), report);
  Frame();
  EXPECT_EQ(got, (std::vector<std::string>{"true 5", "true null"}));
}

}  // namespace
