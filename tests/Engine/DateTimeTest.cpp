/*
 * Pins down the tick-based DateTime and TimeSpan types with fixed dates whose results are written
 * out as literals. One table drives construction, ISO text, JSON text and the calendar getters
 * from the same row, so a disagreement between any two of them fails. The remaining tests cover
 * which texts parse, how arithmetic rounds and clamps, which inputs throw, and conversion to and
 * from the system clock. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "Engine/DateTime.h"
#include "Engine/Json.h"

namespace {

using engine::DateTime;
using engine::DayOfWeek;
using engine::TimeSpan;

// Ticks are 100 ns steps counted from 0001-01-01. For 2024-02-29T13:05:09.1234567 the date is day
// 738944, giving 638447616000000000 ticks, and the time adds 47109 s * 10'000'000 + 1234567. The
// weekday follows from the same day number: 738944 % 7 is 3, and day 0 is a Monday, so it is a
// Thursday.
TEST(DateTime, CalendarFieldsTicksAndIsoAgree) {
  struct {
    const char* iso;
    int y, mo, d, h, mi, s;
    // Ticks within the second, 0 to 9999999, matching the seven fraction digits of the ISO text.
    std::int64_t fraction;
    std::int64_t ticks;
    DayOfWeek dow;
    int doy;
  } const cases[] = {
      {"0001-01-01T00:00:00.0000000Z", 1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday, 1},
      {"1900-12-31T23:00:00.0000001Z", 1900, 12, 31, 23, 0, 0, 1, 599581404000000001, DayOfWeek::Monday, 365},
      {"1970-01-01T00:00:00.0000000Z", 1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks, DayOfWeek::Thursday, 1},
      {"2000-03-01T00:00:00.0000000Z", 2000, 3, 1, 0, 0, 0, 0, 630874656000000000, DayOfWeek::Wednesday, 61},
      {"2024-02-29T13:05:09.1234567Z", 2024, 2, 29, 13, 5, 9, 1234567, 638448087091234567, DayOfWeek::Thursday, 60},
      {"9999-12-31T23:59:59.9999999Z", 9999, 12, 31, 23, 59, 59, 9999999, DateTime::MaxTicks, DayOfWeek::Friday, 365},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iso);
    const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.fraction);
    EXPECT_EQ(t.Ticks(), c.ticks);
    EXPECT_EQ(t.ToIso(), c.iso);
    EXPECT_EQ(DateTime::Parse(c.iso), t);
    EXPECT_EQ(engine::ToJson(t), std::string("\"") + c.iso + "\"");
    EXPECT_EQ(engine::FromJson<DateTime>(std::string("\"") + c.iso + "\""), t);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.DayOfWeek(), c.dow);
    EXPECT_EQ(t.DayOfYear(), c.doy);
    EXPECT_EQ(t.Date(), DateTime(c.y, c.mo, c.d));
    // Date and time of day must split the tick count without loss, so their sum is the original
    // value.
    EXPECT_EQ(t.TimeOfDay().Ticks(), c.ticks - t.Date().Ticks());
  }
  EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
  EXPECT_EQ(DateTime::MaxValue, DateTime(9999, 12, 31, 23, 59, 59, 9999999));
  // The day number reaches 366 in a leap year. The table above has 365 for 1900, a century year
  // that is not a leap year.
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
}

// A short fraction is padded on the right to seven digits: .5 is 5000000 ticks and .000123 is
// 0001230, or 1230 ticks. An offset is subtracted to reach UTC, so 19:30+07:30 becomes 12:00, and
// 23:00-13:00 on the 28th becomes 12:00 on the 29th.
TEST(DateTime, ParseAcceptsShorterForms) {
  const DateTime noon(2024, 2, 29, 12, 0, 0);
  struct {
    const char* text;
    DateTime expected;
  } const cases[] = {
      {"2024-02-29T12:00:00Z", noon},
      {"2024-02-29T12:00:00.5Z", noon.AddTicks(5'000'000)},
      {"2024-02-29T12:00:00.000123Z", noon.AddTicks(1230)},
      {"2024-02-29T12:00:00+00:00", noon},
      {"2024-02-29T12:00:00.1234567-00:00", noon.AddTicks(1'234'567)},
      {"2024-02-29T19:30:00+07:30", noon},  // offsets are converted to UTC
      {"2024-02-28T23:00:00-13:00", noon},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
}

TEST(DateTime, ParseRejectsJunk) {
  const char* const cases[] = {
      "",
      "2024-02-29",                      // no time
      "2024-02-29T12:00:00",             // no zone
      "2024-02-29 12:00:00Z",            // space for T
      "2024-02-29t12:00:00z",            // lower case
      "2023-02-29T12:00:00Z",            // not a leap year
      "2024-13-01T00:00:00Z",            // month
      "2024-04-31T00:00:00Z",            // day of month
      "2024-01-01T24:00:00Z",            // hour
      "2024-01-01T00:60:00Z",            // minute
      "2024-01-01T00:00:60Z",            // second
      "2024-01-01T00:00:00.Z",           // empty fraction
      "2024-01-01T00:00:00.12345678Z",   // eight fraction digits
      "2024-01-01T00:00:00Z ",           // trailing space
      "2024-01-01T00:00:00+0700",        // offset without colon
      "0000-12-31T00:00:00Z",            // year 0
      "+2024-01-01T00:00:00Z",
      "0001-01-01T00:00:00+00:01",       // before MinValue once converted
      "9999-12-31T23:59:59.9999999-00:01",  // after MaxValue once converted
  };
  for (const char* text : cases) {
    // Parse reports every one of these as invalid_argument, including the last two, which are well
    // formed and leave the range only after their offset is applied. Constructors and arithmetic
    // use out_of_range instead.
    EXPECT_THROW((void)DateTime::Parse(text), std::invalid_argument) << text;
    EXPECT_FALSE(DateTime::TryParse(text).has_value()) << text;
  }
}

TEST(DateTime, ArithmeticAndRounding) {
  const DateTime leap(2024, 2, 28, 12, 0, 0);
  EXPECT_EQ(leap.AddDays(1), DateTime(2024, 2, 29, 12, 0, 0));
  EXPECT_EQ(leap.AddDays(2), DateTime(2024, 3, 1, 12, 0, 0));
  EXPECT_EQ(leap.AddHours(-1.5), DateTime(2024, 2, 28, 10, 30, 0));
  EXPECT_EQ(leap.AddMinutes(90), DateTime(2024, 2, 28, 13, 30, 0));
  // Fractional amounts are rounded to whole milliseconds, halves away from zero.
  EXPECT_EQ(leap.AddSeconds(0.0004), leap);
  // Half a millisecond rounds up to one, which is 10'000 ticks. The next line mirrors it below
  // zero, where -0.5 ms must become -1 ms and not 0.
  EXPECT_EQ(leap.AddSeconds(0.0005) - leap, TimeSpan(TimeSpan::TicksPerMillisecond));
  EXPECT_EQ(leap - leap.AddSeconds(-0.0005), TimeSpan(TimeSpan::TicksPerMillisecond));
  EXPECT_EQ(leap.AddMilliseconds(1.5) - leap, TimeSpan(2 * TimeSpan::TicksPerMillisecond));
  // 1234.5 ms rounds to 1235 ms, hence 12'350'000 ticks.
  EXPECT_EQ(TimeSpan::FromSeconds(1.2345).Ticks(), 12'350'000);
  EXPECT_EQ(leap.AddTicks(1).Ticks(), leap.Ticks() + 1);

  // The day is clamped when the target month is shorter: January 31 plus a month lands on February
  // 29, and February 29 plus a year lands on February 28.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 3, 15).AddMonths(-15), DateTime(2022, 12, 15));

  // The gap is 2 days and 6 hours, as February 29 lies between. Days() and Hours() give the
  // separate parts 2 and 6, while the Total getters express the whole span in one unit, such as 54
  // hours.
  const TimeSpan span = DateTime(2024, 3, 1, 6, 0, 0) - DateTime(2024, 2, 28);
  EXPECT_EQ(span.Days(), 2);
  EXPECT_EQ(span.Hours(), 6);
  EXPECT_DOUBLE_EQ(span.TotalDays(), 2.25);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 54);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 54 * 60);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 54 * 3600);
  EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).Ticks(),
            TimeSpan::TicksPerDay + 2 * TimeSpan::TicksPerHour + 3 * TimeSpan::TicksPerMinute +
                4 * TimeSpan::TicksPerSecond + 5 * TimeSpan::TicksPerMillisecond);
  // Negative spans truncate toward zero: -2.25 days has -2 whole days, not -3.
  EXPECT_EQ((-span).Days(), -2);
  EXPECT_LT(DateTime::MinValue, leap);
  EXPECT_EQ(leap + span - span, leap);
}

TEST(DateTime, OutOfRangeThrows) {
  EXPECT_THROW((void)DateTime::MaxValue.AddTicks(1), std::out_of_range);
  EXPECT_THROW((void)DateTime::MinValue.AddSeconds(-1), std::out_of_range);
  // The amount is far beyond any 64-bit tick count, so the range has to be checked while it is
  // still a double; converting it to an integer first would be undefined behaviour.
  EXPECT_THROW((void)DateTime::MaxValue.AddDays(1e300), std::out_of_range);
  EXPECT_THROW((void)DateTime::MaxValue.AddMonths(1), std::out_of_range);
  EXPECT_THROW((void)DateTime(-1), std::out_of_range);
  EXPECT_THROW((void)DateTime(2023, 2, 29), std::out_of_range);
  // The fraction must stay below one full second; it does not carry into the seconds.
  EXPECT_THROW((void)DateTime(2024, 1, 1, 0, 0, 0, TimeSpan::TicksPerSecond), std::out_of_range);
  EXPECT_THROW((void)TimeSpan::FromDays(1e20), std::out_of_range);
  EXPECT_THROW((void)DateTime::MinValue.ToTimePoint(), std::out_of_range);  // before 1678 for a ns clock
}

TEST(DateTime, SystemClockRoundTrip) {
  const DateTime t(2031, 7, 4, 1, 2, 3, 4567);
  const auto tp = t.ToTimePoint();
  EXPECT_EQ(DateTime::FromTimePoint(tp), t);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(DateTime::UnixEpoch.ToTimePoint().time_since_epoch()).count(), 0);
  // Sub-tick parts are dropped toward the past, also before 1970.
  const auto before = std::chrono::system_clock::time_point(std::chrono::nanoseconds(-150));
  // -150 ns is -1.5 ticks, and rounding down gives -2. Plain integer division would give -1 and
  // move the time forward.
  EXPECT_EQ(DateTime::FromTimePoint(before).Ticks(), DateTime::UnixEpochTicks - 2);
  const DateTime now = DateTime::UtcNow();
  EXPECT_GT(now.Year(), 2020);
}

}  // namespace
