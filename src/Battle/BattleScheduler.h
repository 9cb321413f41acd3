#pragma once
// Delays and routines of the battle on its two clocks.
//
// Game time is the engine's scaled time: it stands while the battle is
// paused (time scale 0) and crawls in the slow motion after a fall or an end
// (0.015). Real time runs whatever the scale; popups, drop flights and the
// steps after a death wait on it. A delay belongs to a component: it is
// cancelled when that component's object is deactivated (a unit going back
// to its pool) or destroyed, or through its handle.
//
//   BattleScheduler::After(unit, BattleClock::Real, 3.0, [&] { unit.Revive(); });
//   co_await BattleScheduler::Wait(BattleClock::Real, 0.3);   // inside a routine

#include <functional>

#include "Engine/GameObject.h"
#include "Engine/Routine.h"

enum class BattleClock : uint8_t { Game, Real };

class BattleScheduler {
 public:
  BattleScheduler() = delete;

  // Runs the action once `seconds` of the clock have passed (never in the
  // frame of the call). Nothing starts on an inactive owner.
  static engine::RoutineHandle After(engine::Component& owner, BattleClock clock, double seconds,
                                     std::function<void()> action);
  // Runs the action `frames` frames later (at least one), whatever the clocks do.
  static engine::RoutineHandle AfterFrames(engine::Component& owner, int frames, std::function<void()> action);
  // Stops a delay or routine of that owner before it runs; nothing when it is over.
  static void Cancel(engine::Component& owner, const engine::RoutineHandle& handle);

  // What a routine awaits to wait on a clock.
  struct ClockWait {
    BattleClock clock;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(engine::Routine::Handle h) const noexcept {
      h.promise().wait = engine::RoutineWait{
          clock == BattleClock::Game ? engine::RoutineWait::Kind::ScaledSeconds : engine::RoutineWait::Kind::RealSeconds,
          seconds, {}, {}};
    }
    void await_resume() const noexcept {}
  };
  static ClockWait Wait(BattleClock clock, double seconds) { return ClockWait{clock, seconds}; }
};
