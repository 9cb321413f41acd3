// engine::DateTime and engine::TimeSpan: UTC instants and durations counted
// in ticks of 100 ns, like the .NET types of the same names.
//
// DateTime holds the ticks since 0001-01-01T00:00:00 UTC, from MinValue
// (0001-01-01T00:00:00.0000000Z, tick 0) to MaxValue
// (9999-12-31T23:59:59.9999999Z, tick 3155378975999999999). All calendar
// work is proleptic Gregorian arithmetic on the tick count: there are no
// time zones, no local time and no C locale anywhere.
//
// Text form (ToIso, and the JSON form): "2024-02-29T13:05:09.1234567Z",
// always seven fraction digits. Parse reads that form back to the same tick;
// it also takes 0 to 7 fraction digits and a "Z" or a "+hh:mm"/"-hh:mm"
// offset (converted to UTC), and throws std::invalid_argument for anything
// else, including a valid text whose instant falls outside the range.
//
// Out-of-range results (a field outside its range, arithmetic past
// MinValue/MaxValue) throw std::out_of_range.
//
// The functions that take a double (DateTime::AddMilliseconds ... AddDays and
// TimeSpan::FromMilliseconds ... FromDays) round the amount to the nearest
// whole millisecond, halves away from zero, as .NET Framework does; AddTicks,
// Add(TimeSpan) and TimeSpan::FromTicks are exact.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() noexcept = default;
  constexpr explicit TimeSpan(std::int64_t ticks) noexcept : ticks_(ticks) {}
  // Whole parts; throws std::out_of_range when the total does not fit.
  TimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
           std::int64_t milliseconds = 0);

  static constexpr TimeSpan FromTicks(std::int64_t ticks) noexcept { return TimeSpan(ticks); }
  // Rounded to the nearest millisecond; throws std::out_of_range past the range (or for NaN).
  static TimeSpan FromMilliseconds(double ms);
  static TimeSpan FromSeconds(double s);
  static TimeSpan FromMinutes(double m);
  static TimeSpan FromHours(double h);
  static TimeSpan FromDays(double d);

  constexpr std::int64_t Ticks() const noexcept { return ticks_; }
  // Components, truncated toward zero (all negative for a negative span).
  constexpr std::int64_t Days() const noexcept { return ticks_ / TicksPerDay; }
  constexpr int Hours() const noexcept { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const noexcept { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const noexcept { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const noexcept { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

  constexpr double TotalDays() const noexcept { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const noexcept { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const noexcept { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const noexcept { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const noexcept {
    return static_cast<double>(ticks_) / TicksPerMillisecond;
  }

  // Arithmetic throws std::out_of_range on overflow.
  TimeSpan operator+(TimeSpan o) const;
  TimeSpan operator-(TimeSpan o) const;
  TimeSpan operator-() const;
  TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
  TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }

  friend constexpr auto operator<=>(TimeSpan, TimeSpan) noexcept = default;

 private:
  std::int64_t ticks_ = 0;
};

enum class DayOfWeek : std::int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr std::int64_t MinTicks = 0;
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  // Ticks of 1970-01-01T00:00:00Z, the epoch of std::chrono::system_clock.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  static const DateTime MinValue;
  static const DateTime MaxValue;
  static const DateTime UnixEpoch;

  // MinValue.
  constexpr DateTime() noexcept = default;
  // Throws std::out_of_range outside [MinTicks, MaxTicks].
  explicit DateTime(std::int64_t ticks);
  // Calendar fields (month 1-12, day 1-31 as the month allows, hour 0-23,
  // minute and second 0-59) plus the ticks below one second (0-9999999).
  // Throws std::out_of_range for a field outside its range.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           std::int64_t fractionTicks = 0);

  static DateTime UtcNow();
  // Truncated to whole ticks (toward the past).
  static DateTime FromTimePoint(std::chrono::system_clock::time_point tp);
  // Throws std::out_of_range when the instant lies outside what the clock's
  // time_point can hold (about 1678-2262 with nanosecond clocks).
  std::chrono::system_clock::time_point ToTimePoint() const;

  constexpr std::int64_t Ticks() const noexcept { return ticks_; }
  DateTime Date() const noexcept;         // midnight of the same UTC day
  TimeSpan TimeOfDay() const noexcept;    // time since that midnight
  int Year() const noexcept;
  int Month() const noexcept;             // 1-12
  int Day() const noexcept;               // 1-31
  int Hour() const noexcept;
  int Minute() const noexcept;
  int Second() const noexcept;
  int Millisecond() const noexcept;
  int DayOfYear() const noexcept;         // 1-366
  engine::DayOfWeek DayOfWeek() const noexcept;

  static bool IsLeapYear(int year) noexcept;
  static int DaysInMonth(int year, int month);  // throws std::out_of_range for a bad month

  DateTime AddTicks(std::int64_t ticks) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddMilliseconds(double ms) const;
  DateTime AddSeconds(double s) const;
  DateTime AddMinutes(double m) const;
  DateTime AddHours(double h) const;
  DateTime AddDays(double d) const;
  // Calendar months and years; the day is clamped to the target month's length.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  friend TimeSpan operator-(DateTime a, DateTime b) noexcept { return TimeSpan(a.ticks_ - b.ticks_); }
  friend DateTime operator+(DateTime t, TimeSpan s) { return t.Add(s); }
  friend DateTime operator-(DateTime t, TimeSpan s) { return t.AddTicks(-s.Ticks()); }
  DateTime& operator+=(TimeSpan s) { return *this = Add(s); }
  DateTime& operator-=(TimeSpan s) { return *this = *this - s; }
  friend constexpr auto operator<=>(DateTime, DateTime) noexcept = default;

  static constexpr std::size_t IsoLength = 28;  // "yyyy-MM-ddTHH:mm:ss.fffffffZ"
  std::string ToIso() const;
  // Writes exactly IsoLength characters (no terminator) to out.
  void FormatIso(char* out) const noexcept;
  // Throws std::invalid_argument for text not in the accepted form or out of range.
  static DateTime Parse(std::string_view text);
  static std::optional<DateTime> TryParse(std::string_view text) noexcept;

 private:
  struct Unchecked {};
  constexpr DateTime(std::int64_t ticks, Unchecked) noexcept : ticks_(ticks) {}

  std::int64_t ticks_ = 0;
};

inline constexpr DateTime DateTime::MinValue{DateTime::MinTicks, Unchecked{}};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, Unchecked{}};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, Unchecked{}};

}  // namespace engine
