/*
 * Checks the tween base class through a probe that records the values it is given. Begin takes or
 * adds a tween on an object and starts it; frames then move its factor by elapsed time over
 * duration, and OnUpdate receives the eased result. At the end a tween disables itself and runs
 * its finish callbacks, which may change the tween and its callback list while they run. A
 * duration of zero has no frames to wait for, so playing such a tween can finish it inside the
 * call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "toolkit/Tweening/TweenerResetOnShow.h"
#include "toolkit/Tweening/UITweener.h"

namespace {

using engine::GameObject;
using engine::Runtime;
using Method = UITweener::Method;
using Style = UITweener::Style;

// A tween of nothing: it records what it is given.
struct Probe : UITweener {
  static constexpr const char* kTypeName = "Probe";
  // Starts outside the range from 0 to 1, so a tween that was never updated cannot pass for one at
  // its start.
  float last = -1.f;
  bool lastFinished = false;
  int samples = 0;
  void OnUpdate(float factor, bool isFinished) override {
    last = factor;
    lastFinished = isFinished;
    ++samples;
  }
};

constexpr double kFrame = 1.0 / 60;

class UITweenerTest : public ::testing::Test {
 protected:
  Runtime runtime;
  GameObject* go = GameObject::Create("panel");

  // Steps frames of dt until the tween has disabled itself; the seconds of
  // frames that took, or -1 within the limit.
  double SecondsUntilFinished(UITweener& tween, double dt, double limit) {
    // Sums the frame lengths handed to the runtime, so it measures real time even when the time
    // scale is 0.
    double t = 0;
    while (t < limit) {
      runtime.Step(dt);
      t += dt;
      if (!tween.enabled()) return t;
    }
    return -1;
  }
};

TEST_F(UITweenerTest, EasingGoldenValues) {
  // The values can be worked out by hand. EaseIn at 0.5 is 1 - sin(45 degrees) = 0.2929, and the
  // steeper form squares it to 0.0858; EaseOut mirrors both, as in 1 - 0.0858 = 0.9142. BounceOut
  // at 0.2 is 1 minus BounceIn at 0.8, which is 1 - 0.94 = 0.06.
  struct Case {
    Method method;
    bool steeper;
    float f;
    float expected;
  } cases[] = {
      {Method::Linear, false, 0.5f, 0.5f},
      {Method::Linear, false, 1.5f, 1.f},  // clamped first
      {Method::Linear, false, -1.f, 0.f},
      {Method::EaseIn, false, 0.5f, 0.2928932f},
      {Method::EaseIn, true, 0.5f, 0.0857864f},
      {Method::EaseOut, false, 0.5f, 0.7071068f},
      {Method::EaseOut, true, 0.5f, 0.9142136f},
      {Method::EaseInOut, false, 0.25f, 0.0908451f},
      {Method::EaseInOut, true, 0.25f, 0.0165056f},
      {Method::EaseInOut, true, 0.5f, 0.5f},
      {Method::BounceIn, false, 0.2f, 0.30274f},  // 7.5685 x 0.04: the first branch's own factor
      {Method::BounceIn, false, 0.5f, 0.7656246f},
      {Method::BounceIn, false, 0.95f, 0.9845312f},
      {Method::BounceOut, false, 0.2f, 0.0600002f},
      {Method::BounceOut, false, 1.f, 1.f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(UITweener::Ease(c.method, c.f, c.steeper), c.expected, 2e-6)
        << static_cast<int>(c.method) << (c.steeper ? " steeper" : "") << " at " << c.f;
}

TEST_F(UITweenerTest, OnceWithDelayRunsOnRealTimeWhileThePauseHolds) {
  engine::Time::SetTimeScale(0.f);
  auto* tween = UITweener::Begin<Probe>(go, 1.f, 0.5f);
  tween->PlayForward();
  const double took = SecondsUntilFinished(*tween, kFrame, 3.0);
  // Half a second of delay and one of movement. The slack of 2.5 frames, about 0.04 s, covers the
  // frames spent on starting and finishing.
  EXPECT_NEAR(took, 1.5, 2.5 * kFrame);
  EXPECT_EQ(tween->last, 1.f);
  EXPECT_TRUE(tween->lastFinished);
  EXPECT_EQ(tween->tweenFactor(), 1.f);

  // On game time the same tween does not move while paused.
  auto* scaled = UITweener::Begin<Probe>(GameObject::Create("scaled"), 1.f);
  // Probe tweens run on real time unless told otherwise, as the tween above shows.
  scaled->ignoreTimeScale = false;
  // 120 frames are 2 s, twice the duration, so a tween that moved at all would be seen.
  runtime.RunFrames(120, kFrame);
  EXPECT_TRUE(scaled->enabled());
  EXPECT_EQ(scaled->tweenFactor(), 0.f);
}

TEST_F(UITweenerTest, RepeatStylesTable) {
  // A factor of exactly 1 is not yet the end; it has to go past. Ping-pong folds the excess back:
  // 1.25 becomes 0.75 in reverse, and after 9 frames -0.25 becomes 0.25 going forward again. A
  // loop just drops the whole turn, so 1.25 becomes 0.25.
  struct Case {
    const char* what;
    Style style;
    int frames;  // of 0.25 s, with duration 1
    float factor;
    UITweener::Direction direction;
    bool enabled;
  } cases[] = {
      {"once lands on 1 and finishes on the next step", Style::Once, 4, 1.f, UITweener::Direction::Forward, true},
      {"once past 1", Style::Once, 5, 1.f, UITweener::Direction::Forward, false},
      {"ping-pong after 1.25 s", Style::PingPong, 5, 0.75f, UITweener::Direction::Reverse, true},
      {"ping-pong back past 0", Style::PingPong, 9, 0.25f, UITweener::Direction::Forward, true},
      {"loop after 1.25 s", Style::Loop, 5, 0.25f, UITweener::Direction::Forward, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime rt;
    auto* tween = UITweener::Begin<Probe>(GameObject::Create("t"), 1.f);
    tween->style = c.style;
    rt.RunFrames(c.frames, 0.25);
    EXPECT_NEAR(tween->tweenFactor(), c.factor, 1e-5);
    EXPECT_EQ(tween->direction(), c.direction);
    EXPECT_EQ(tween->enabled(), c.enabled);
  }
  // A loop turns 1.2 into 0.2.
  Runtime rt;
  auto* loop = UITweener::Begin<Probe>(GameObject::Create("loop"), 1.f);
  loop->style = Style::Loop;
  rt.RunFrames(4, 0.3);
  EXPECT_NEAR(loop->tweenFactor(), 0.2f, 1e-5);
}

TEST_F(UITweenerTest, ZeroDurationJumpsAtOnceInItsDirectionWithoutDividingByZero) {
  auto* tween = UITweener::Begin<Probe>(go, 0.f);
  int finishes = 0;
  // Added after Begin and still in time, because the jump waits for the first step.
  tween->SetOnFinished([&] { ++finishes; });
  runtime.RunFrames(3, kFrame);
  EXPECT_EQ(finishes, 1) << "on the first step, once";
  EXPECT_EQ(tween->last, 1.f);
  EXPECT_FALSE(tween->enabled());

  // Playing it again either way: a finite rate, and the end of that direction.
  tween->PlayReverse();
  // No frame runs between here and the checks, so the jump and its callback happen inside
  // PlayReverse.
  EXPECT_EQ(tween->direction(), UITweener::Direction::Reverse);
  EXPECT_TRUE(std::isfinite(tween->amountPerDelta()));
  // With no duration to divide by, the rate is a fixed 1000, and its sign carries the direction.
  EXPECT_EQ(tween->amountPerDelta(), -1000.f);
  EXPECT_EQ(tween->last, 0.f) << "reversed, it jumps to the start";
  EXPECT_EQ(finishes, 2);
  tween->PlayForward();
  EXPECT_EQ(tween->amountPerDelta(), 1000.f);
  EXPECT_EQ(tween->last, 1.f);
  EXPECT_EQ(finishes, 3);
}

TEST_F(UITweenerTest, ResetToBeginningAndFinish) {
  auto* tween = UITweener::Begin<Probe>(go, 1.f);
  runtime.RunFrames(10, 0.05);
  // The direction has to be turned before the reset, since it decides which end counts as the
  // beginning. The tween stands half-way here, after 10 x 0.05 s.
  tween->PlayReverse();
  tween->ResetToBeginning();
  EXPECT_EQ(tween->last, 1.f) << "backwards starts at 1";
  EXPECT_FALSE(tween->lastFinished);
  tween->PlayForward();
  tween->ResetToBeginning();
  EXPECT_EQ(tween->last, 0.f);

  int finishes = 0;
  tween->SetOnFinished([&] { ++finishes; });
  tween->Finish();
  EXPECT_EQ(tween->last, 1.f);
  EXPECT_TRUE(tween->lastFinished);
  EXPECT_FALSE(tween->enabled());
  EXPECT_EQ(finishes, 0) << "Finish runs no callbacks";

  // Toggle from the end goes back.
  tween->SetTweenFactor(1.f);
  // Finish left the tween disabled; Toggle picks the direction from the factor and enables it
  // again.
  tween->Toggle();
  EXPECT_EQ(tween->direction(), UITweener::Direction::Reverse);
  EXPECT_TRUE(tween->enabled());
}

TEST_F(UITweenerTest, FinishCallbacksOneShotsDuplicatesAndReentry) {
  auto* tween = UITweener::Begin<Probe>(go, 0.1f);
  std::vector<std::string> ran;
  const EventDelegate every([&] { ran.push_back("every"); });
  // The second argument marks a callback that is dropped after its first run.
  const EventDelegate once([&] { ran.push_back("once"); }, true);
  tween->AddOnFinished(every);
  tween->AddOnFinished(every);  // the same callback twice: kept once
  tween->AddOnFinished(once);
  EXPECT_EQ(tween->onFinished.size(), 2u);

  // Rewinds before playing, as the tween stands at its end after a run. The 0.5 s of frames are
  // far more than the 0.1 s it lasts.
  auto replay = [&] {
    tween->ResetToBeginning();
    tween->PlayForward();
    runtime.RunFrames(10, 0.05);
  };
  runtime.RunFrames(10, 0.05);
  replay();
  // The first run gives two entries, and the replay only one because the one-shot has gone.
  EXPECT_EQ(ran, (std::vector<std::string>{"every", "once", "every"}));

  tween->SetOnFinished([&] { ran.push_back("replaced"); });
  EXPECT_EQ(tween->onFinished.size(), 1u);
  ran.clear();
  replay();
  EXPECT_EQ(ran, (std::vector<std::string>{"replaced"}));

  // A callback that starts the tween again, adds one and removes a later one.
  ran.clear();
  // Makes PlayForward finish inside the call, which is how the callback below comes to start the
  // tween from within its own run.
  tween->duration = 0.f;
  const EventDelegate later([&] { ran.push_back("later"); });
  const EventDelegate added([&] { ran.push_back("added"); });
  tween->SetOnFinished([&] {
    ran.push_back("restart");
    EXPECT_EQ(UITweener::current, tween);
    tween->ResetToBeginning();
    tween->PlayForward();  // finishes at once, inside its own callbacks: they do not run again
    tween->AddOnFinished(added);
    tween->RemoveOnFinished(later);
  });
  // Added behind the restarting callback, so it is still waiting to run when that one removes it.
  tween->AddOnFinished(later);
  tween->ResetToBeginning();
  tween->PlayForward();
  // The removed callback does not run any more, and the added one waits for the next finish.
  EXPECT_EQ(ran, (std::vector<std::string>{"restart"}));
  // Points to the tween only while its callbacks run.
  EXPECT_EQ(UITweener::current, nullptr);
  EXPECT_EQ(tween->onFinished.size(), 2u) << "the one added during the run, and the restarting one";
  ran.clear();
  // The callback added during the run comes first in the list and the restarting one second. Left
  // in, that one would start the tween over again.
  tween->onFinished.erase(tween->onFinished.begin() + 1);  // keep only the added one
  tween->PlayForward();
  EXPECT_EQ(ran, (std::vector<std::string>{"added"}));
}

TEST_F(UITweenerTest, NamedCallbacksComeFromTheRegistry) {
  struct Panel : engine::Component {
    std::vector<std::string> calls;
  };
  // Methods are registered by component type and name; a delegate looks its name up for its target
  // and passes its arguments on as a JSON array.
  EventDelegate::Register<Panel>("Close", [](Panel& p, const boost::json::array& args) {
    p.calls.push_back(args.empty() ? "close" : "close " + std::string(args[0].as_string()));
  });
  auto* panel = GameObject::Create("p")->AddComponent<Panel>();
  auto* tween = UITweener::Begin<Probe>(go, 0.f);
  tween->AddOnFinished(EventDelegate(panel, "Close", boost::json::array{"fast"}));
  // A name without a registration makes a delegate that does nothing: Execute reports false
  // instead of failing.
  const EventDelegate unknown(panel, "NoSuchMethod");
  EXPECT_FALSE(unknown.isValid());
  EXPECT_FALSE(unknown.Execute());
  EXPECT_FALSE(EventDelegate(tween, "Close").isValid()) << "offered by panels only";
  // Two delegates built separately are equal when target and method agree, so a callback can be
  // found again without keeping the first delegate.
  EXPECT_EQ(EventDelegate(panel, "Close"), EventDelegate(panel, "Close"));
  runtime.Step(kFrame);
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"close fast"}));

  // A delegate does not keep its target alive, so it has to notice when the target is destroyed.
  const EventDelegate bound(panel, "Close");
  GameObject::Destroy(&panel->gameObject());
  runtime.Step(kFrame);
  EXPECT_FALSE(bound.isValid()) << "its target is gone";
  EXPECT_FALSE(bound.Execute());
}

TEST_F(UITweenerTest, FixedStepTweensAdvanceInTheFixedSteps) {
  engine::Time::SetFixedDeltaTime(0.02);
  auto* tween = UITweener::Begin<Probe>(go, 0.09f);
  tween->useFixedStep = true;
  tween->ignoreTimeScale = false;
  // 9 frames make 0.09 s, as long as the tween lasts, but only 4 x 0.02 = 0.08 s have been spent
  // in fixed steps, so the factor is about 0.89. The tenth frame brings the fifth step, 0.1 s, and
  // the end.
  runtime.RunFrames(9, 0.01);  // four fixed steps
  EXPECT_NEAR(tween->tweenFactor(), 4 * 0.02f / 0.09f, 1e-5);
  runtime.RunFrames(1, 0.01);
  EXPECT_FALSE(tween->enabled());
}

TEST_F(UITweenerTest, BeginReusesATweenOfGroupZeroAndDisableRestartsTheDelay) {
  // Added first, so it is already on the object when Begin looks for a tween to take.
  auto* grouped = go->AddComponent<Probe>();
  grouped->tweenGroup = 2;
  auto* began = UITweener::Begin<Probe>(go, 1.f);
  EXPECT_NE(began, grouped) << "a tween of another group is not taken";
  // The second Begin takes the same tween over and sets its new duration and delay.
  EXPECT_EQ(UITweener::Begin<Probe>(go, 0.5f, 0.25f), began);
  EXPECT_EQ(began->duration, 0.5f);
  EXPECT_EQ(began->delay, 0.25f);

  {
    engine::ScopedLogCapture log;
    EXPECT_EQ(UITweener::Begin<Probe>(nullptr, 1.f), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unable to add Probe to "));
  }

  // Hidden and shown again, the delay counts again on the tween's own clock.
  runtime.RunFrames(30, kFrame);  // 0.25 s delay, then 0.25 s of moving
  EXPECT_NEAR(began->tweenFactor(), 0.5f, 0.05f);
  go->SetActive(false);
  go->SetActive(true);
  // Hiding the object does not rewind the tween: it keeps its factor and only waits again.
  const float before = began->tweenFactor();
  // 10 frames are 0.17 s, still inside the delay of 0.25 s; 10 more make 0.33 s, which is past it.
  runtime.RunFrames(10, kFrame);
  EXPECT_EQ(began->tweenFactor(), before) << "waiting for the delay again";
  runtime.RunFrames(10, kFrame);
  EXPECT_GT(began->tweenFactor(), before);
}

TEST_F(UITweenerTest, ResetOnShowRestartsItsTweensEachTimeItsObjectIsShown) {
  auto* tween = UITweener::Begin<Probe>(go, 0.5f);
  // 40 frames are 0.67 s, enough for the half second the tween lasts; the loop below relies on
  // this as well.
  runtime.RunFrames(40, kFrame);
  ASSERT_FALSE(tween->enabled());
  go->SetActive(false);
  // Added while the object is hidden, so the first SetActive(true) in the loop is the first show
  // it sees.
  auto* reset = go->AddComponent<TweenerResetOnShow>();
  reset->tweens = {tween};
  // The second round shows that the restart happens on later shows too.
  for (int show = 0; show < 2; ++show) {
    go->SetActive(true);
    EXPECT_TRUE(tween->enabled());
    // No frame has run since the object was shown, so the rewind happens within SetActive itself.
    EXPECT_EQ(tween->last, 0.f) << "from its start";
    runtime.RunFrames(40, kFrame);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(tween->last, 1.f);
    go->SetActive(false);
  }
}

}  // namespace
