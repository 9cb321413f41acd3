/*
 * Schedules one delayed action per table row, plays 120 frames at 60 Hz under the row's time scale
 * and cancellation, and compares the frame the action ran at with the expected one.
 */
#include <gtest/gtest.h>

#include "Battle/BattleScheduler.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

struct Owner : engine::Component {};

// Half a second is 30 frames at 60 Hz. At scale 0.5 a frame brings 1/120 s of game time, so the
// same delay takes 60.
TEST(BattleSchedulerTest, DelaysRunOnTheirClockUnlessCancelled) {
  struct Case {
    const char* name;
    BattleClock clock;
    float scale;
    double seconds;
    int frames;     // 0: a time delay; else a frame delay
    int cancelAt;   // frame at which it is cancelled (-1 never, -2 the owner is deactivated)
    int expected;   // frame it runs at (60 Hz), -1 never
  } cases[] = {
      {"game time at speed 1", BattleClock::Game, 1.f, 0.5, 0, -1, 30},
      {"game time stands while paused", BattleClock::Game, 0.f, 0.5, 0, -1, -1},
      {"game time crawls in slow motion", BattleClock::Game, 0.5f, 0.5, 0, -1, 60},
      {"real time runs while paused", BattleClock::Real, 0.f, 0.5, 0, -1, 30},
      {"frames count whatever the clocks do", BattleClock::Game, 0.f, 0, 3, -1, 3},
      {"cancelled before it is due", BattleClock::Real, 1.f, 0.5, 0, 10, -1},
      {"cancelled after it ran changes nothing", BattleClock::Real, 1.f, 0.1, 0, 40, 6},
      {"its owner going back to the pool cancels it", BattleClock::Real, 1.f, 0.5, 0, -2, -1},
  };
  for (const Case& c : cases) {
    engine::Runtime runtime;
    engine::GameObject* object = engine::GameObject::Create("owner");
    auto* owner = object->AddComponent<Owner>();
    engine::Time::SetTimeScale(c.scale);
    // The same -1 as in the table's expected column: the action has not run.
    int ranAt = -1;
    auto action = [&] { ranAt = static_cast<int>(engine::Time::frameCount()); };
    const engine::RoutineHandle handle = c.frames > 0 ? BattleScheduler::AfterFrames(*owner, c.frames, action)
                                                      : BattleScheduler::After(*owner, c.clock, c.seconds, action);
    for (int frame = 1; frame <= 120; ++frame) {
      // Cancelling and deactivating come before the step, so they take effect ahead of that
      // frame's work.
      if (frame == c.cancelAt) BattleScheduler::Cancel(*owner, handle);
      if (c.cancelAt == -2 && frame == 10) object->SetActive(false);
      runtime.Step(1.0 / 60);
    }
    EXPECT_EQ(ranAt, c.expected) << c.name;
    // The scale is static state that outlives the runtime, so it goes back to 1 for whatever runs
    // next.
    engine::Time::SetTimeScale(1.f);
  }
}

}  // namespace
