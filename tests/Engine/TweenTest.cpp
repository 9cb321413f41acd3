/*
 * Drives tweens through a live Runtime, a few 0.02 s frames at a time, and compares object state
 * and callback counts with frame numbers worked out by hand. Each runtime-driven check builds its
 * Runtime first and then reaches objects, tweens and the clock through static calls. Callbacks
 * write into locals captured by reference, which the checks read between runs. The curve for
 * punches is also sampled directly, without a runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "Engine/Tween/Tween.h"

namespace {

using namespace engine;

TEST(TweenTest, ScaledAndUnscaledTweensAtTimeScaleZeroAndOne) {
  struct Case {
    float scale;
    bool unscaled;
    float delay;
    // With the 0.04 s delay two frames pass before any motion, so after 3 frames one has counted:
    // 10 * 0.02 / 0.1 = 2, and the end comes at 0.14 s, frame 7. At scale 0.5 a frame is worth
    // 0.01 s, which gives 3 and frame 10.
    float xAfter3;   // frames of 0.02 s
    int completeAt;  // frame; -1: not within 20 frames
  } cases[] = {
      {1.f, false, 0.f, 6.f, 5},    // made between frames: advances from frame 1 (linear, 0.1 s to x = 10)
      {0.f, false, 0.f, 0.f, -1},   // game time stands
      {0.f, true, 0.f, 6.f, 5},     // unscaled runs
      {1.f, true, 0.f, 6.f, 5},
      {1.f, false, 0.04f, 2.f, 7},  // the delay first
      {0.5f, false, 0.f, 3.f, 10},
  };
  for (const auto& c : cases) {
    Runtime runtime;
    Time::SetTimeScale(c.scale);
    auto* go = GameObject::Create("icon");
    int completed = 0, completeFrame = -1;
    TweenHandle h = Tween::Move(go->transform(), {10, 0, 0}, 0.1f).Ease(Ease::Linear).Delay(c.delay);
    if (c.unscaled) h.Unscaled();
    h.OnComplete([&] {
      ++completed;
      completeFrame = static_cast<int>(Time::frameCount());
    });
    runtime.RunFrames(3, 0.02);
    EXPECT_NEAR(go->transform().position().x, c.xAfter3, 1e-4f) << "scale " << c.scale << " unscaled " << c.unscaled;
    // Makes 20 frames in all, the span meant by -1. The latest expected end is frame 10, so a
    // callback that fired again would still be counted.
    runtime.RunFrames(17, 0.02);
    EXPECT_EQ(completeFrame, c.completeAt) << "scale " << c.scale << " unscaled " << c.unscaled;
    EXPECT_EQ(completed, c.completeAt < 0 ? 0 : 1) << "on-complete exactly once";
    if (c.completeAt >= 0) {
      EXPECT_EQ(go->transform().position().x, 10.f) << "ends exactly on the target";
    }
  }
}

TEST(TweenTest, KillAndTargetDeathEndQuietly) {
  Runtime runtime;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* c = GameObject::Create("c");
  int completions = 0;
  auto done = [&] { ++completions; };
  TweenHandle killed = Tween::Scale(a->transform(), 2.f, 0.1f).OnComplete(done);
  Tween::Move(b->transform(), {5, 0, 0}, 0.1f).OnComplete(done);
  Tween::PunchScale(b->transform(), 0.5f, 0.1f).OnComplete(done);
  float value = 0;
  // A float tween has no transform to follow; SetTarget ties it to c, so that destroying c ends
  // it.
  TweenHandle linked = Tween::Float(0, 1, 0.1f, [&](float v) { value = v; }).SetTarget(*c).OnComplete(done);
  runtime.RunFrames(3, 0.02);
  killed.Kill();
  EXPECT_FALSE(killed.isActive());
  // Counts the move and the punch on b; the tweens tied to a and c are not included.
  EXPECT_EQ(Tween::KillTarget(*b), 2);
  const float valueBefore = value;
  // The float tween's object is destroyed mid-tween: the tween must never
  // touch it again (the object is freed at the end of this frame).
  GameObject::Destroy(c);
  // 0.2 s is twice the tweens' length: one that survived would complete here and raise the count.
  runtime.RunFrames(10, 0.02);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(value, valueBefore);
  EXPECT_FALSE(linked.isActive());
  EXPECT_EQ(Tween::activeCount(), 0);

  // A moving object destroyed mid-tween, and then the tween's handle used.
  auto* d = GameObject::Create("d");
  TweenHandle moving = Tween::Move(d->transform(), {1, 1, 0}, 0.5f).OnComplete(done);
  runtime.RunFrames(2, 0.02);
  GameObject::Destroy(d);
  runtime.RunFrames(30, 0.02);
  EXPECT_FALSE(moving.isActive());
  // The handle outlives both its tween and the object; killing through it must change nothing and
  // must not report a completion.
  moving.Kill();
  EXPECT_EQ(completions, 0);
}

TEST(TweenTest, OnCompleteRunsOnceEvenWhenItStartsTweens) {
  Runtime runtime;
  auto* go = GameObject::Create("x");
  std::vector<std::string> log;
  Tween::Scale(go->transform(), 2.f, 0.04f).OnComplete([&] {
    log.push_back("first done at " + std::to_string(Time::frameCount()));
    // Zero length, yet it is expected to finish in frame 3, not within the frame 2 update that
    // started it.
    Tween::Scale(go->transform(), 1.f, 0.f).OnComplete([&] {
      log.push_back("second done at " + std::to_string(Time::frameCount()));
    });
  });
  runtime.RunFrames(6, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"first done at 2", "second done at 3"}));
  EXPECT_EQ(go->transform().localScale.x, 1.f);
}

TEST(TweenTest, PunchesReturnWhereTheyStarted) {
  struct Case {
    int vibrato;
    float elasticity;
    float minimum;  // lowest value of the curve: 0 without elasticity
  } cases[] = {{0, 0.f, 0.f}, {10, 0.f, 0.f}, {10, 1.f, -0.95f}, {3, 0.5f, -0.43f}};
  for (const auto& c : cases) {
    // Seeded the wrong way round so that the first sample, 0, replaces both.
    float lowest = 1, highest = -1;
    for (int i = 0; i <= 1000; ++i) {
      const float v = PunchCurve(static_cast<float>(i) / 1000.f, c.vibrato, c.elasticity);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    EXPECT_EQ(PunchCurve(0.f, c.vibrato, c.elasticity), 0.f);
    EXPECT_EQ(PunchCurve(1.f, c.vibrato, c.elasticity), 0.f);
    EXPECT_NEAR(highest, 1.f, 1e-3f) << "vibrato " << c.vibrato;
    EXPECT_NEAR(lowest, c.minimum, 0.02f) << "vibrato " << c.vibrato << " elasticity " << c.elasticity;
  }
  Runtime runtime;
  auto* go = GameObject::Create("weapon");
  go->transform().localPosition = {1, 2, 0};
  Tween::PunchMove(go->transform(), {3.25f, 0, 0}, 0.1f, 0, 0.f);
  runtime.RunFrames(2, 0.02);  // near the top of the single swing
  EXPECT_GT(go->transform().position().x, 3.f);
  // Six frames are 0.12 s, past the 0.1 s length, so the position must be back exactly, with no
  // rounding left over.
  runtime.RunFrames(4, 0.02);
  EXPECT_EQ(go->transform().position(), glm::vec3(1, 2, 0));
}

}  // namespace
