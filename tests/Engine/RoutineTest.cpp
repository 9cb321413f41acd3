/*
 * Checks coroutines started on components: when their steps run, how long each kind of wait lasts,
 * and what ends them. StartCoroutine runs a routine up to its first wait, and later steps happen
 * inside Runtime::Step, so the tests step frames by hand and compare frame numbers or logged
 * order. Most frames last 0.02 s, which makes wait lengths easy to count in frames. The handle
 * tells whether a routine is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

using namespace engine;

struct Host : Component {};

// The runtime is declared first because members are built in order, and the object and its host
// are created inside it. Tests that make a local Runtime work on that one instead of this
// fixture's.
class RoutineTest : public ::testing::Test {
 public:
  Runtime runtime;
  GameObject* go = GameObject::Create("host");
  Host* host = go->AddComponent<Host>();
  std::vector<int64_t> resumedAt;  // frame numbers at which steps ran

  void Mark() { resumedAt.push_back(Time::frameCount()); }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNextFrameWaitsOneFrame) {
  // The fixture comes in as a parameter because a coroutine copies its parameters into its own
  // frame, while a lambda's captures stay in the lambda object, which would have to outlive every
  // suspended step.
  auto body = [](RoutineTest* t) -> Routine {
    t->Mark();
    co_await NextFrame{};
    t->Mark();
    co_await NextFrame{};
    t->Mark();
  };
  // Moves the count to 1 first, so a step run inside StartCoroutine is recorded as frame 1.
  runtime.Step(0.02);  // frame 1
  RoutineHandle h = host->StartCoroutine(body(this));
  EXPECT_EQ(resumedAt, (std::vector<int64_t>{1})) << "first step inside StartCoroutine";
  EXPECT_TRUE(h.running());
  runtime.Step(0.02);
  runtime.Step(0.02);
  EXPECT_EQ(resumedAt, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_FALSE(h.running());
  EXPECT_EQ(runtime.pendingRoutines(), 0u);
}

TEST_F(RoutineTest, WaitsForScaledAndRealSecondsAtTimeScaleOneAndZero) {
  struct Case {
    float scale;
    bool realtime;
    int expectedFrame;  // frame at which the wait of 0.1 s ends with 0.02 s frames; -1: never
  } cases[] = {{1.f, false, 5}, {1.f, true, 5}, {0.f, false, -1}, {0.f, true, 5}, {0.5f, false, 10}};
  for (const auto& c : cases) {
    // A new runtime per case starts the frame count at 0 again, which the expected frames rely on.
    Runtime rt;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    Time::SetTimeScale(c.scale);
    int64_t endedAt = -1;
    auto body = [](bool real, int64_t* out) -> Routine {
      if (real)
        co_await WaitForSecondsRealtime{0.1};
      else
        co_await WaitForSeconds{0.1};
      *out = Time::frameCount();
    };
    h->StartCoroutine(body(c.realtime, &endedAt));
    rt.RunFrames(20, 0.02);
    EXPECT_EQ(endedAt, c.expectedFrame) << "scale " << c.scale << " realtime " << c.realtime;
  }
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsAFrame) {
  auto body = [](RoutineTest* t) -> Routine {
    co_await WaitForSeconds{0};
    t->Mark();
  };
  host->StartCoroutine(body(this));
  EXPECT_TRUE(resumedAt.empty());
  runtime.Step(0.02);
  EXPECT_EQ(resumedAt, (std::vector<int64_t>{1}));
}

TEST_F(RoutineTest, WaitUntilWaitWhileAndWaitForAnotherRoutine) {
  bool flag = false;
  std::vector<std::string> order;
  auto inner = [](bool* f, std::vector<std::string>* o) -> Routine {
    co_await WaitUntil{[f] { return *f; }};
    o->push_back("inner done");
  };
  auto outer = [inner](Host* h, bool* f, std::vector<std::string>* o) -> Routine {
    co_await h->StartCoroutine(inner(f, o));
    o->push_back("outer after inner");
    co_await WaitWhile{[f] { return *f; }};
    o->push_back("outer after while");
  };
  host->StartCoroutine(outer(host, &flag, &order));
  runtime.RunFrames(3, 0.02);
  EXPECT_TRUE(order.empty());
  flag = true;
  runtime.Step(0.02);
  // The flag is seen in frame 4, where only the inner routine ends; the outer one goes on a frame
  // later, in frame 5. The flag is still true then, so its WaitWhile holds until the flag is
  // cleared for frame 6.
  EXPECT_EQ(order, (std::vector<std::string>{"inner done"}));
  runtime.Step(0.02);
  EXPECT_EQ(order, (std::vector<std::string>{"inner done", "outer after inner"}));
  flag = false;
  runtime.Step(0.02);
  EXPECT_EQ(order.back(), "outer after while");
}

TEST_F(RoutineTest, AwaitingAFinishedRoutineContinuesAtOnce) {
  auto quick = []() -> Routine { co_return; };
  auto body = [quick](Host* h, RoutineTest* t) -> Routine {
    co_await h->StartCoroutine(quick());
    t->Mark();
  };
  host->StartCoroutine(body(host, this));
  // The quick routine is already over when it is awaited, so the mark falls in frame 0, before any
  // Step.
  EXPECT_EQ(resumedAt, (std::vector<int64_t>{0}));
}

TEST_F(RoutineTest, StopsWhenStoppedDeactivatedOrDestroyed) {
  enum class How { StopOne, StopAll, Deactivate, Destroy };
  for (How how : {How::StopOne, How::StopAll, How::Deactivate, How::Destroy}) {
    Runtime rt;
    auto* obj = GameObject::Create("o");
    auto* h = obj->AddComponent<Host>();
    int steps = 0;
    bool destroyedLocal = false;
    // Lives in the coroutine's frame, so its destructor shows when that frame is freed, even
    // though the endless loop never returns.
    struct Guard {
      bool* flag;
      ~Guard() { *flag = true; }
    };
    auto body = [](int* n, bool* destroyed) -> Routine {
      Guard g{destroyed};
      for (;;) {
        ++*n;
        co_await NextFrame{};
      }
    };
    RoutineHandle handle = h->StartCoroutine(body(&steps, &destroyedLocal));
    rt.Step(0.02);
    EXPECT_EQ(steps, 2);
    switch (how) {
      case How::StopOne: h->StopCoroutine(handle); break;
      case How::StopAll: h->StopAllCoroutines(); break;
      case How::Deactivate: obj->SetActive(false); break;
      case How::Destroy: GameObject::Destroy(obj); break;
    }
    rt.RunFrames(3, 0.02);
    // Two steps have run by the time of the stop: one in StartCoroutine, one in the first frame.
    // Destroy only takes effect at the end of the next frame, so the routine is resumed once more
    // and reaches 3.
    EXPECT_EQ(steps, how == How::Destroy ? 3 : 2) << static_cast<int>(how);
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(destroyedLocal) << "the routine's locals are destroyed when it stops";
  }
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  int after = 0;
  auto body = [](Host* h, int* n) -> Routine {
    h->StopAllCoroutines();
    ++*n;  // still runs: the stop takes effect at the next wait
    co_await NextFrame{};
    ++*n;
  };
  RoutineHandle handle = host->StartCoroutine(body(host, &after));
  runtime.RunFrames(2, 0.02);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(handle.running());
}

TEST_F(RoutineTest, StartOnInactiveObjectDoesNothing) {
  ScopedLogCapture capture;
  go->SetActive(false);
  bool ran = false;
  auto body = [](bool* r) -> Routine {
    *r = true;
    co_return;
  };
  RoutineHandle h = host->StartCoroutine(body(&ran));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
  ScopedLogCapture capture;
  auto body = []() -> Routine {
    // Waiting first makes the throw happen inside Step, which must return normally.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  RoutineHandle h = host->StartCoroutine(body());
  runtime.Step(0.02);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

TEST_F(RoutineTest, RoutinesResumeAfterUpdateAndBeforeLateUpdate) {
  std::vector<std::string> order;
  struct Probe : Component {
    std::vector<std::string>* o;
    explicit Probe(std::vector<std::string>* v) : o(v) {}
    void Update() override { o->push_back("Update"); }
    void LateUpdate() override { o->push_back("LateUpdate"); }
  };
  auto* p = go->AddComponent<Probe>(&order);
  auto body = [](std::vector<std::string>* o) -> Routine {
    co_await NextFrame{};
    o->push_back("routine");
  };
  p->StartCoroutine(body(&order));
  runtime.Step(0.02);
  EXPECT_EQ(order, (std::vector<std::string>{"Update", "routine", "LateUpdate"}));
}

}  // namespace
