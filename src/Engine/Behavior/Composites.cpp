/*
 * Runs children in order or side by side and keeps between ticks how far it got, so that a later
 * tick carries on instead of starting over. OnStart has to reset that state on each entry, since
 * OnUpdate never rewinds it. The in-order composites return on Running with next_ still on that
 * child, so children already finished are not run twice.
 */
#include "Engine/Behavior/Composites.h"

#include <utility>

#include "Engine/Rng.h"

namespace engine {

TaskStatus Sequence::OnUpdate() {
  while (next_ < childCount()) {
    const TaskStatus status = child(next_).Execute();
    if (status != TaskStatus::Success) return status;
    ++next_;
  }
  return TaskStatus::Success;
}

TaskStatus Selector::OnUpdate() {
  while (next_ < childCount()) {
    const TaskStatus status = child(next_).Execute();
    if (status != TaskStatus::Failure) return status;
    ++next_;
  }
  return TaskStatus::Failure;
}

void Parallel::OnStart() { results_.assign(childCount(), TaskStatus::Running); }

TaskStatus Parallel::OnUpdate() {
  bool allDone = true;
  for (std::size_t i = 0; i < childCount(); ++i) {
    // Running doubles as "still to run": after Success, Running in one tick, the next tick
    // executes index 1 only.
    if (results_[i] != TaskStatus::Running) continue;
    results_[i] = child(i).Execute();
    if (results_[i] == TaskStatus::Failure) {
      AbortChildren();
      return TaskStatus::Failure;
    }
    if (results_[i] == TaskStatus::Running) allDone = false;
  }
  return allDone ? TaskStatus::Success : TaskStatus::Running;
}

void RandomSelector::OnStart() {
  order_.resize(childCount());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // Fisher-Yates from the back, one draw per place.
  for (std::size_t i = order_.size(); i > 1; --i) {
    // The draw has to be below i to stay among the places not yet settled; three children take two
    // draws, for i = 3 and i = 2.
    const auto j = static_cast<std::size_t>(random().Below(static_cast<uint32_t>(i)));
    std::swap(order_[i - 1], order_[j]);
  }
  next_ = 0;
}

TaskStatus RandomSelector::OnUpdate() {
  while (next_ < order_.size()) {
    const TaskStatus status = child(order_[next_]).Execute();
    if (status != TaskStatus::Failure) return status;
    ++next_;
  }
  return TaskStatus::Failure;
}

}  // namespace engine
