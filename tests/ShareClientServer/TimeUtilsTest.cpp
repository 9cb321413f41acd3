// The rules' clock: UTC whatever the machine's time zone, days that begin
// at 00:00 UTC, and clocks put in place for a scope.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "ShareClientServer/TimeUtils.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Sets TZ for the test and restores it afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

// The local calendar day of an instant, as the C library sees it under TZ.
int LocalDay(DateTime t) {
  const std::time_t secs = static_cast<std::time_t>((t.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
  std::tm local{};
  localtime_r(&secs, &local);
  return local.tm_mday;
}

// POSIX zone texts, so that no time-zone database is needed: "ICT-7" is
// UTC+7 (local midnight at 17:00 UTC), "HST10" is UTC-10 (at 10:00 UTC).
const char* const kZones[] = {"ICT-7", "HST10"};

TEST(TimeUtilsTest, SystemClockIsUtcInEveryZone) {
  for (const char* zone : kZones) {
    ScopedTimeZone tz(zone);
    const DateTime fromC = DateTime::UnixEpoch.AddSeconds(static_cast<double>(std::time(nullptr)));
    const TimeSpan diff = TimeUtils::UtcNow() - fromC;
    EXPECT_LT(diff.Ticks() < 0 ? -diff.Ticks() : diff.Ticks(), 2 * TimeSpan::TicksPerSecond) << zone;
    EXPECT_EQ(TimeUtils::UtcToday().TimeOfDay(), TimeSpan()) << zone;
  }
}

TEST(TimeUtilsTest, DaysBeginAtMidnightUtcWhateverTheZone) {
  struct Case {
    const char* zone;
    DateTime before, after;
    bool sameDay;
    bool straddlesLocalMidnight;  // the fixture's own check of the instants
  } cases[] = {
      {"ICT-7", DateTime(2024, 2, 29, 23, 59, 59, 9'999'999), DateTime(2024, 3, 1, 0, 0, 0), false, false},
      {"HST10", DateTime(2024, 2, 29, 23, 59, 59, 9'999'999), DateTime(2024, 3, 1, 0, 0, 0), false, false},
      {"ICT-7", DateTime(2024, 3, 1, 16, 59, 59), DateTime(2024, 3, 1, 17, 0, 1), true, true},
      {"HST10", DateTime(2024, 3, 1, 9, 59, 59), DateTime(2024, 3, 1, 10, 0, 1), true, true},
      {"HST10", DateTime(2024, 12, 31, 23, 0, 0), DateTime(2025, 1, 1, 1, 0, 0), false, false},
  };
  for (const auto& c : cases) {
    ScopedTimeZone tz(c.zone);
    ASSERT_EQ(LocalDay(c.before) != LocalDay(c.after), c.straddlesLocalMidnight) << c.zone << " " << c.before.ToIso();
    TimeUtils::FrozenClock clock(c.before);
    const DateTime first = TimeUtils::UtcToday();
    EXPECT_EQ(first, c.before.Date());
    clock.Set(c.after);
    const DateTime second = TimeUtils::UtcToday();
    EXPECT_EQ(first == second, c.sameDay) << c.zone << " " << c.before.ToIso() << " / " << c.after.ToIso();
    EXPECT_EQ(TimeUtils::IsSameUtcDay(c.before, c.after), c.sameDay) << c.zone;
  }
}

// The system clock as the rules read it: within a minute of the machine's.
void ExpectSystemClock() {
  const DateTime machine = DateTime::FromTimePoint(std::chrono::system_clock::now());
  const TimeSpan apart = TimeUtils::UtcNow() - machine;
  EXPECT_LT(std::abs(apart.TotalSeconds()), 60.0) << TimeUtils::UtcNow().ToIso() << " vs " << machine.ToIso();
}

TEST(TimeUtilsTest, ClocksAreScopedAndNest) {
  const DateTime a(2030, 1, 1, 12, 0, 0);
  const DateTime b(2031, 6, 15, 8, 30, 0);
  {
    TimeUtils::FrozenClock outer(a);
    EXPECT_EQ(TimeUtils::UtcNow(), a);
    outer.Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(TimeUtils::UtcNow(), a.AddSeconds(90));
    {
      TimeUtils::ScopedClock inner([b] { return b; });
      EXPECT_EQ(TimeUtils::UtcNow(), b);
      // A clock may read the clock it replaced.
      TimeUtils::ScopedClock reader([] { return DateTime(2032, 1, 1); });
      EXPECT_EQ(TimeUtils::UtcNow(), DateTime(2032, 1, 1));
    }
    EXPECT_EQ(TimeUtils::UtcNow(), a.AddSeconds(90));
  }
  // Back to the system clock.
  ExpectSystemClock();

  EXPECT_FALSE(TimeUtils::SetClock([b] { return b; })) << "the system clock reads as empty";
  const TimeUtils::Clock previous = TimeUtils::SetClock({});
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous(), b);
  ExpectSystemClock();
}

}  // namespace
