/*
 * Runs coroutines on a Runtime with fixed frame lengths and checks in which frame each one
 * resumes, with what result, and when it is dropped. A routine runs at once up to its first real
 * wait, so work done in frame 0 or inside the starting call is part of the expected numbers. Hooks
 * lets a test act from inside a frame's Update or LateUpdate, and logs stamped with
 * Time::frameCount() show the order of the passes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/Task.h"
#include "Engine/Time.h"

namespace {

using namespace engine;

// Runs a callback in its Update and in its LateUpdate.
struct Hooks : Component {
  // Either one may stay empty: calling an empty std::function throws, hence the checks below.
  std::function<void()> update, late;
  void Update() override {
    if (update) update();
  }
  void LateUpdate() override {
    if (late) late();
  }
};

TEST(TaskTest, CancellationTable) {
  constexpr int kNever = -1, kBeforeStart = 0;
  struct Case {
    Clock clock;
    float scale;
    int cancelInFrame;  // kNever, kBeforeStart or the frame whose Update cancels
    int resumeFrame;    // -1: not resumed within 20 frames
    bool result;
    // The defaults fall due in frame 5, as 5 * 0.02 = 0.1. With frames of 1 s and a delay of 0.5,
    // game time reaches 0.33 and then 0.67, so it resumes in frame 2, while real time is past 0.5
    // in frame 1.
    double frame = 0.02;
    double delay = 0.1;
  } cases[] = {
      {Clock::Game, 1.f, kNever, 5, true},   // 0.1 s in frames of 0.02 s
      {Clock::Real, 1.f, kNever, 5, true},
      {Clock::Game, 0.f, kNever, -1, false},  // game time stands
      {Clock::Real, 0.f, kNever, 5, true},    // real time runs
      {Clock::Game, 1.f, 3, 3, false},        // cancelled before due: that frame's routine pass
      {Clock::Real, 0.f, 3, 3, false},
      {Clock::Game, 0.f, 3, 3, false},
      {Clock::Game, 1.f, 5, 5, false},        // cancelled in the frame it falls due: cancelling wins
      {Clock::Game, 1.f, 7, 5, true},         // cancelled after: nothing changes
      {Clock::Real, 1.f, kBeforeStart, 0, false},  // already cancelled: no wait at all
      {Clock::Game, 1.f, kNever, 2, true, 1.0, 0.5},  // frames of 1 s: game time is clamped to 1/3 s a frame
      {Clock::Real, 1.f, kNever, 1, true, 1.0, 0.5},  // real time is not
  };
  for (const auto& c : cases) {
    // A new runtime for each case starts the frame count again, so the expected frames do not
    // depend on the cases before.
    Runtime runtime;
    Time::SetTimeScale(c.scale);
    auto* hooks = GameObject::Create("host")->AddComponent<Hooks>();
    CancellationSource source;
    if (c.cancelInFrame == kBeforeStart) source.Cancel();
    hooks->update = [&] {
      // Frames count from 1 here, so neither kNever (-1) nor kBeforeStart (0) ever matches.
      if (Time::frameCount() == c.cancelInFrame) source.Cancel();
    };
    int resumedAt = -1;
    bool result = false;
    // Everything arrives as a parameter because a coroutine copies its parameters into its own
    // frame, whereas captures stay in the lambda object. The two pointers refer to locals that
    // outlast the run of frames.
    auto wait = [](double seconds, Clock clock, CancellationToken token, int* at, bool* out) -> Routine {
      *out = co_await Delay{seconds, clock, token};
      *at = static_cast<int>(Time::frameCount());
    };
    hooks->StartCoroutine(wait(c.delay, c.clock, source.token(), &resumedAt, &result));
    runtime.RunFrames(20, c.frame);
    EXPECT_EQ(resumedAt, c.resumeFrame) << "clock " << static_cast<int>(c.clock) << " scale " << c.scale
                                        << " cancel in " << c.cancelInFrame;
    EXPECT_EQ(result, c.result) << "clock " << static_cast<int>(c.clock) << " scale " << c.scale << " cancel in "
                                << c.cancelInFrame;
  }
}

Task<int> Immediate(int v) { co_return v * 2; }

// Waits once per count; with 0 frames it never suspends and answers at once, like Immediate.
Task<int> AfterFrames(int frames, int v) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  co_return v;
}

// Only the first await costs a frame. The result is 20 + 1 * 2, given as "22".
Task<std::string> Nested() {
  const int a = co_await AfterFrames(1, 20);
  const int b = co_await Immediate(1);
  co_return std::to_string(a + b);
}

TEST(TaskTest, TasksGiveResultsAtOnceOrOnALaterFrame) {
  Runtime runtime;
  auto* hooks = GameObject::Create("host")->AddComponent<Hooks>();
  std::vector<std::string> log;
  auto body = [](std::vector<std::string>* log) -> Routine {
    const int now = co_await Immediate(21);
    log->push_back("immediate " + std::to_string(now) + " at " + std::to_string(Time::frameCount()));
    const int later = co_await AfterFrames(2, 7);
    log->push_back("later " + std::to_string(later) + " at " + std::to_string(Time::frameCount()));
    const std::string nested = co_await Nested();
    log->push_back("nested " + nested + " at " + std::to_string(Time::frameCount()));
  };
  runtime.Step(0.02);  // frame 1
  hooks->StartCoroutine(body(&log));
  EXPECT_EQ(log, std::vector<std::string>{"immediate 42 at 1"}) << "a task that never waits answers inside the step";
  runtime.RunFrames(6, 0.02);
  // AfterFrames(2, 7) starts in frame 1 and ends in frame 3. Nested starts in that same frame and
  // its single wait ends in frame 4.
  EXPECT_EQ(log, (std::vector<std::string>{"immediate 42 at 1", "later 7 at 3", "nested 22 at 4"}))
      << "the awaiter goes on as soon as its task ends";
  EXPECT_EQ(runtime.pendingRoutines(), 0u);
}

TEST(TaskTest, ATaskStopsWithItsOwnerAndAnOwnerlessOneDoesNot) {
  Runtime runtime;
  auto* owned = GameObject::Create("owned")->AddComponent<Hooks>();
  int ownedSteps = 0, freeSteps = 0;
  // Never returns, so it can end only by being stopped from outside, which destroys its frame.
  auto counting = [](int* steps) -> Task<int> {
    for (;;) {
      ++*steps;
      co_await NextFrame{};
    }
  };
  // Holds counting by reference, so both lambdas have to live as long as the routines they start.
  auto awaiting = [&](int* steps) -> Routine { co_await counting(steps); };
  owned->StartCoroutine(awaiting(&ownedSteps));
  RoutineHandle free = runtime.StartTask(awaiting(&freeSteps));
  runtime.RunFrames(3, 0.02);
  // One step runs inside the starting call and one in each of the 3 frames.
  EXPECT_EQ(ownedSteps, 4);
  EXPECT_EQ(freeSteps, 4);
  GameObject::Destroy(&owned->gameObject());
  runtime.RunFrames(3, 0.02);
  // Destroy takes effect at the end of a frame, so the owned routine gets one more step: 4 + 1 =
  // 5. The free one gets all three: 4 + 3 = 7.
  EXPECT_EQ(ownedSteps, 5) << "it ran in the frame of the destroy, then went with its owner (freed: clean under ASan)";
  EXPECT_EQ(freeSteps, 7) << "an ownerless routine keeps going";
  EXPECT_TRUE(free.running());
  runtime.StopTask(free);
  runtime.RunFrames(2, 0.02);
  EXPECT_EQ(freeSteps, 7);
  EXPECT_EQ(runtime.pendingRoutines(), 0u);

  // A task whose awaiter is stopped from inside the task's own step.
  auto* host = GameObject::Create("host")->AddComponent<Hooks>();
  // This coroutine is still executing when its awaiter is stopped, so its frame has to survive
  // until it returns.
  auto selfStopping = [](Hooks* h) -> Task<int> {
    co_await NextFrame{};
    h->gameObject().SetActive(false);  // stops every routine of the host, this one included
    co_return 1;
  };
  auto outer = [&](Hooks* h) -> Routine { co_await selfStopping(h); };
  host->StartCoroutine(outer(host));
  runtime.RunFrames(3, 0.02);
  EXPECT_EQ(runtime.pendingRoutines(), 0u);
}

TEST(TaskTest, EndOfFrameComesAfterTheLateUpdates) {
  Runtime runtime;
  auto* hooks = GameObject::Create("host")->AddComponent<Hooks>();
  std::vector<std::string> log;
  hooks->late = [&] { log.push_back("late " + std::to_string(Time::frameCount())); };
  auto body = [](std::vector<std::string>* log) -> Routine {
    co_await EndOfFrame{};
    log->push_back("end " + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};  // asked for inside the pass: the next frame's end
    log->push_back("end " + std::to_string(Time::frameCount()));
  };
  hooks->update = [&] {
    // Starting it in Update means that the first EndOfFrame is awaited before frame 1 reaches its
    // end pass.
    if (Time::frameCount() == 1) hooks->StartCoroutine(body(&log));
  };
  runtime.RunFrames(3, 0.02);
  // Frame 3 has no "end" entry because the body is finished after its second wait.
  EXPECT_EQ(log, (std::vector<std::string>{"late 1", "end 1", "late 2", "end 2", "late 3"}));
}

TEST(TaskTest, AsynchronousLoadsCompleteOnALaterFrame) {
  Runtime runtime;
  auto* hooks = GameObject::Create("host")->AddComponent<Hooks>();
  std::optional<std::string> text;
  int64_t at = -1;
  // Captures by reference, so the lambda, text and at must all outlive the load; they do, as the
  // frames run within this test.
  auto body = [&]() -> Routine {
    text = co_await Resources::LoadTextAsync("Localization.csv");
    at = Time::frameCount();
  };
  hooks->StartCoroutine(body());
  EXPECT_EQ(at, -1) << "never inside the call";
  runtime.RunFrames(2, 0.02);
  // The load started before any frame, so the first frame to run is the one that delivers it.
  EXPECT_EQ(at, 1);
  ASSERT_TRUE(text.has_value());
  EXPECT_FALSE(text->empty());
}

}  // namespace
