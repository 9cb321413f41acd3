/*
 * Maps the result of one child to the decorator's own, looping where the child is to run again and
 * leaving on Running so that it can go on in a later tick.
 */
#include "Engine/Behavior/Decorators.h"

namespace engine {

TaskStatus Inverter::OnUpdate() {
  switch (RunChild()) {
    case TaskStatus::Success: return TaskStatus::Failure;
    case TaskStatus::Failure: return TaskStatus::Success;
    case TaskStatus::Running: break;
  }
  return TaskStatus::Running;
}

TaskStatus Repeater::OnUpdate() {
  for (;;) {
    const TaskStatus status = RunChild();
    if (status == TaskStatus::Running) return status;
    if (status == TaskStatus::Failure && endOnFailure) return TaskStatus::Failure;
    ++done_;
    // With count 3 the third finished run ends the loop; a failed run counts too when endOnFailure
    // is off.
    if (count > 0 && done_ >= count) return TaskStatus::Success;
    // Without a child no further round could change anything, so a count of 0 would loop without
    // end.
    if (!child()) return TaskStatus::Failure;
  }
}

TaskStatus ReturnSuccess::OnUpdate() {
  const TaskStatus status = RunChild();
  return status == TaskStatus::Running ? status : TaskStatus::Success;
}

TaskStatus UntilSuccess::OnUpdate() {
  for (;;) {
    const TaskStatus status = RunChild();
    if (status != TaskStatus::Failure) return status;
    if (!child()) return TaskStatus::Failure;
  }
}

TaskStatus Wait::OnUpdate() {
  // With duration 1.5 and scaled frames of 0.5, the ticks see 0, 0.5, 1.0 and 1.5, so the fourth
  // succeeds.
  if (!entered_) elapsed_ += ScaledDeltaTime();
  entered_ = false;
  return elapsed_ >= duration.Get() ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace engine
