#include "ShareClientServer/TimeUtils.h"

#include <memory>
#include <mutex>
#include <utility>

namespace {

// The clock in place, or null for the system clock. Readers take a
// reference under the lock and call the clock outside it, so a clock may
// itself read TimeUtils.
struct ClockSlot {
  std::mutex mutex;
  std::shared_ptr<const TimeUtils::Clock> clock;
};

ClockSlot& Slot() {
  static ClockSlot slot;
  return slot;
}

}  // namespace

engine::DateTime TimeUtils::UtcNow() {
  std::shared_ptr<const Clock> clock;
  {
    ClockSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    clock = slot.clock;
  }
  const engine::DateTime utc = clock ? (*clock)() : engine::DateTime::UtcNow();
  if constexpr (SERVER_TIME_ZONE_HOURS == 0) {
    return utc;
  } else {
    return utc.Add(engine::TimeSpan(0, SERVER_TIME_ZONE_HOURS, 0, 0));
  }
}

engine::DateTime TimeUtils::UtcToday() { return UtcNow().Date(); }

TimeUtils::Clock TimeUtils::SetClock(Clock clock) {
  std::shared_ptr<const Clock> next;
  if (clock) next = std::make_shared<const Clock>(std::move(clock));
  ClockSlot& slot = Slot();
  std::shared_ptr<const Clock> previous;
  {
    std::lock_guard lock(slot.mutex);
    previous = std::exchange(slot.clock, std::move(next));
  }
  return previous ? *previous : Clock();
}
