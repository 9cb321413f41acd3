#pragma once
// The one clock of the game's rules. Client and local server take "now"
// from TimeUtils::UtcNow for every stored time, request time and daily
// reset.
//
// Days begin at 00:00 UTC whatever the device's time zone: engine::DateTime
// is pure UTC arithmetic, and nothing here reads local time.
//
// The clock is injectable: by default it is the system clock
// (engine::DateTime::UtcNow); tests and tools put their own in place for a
// scope:
//
//   TimeUtils::FrozenClock clock(engine::DateTime(2024, 3, 1, 23, 59, 59));
//   ... TimeUtils::UtcNow() answers 2024-03-01T23:59:59Z ...
//   clock.Advance(engine::TimeSpan::FromSeconds(2));   // now the 2nd of March
//
// The clock may be replaced from any thread; a replacement is seen by every
// later call.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "Engine/DateTime.h"

class TimeUtils {
 public:
  TimeUtils() = delete;

  // The server's time-zone offset in hours, added to the clock's UTC time.
  static constexpr int32_t SERVER_TIME_ZONE_HOURS = 0;

  // Answers a UTC instant.
  using Clock = std::function<engine::DateTime()>;

  // The clock's UTC time plus the server offset.
  static engine::DateTime UtcNow();
  // The date of UtcNow (its day at 00:00 UTC): the day of a daily counter.
  static engine::DateTime UtcToday();
  // Whether two instants fall on the same UTC calendar day.
  static bool IsSameUtcDay(engine::DateTime a, engine::DateTime b) { return a.Date() == b.Date(); }

  // Replaces the clock; an empty one restores the system clock. Answers the
  // clock that was in place (empty when it was the system clock).
  static Clock SetClock(Clock clock);

  class ScopedClock;
  class FrozenClock;
};

// Puts a clock in place for its lifetime, then restores the previous one.
class TimeUtils::ScopedClock {
 public:
  explicit ScopedClock(Clock clock) : previous_(TimeUtils::SetClock(std::move(clock))) {}
  ~ScopedClock() { TimeUtils::SetClock(std::move(previous_)); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock previous_;
};

// A clock that stands still at a time until it is set or advanced; in place
// for the object's lifetime. Not for use from several threads at once.
class TimeUtils::FrozenClock {
 public:
  explicit FrozenClock(engine::DateTime now)
      : now_(std::make_shared<engine::DateTime>(now)), scope_([t = now_] { return *t; }) {}

  engine::DateTime Now() const { return *now_; }
  void Set(engine::DateTime now) { *now_ = now; }
  void Advance(engine::TimeSpan by) { *now_ = *now_ + by; }

 private:
  std::shared_ptr<engine::DateTime> now_;
  ScopedClock scope_;
};
