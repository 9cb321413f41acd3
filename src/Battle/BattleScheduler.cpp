/*
 * Turns a wait and an action into a coroutine that runs on the owner component, and cancels it
 * through the same owner.
 */
#include "Battle/BattleScheduler.h"

namespace {

// The action is a by-value parameter, so the coroutine frame keeps it alive through the wait.
engine::Routine Delayed(BattleClock clock, double seconds, std::function<void()> action) {
  co_await BattleScheduler::Wait(clock, seconds);
  action();
}

engine::Routine Framed(int frames, std::function<void()> action) {
  // Counts of 0 or below still wait one frame; 3 waits three.
  for (int i = 0; i < (frames < 1 ? 1 : frames); ++i) co_await engine::NextFrame{};
  action();
}

}  // namespace

engine::RoutineHandle BattleScheduler::After(engine::Component& owner, BattleClock clock, double seconds,
                                             std::function<void()> action) {
  return owner.StartCoroutine(Delayed(clock, seconds, std::move(action)));
}

engine::RoutineHandle BattleScheduler::AfterFrames(engine::Component& owner, int frames,
                                                   std::function<void()> action) {
  return owner.StartCoroutine(Framed(frames, std::move(action)));
}

void BattleScheduler::Cancel(engine::Component& owner, const engine::RoutineHandle& handle) {
  owner.StopCoroutine(handle);
}
