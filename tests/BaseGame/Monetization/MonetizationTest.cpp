// The ads and analytics stand-ins: events go to the sink only while the
// service is ready; an ad plays for its time on real time with the audio
// muted and ends with its outcome; interstitials keep their interval.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseGame/Monetization/AnalyticsManager.h"
#include "BaseGame/Monetization/PelkoAdsManager.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

TEST(AnalyticsManagerTest, EventsReachTheSinkWhileReady) {
  std::vector<std::string> got;
  // SetSink hands back the sink it replaces. The new one captures got by reference, so the old
  // sink must be back in place before got goes out of scope.
  const auto previous = AnalyticsManager::SetSink([&](const AnalyticsEvent& e) { got.push_back(e.Describe()); });
  AnalyticsManager::LogTutorialStep(0, "finish_tutorial_battle");
  AnalyticsManager::LogBattleStart(2, 5, 1200, 80);
  AnalyticsManager::LogBattleWin(2, 5, 1200, 80);
  // The lose event is logged while not ready and must be missing from got, which ends with the
  // win. Readiness is static state, so it is switched on again for whatever runs next.
  AnalyticsManager::SetReady(false);
  AnalyticsManager::LogBattleLose(2, 5, 1200, 80);
  AnalyticsManager::SetReady(true);
  AnalyticsManager::SetSink(previous);
  EXPECT_EQ(got, (std::vector<std::string>{
                     "tutorial_step(step=0, step_name=finish_tutorial_battle)",
                     "battle_start(chapter=2, level=5, battle_point=1200, base_atk=80, chapter_level=2-5)",
                     "battle_win(chapter=2, level=5, battle_point=1200, base_atk=80)",
                 }));

  // The default sink keeps the latest events.
  AnalyticsManager::ClearRecorded();
  engine::ScopedLogCapture quiet;
  // The events are numbered from 0 and there are five more than the store holds, so n=0 to n=4
  // drop out and the oldest one left is n=5.
  for (size_t i = 0; i < AnalyticsManager::kRecordedEvents + 5; ++i)
    AnalyticsManager::LogEvent("tick", {AnalyticsParameter::Int("n", static_cast<int64_t>(i))});
  ASSERT_EQ(AnalyticsManager::Recorded().size(), AnalyticsManager::kRecordedEvents);
  EXPECT_EQ(AnalyticsManager::Recorded().front().parameters[0], AnalyticsParameter::Int("n", 5));
  EXPECT_TRUE(quiet.Contains(engine::LogLevel::Info, "tick(n=5)"));
  AnalyticsManager::ClearRecorded();
}

class PelkoAdsManagerTest : public ::testing::Test {
 protected:
  PelkoAdsManagerTest() {
    // The mute handler is static and this one captures the fixture, so the destructor has to put
    // the previous handler back.
    previousMute = PelkoAdsManager::SetAudioMute([this](bool muted) { mutes.push_back(muted); });
    ads = engine::GameObject::Create("Ads")->AddComponent<PelkoAdsManager>();
    // Short times keep the steps few: 0.5 s to load, 1 s to play, and an interval that no test
    // here waits out.
    ads->adSeconds = 1.f;
    ads->loadSeconds = 0.5f;
    ads->interstitialIntervalSeconds = 30.f;
  }
  ~PelkoAdsManagerTest() override { PelkoAdsManager::SetAudioMute(previousMute); }
  void Seconds(double s) {
    // The small tolerance absorbs rounding: ten additions of 0.1 give slightly less than 1, and
    // without it Seconds(1) would take an eleventh step.
    for (double t = 0; t < s - 1e-9; t += 0.1) runtime.Step(0.1);
  }

  engine::Runtime runtime;
  std::vector<bool> mutes;
  PelkoAdsManager::AudioMute previousMute;
  PelkoAdsManager* ads = nullptr;
  engine::ScopedLogCapture quiet;
};

TEST_F(PelkoAdsManagerTest, ARewardedAdPlaysMutedAndEndsWithItsOutcome) {
  runtime.Step(0.1);
  std::vector<std::string> got;
  EXPECT_FALSE(ads->IsAdReady()) << "still loading";
  // Only 0.1 s of the 0.5 s load has passed. The failure callback must run inside the call, as no
  // step follows before the check.
  ads->ShowRewardedAd([&](const std::string& p) { got.push_back("reward " + p); }, {}, [&] { got.push_back("failed"); },
                      {}, "revive");
  EXPECT_EQ(got, std::vector<std::string>{"failed"}) << "nothing loaded yet: failed at once";
  Seconds(0.6);
  ASSERT_TRUE(ads->IsAdReady());

  const struct {
    PelkoAdsManager::Outcome outcome;
    const char* expected;
  } cases[] = {{PelkoAdsManager::Outcome::Rewarded, "reward revive"},
               {PelkoAdsManager::Outcome::Closed, "closed"},
               {PelkoAdsManager::Outcome::Failed, "failed"},
               {PelkoAdsManager::Outcome::Skipped, "skipped"}};
  for (const auto& c : cases) {
    got.clear();
    mutes.clear();
    // The outcome is set before the ad is shown, and each of the four callbacks records a
    // different text, so a wrong or second callback shows up in got.
    ads->rewardedOutcome = c.outcome;
    ads->ShowRewardedAd([&](const std::string& p) { got.push_back("reward " + p); }, [&] { got.push_back("closed"); },
                        [&] { got.push_back("failed"); }, [&] { got.push_back("skipped"); }, "revive");
    EXPECT_TRUE(ads->showing());
    EXPECT_FALSE(ads->IsAdReady()) << "not while an ad shows";
    // Half of the 1 s ad has passed, so no callback may have run; the next 0.6 s bring the total
    // to 1.1 s and end it.
    Seconds(0.5);
    EXPECT_TRUE(got.empty()) << c.expected;
    Seconds(0.6);
    EXPECT_EQ(got, std::vector<std::string>{c.expected});
    EXPECT_EQ(mutes, (std::vector<bool>{true, false}));
    // Loading takes 0.5 s after an ad; without this wait the next case would fail at once for lack
    // of an ad.
    Seconds(0.6);  // the next one loads
  }
}

TEST_F(PelkoAdsManagerTest, InterstitialsKeepTheirInterval) {
  Seconds(0.6);
  std::vector<std::string> got;
  ads->ShowInterstitial([&](const std::string& p) { got.push_back(p); }, "end");
  EXPECT_TRUE(got.empty());
  Seconds(1.1);
  EXPECT_EQ(got, std::vector<std::string>{"end"});
  // About 1 s is enough to load another ad but far below the 30 s interval, so the next call runs
  // its callback at once and shows nothing. The mute list, still at one pair, confirms that no
  // second ad played.
  Seconds(1);
  ads->ShowInterstitial([&](const std::string& p) { got.push_back(p + " at once"); }, "end");
  EXPECT_EQ(got.back(), "end at once") << "less than the interval after the last";
  EXPECT_FALSE(ads->showing());
  EXPECT_EQ(mutes, (std::vector<bool>{true, false}));
}

}  // namespace
