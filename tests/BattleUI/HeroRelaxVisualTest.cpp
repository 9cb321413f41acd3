// A standing hero swipes now and then: the delays by interval and halving
// from the presentation stream, the swipe when the delay is over and the
// next delay, on the figure's own clock (real time for a preview shown
// while the battle is paused).
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleUI/HeroRelaxVisual.h"
#include "BattleUI/SkeVisual.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Random.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

class HeroRelaxVisualTest : public ::testing::Test {
 protected:
  ~HeroRelaxVisualTest() override { engine::Time::SetTimeScale(1); }
  HeroRelaxVisual* MakeFigure() {
    engine::GameObject* object = engine::GameObject::Create("Hero");
    figure = SkeVisual::Attach(*object, engine::art::Unit("HeroMeoCam"), 1.f);
    return object->AddComponent<HeroRelaxVisual>();
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) runtime.Step(1.0 / 60);
  }

  engine::Runtime runtime;
  SkeVisual* figure = nullptr;
};

TEST_F(HeroRelaxVisualTest, DelaysByIntervalFromThePresentationStream) {
  struct Row {
    float interval;
    bool halve;
    float lo, hi;
  };
  // 12 s (the default) halved: the first swipe after 5 to 7 s; 5 s (the
  // popups') halved: 1.5 to 3.5 s, then every 3 to 7 s.
  for (const Row& row : {Row{12, true, 5, 7}, Row{12, false, 10, 14}, Row{5, true, 1.5f, 3.5f}, Row{5, false, 3, 7}}) {
    SCOPED_TRACE(testing::Message() << row.interval << (row.halve ? " halved" : ""));
    HeroRelaxVisual* relax = MakeFigure();
    relax->relaxInterval = row.interval;
    float least = row.hi, most = row.lo;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      engine::Random::SeedPresentation(seed);
      relax->ScheduleRelax(row.halve);
      const float first = relax->relaxTimer;
      engine::Random::SeedPresentation(seed);
      relax->ScheduleRelax(row.halve);
      ASSERT_FLOAT_EQ(relax->relaxTimer, first) << "the same seed, the same delay";
      least = std::min(least, first);
      most = std::max(most, first);
    }
    EXPECT_GE(least, row.lo);
    EXPECT_LE(most, row.hi);
    EXPECT_LT(least, row.lo + (row.hi - row.lo) * 0.1f) << "the delays spread over the whole range";
    EXPECT_GT(most, row.hi - (row.hi - row.lo) * 0.1f);
  }
}

TEST_F(HeroRelaxVisualTest, TheFigureSwipesWhenTheDelayIsOverOnItsOwnClock) {
  engine::Random::SeedPresentation(3);
  HeroRelaxVisual* relax = MakeFigure();
  EXPECT_EQ(relax->skeleton.get(), figure) << "found on its object when enabled";
  EXPECT_GE(relax->relaxTimer, 5.f) << "the first at half of 12 s, give or take";
  EXPECT_LE(relax->relaxTimer, 7.f);
  relax->relaxInterval = 5;
  relax->relaxTimer = 0.5f;
  // A preview in a paused battle: its figure runs on real time, and so does its delay.
  figure->SetAnimatorUnscaled();
  engine::Time::SetTimeScale(0);
  Seconds(0.4);
  EXPECT_EQ(figure->animator->currentStateName(), "idle");
  Seconds(0.2);
  EXPECT_TRUE(figure->animator->currentStateName().starts_with("attack_")) << figure->animator->currentStateName();
  EXPECT_GE(relax->relaxTimer, 2.5f) << "the next in 5 s, give or take";
  EXPECT_LE(relax->relaxTimer, 7.f);
  // On game time the paused battle holds the delay.
  HeroRelaxVisual* inBattle = MakeFigure();
  inBattle->relaxTimer = 0.5f;
  Seconds(1.0);
  EXPECT_FLOAT_EQ(inBattle->relaxTimer, 0.5f);
  EXPECT_EQ(figure->animator->currentStateName(), "idle");
}

}  // namespace
