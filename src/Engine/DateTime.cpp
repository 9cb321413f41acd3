/*
 * Turns calendar fields, clock time points and ISO text into a single tick count and back. Day
 * arithmetic goes through a pair of conversions between civil dates and day numbers, and the time
 * of day is the remainder within a day. Every path that makes a DateTime checks the range first,
 * then stores the ticks, often through the unchecked constructor. Accessors therefore rely on
 * ticks that are never negative, where plain division and remainder round the right way. Amounts
 * given as double become whole milliseconds before they turn into ticks.
 */
#include "Engine/DateTime.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// Milliseconds in the whole DateTime range, 315,537,897,600,000. A shift this large leaves the
// range from any starting point.
constexpr std::int64_t kMaxMillis = (DateTime::MaxTicks + 1) / TimeSpan::TicksPerMillisecond;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) noexcept {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last: 2024-02-29 is handled in year 2023.
  y -= m <= 2;
  // Subtracting 399 makes the division round down for negative years, which keeps the year within
  // its 400-year cycle between 0 and 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, from 0. March 1 gives 0; February 29 gives (153 * 11 + 2) / 5 +
  // 29 - 1 = 365.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year cycle has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// The inverse of DaysFromCivil, using the same March-based years and 400-year cycles; a change to
// one must be matched in the other.
constexpr Civil CivilFromDays(std::int64_t z) noexcept {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. Day 1460 is the leap day that ends year 3:
  // 1460 - 1 = 1459, and 1459 / 365 = 3, where a plain division would give 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March as 0. Day 365 gives 1827 / 153 = 11, then day 365 - 337 + 1 = 29 and
  // month 11 - 9 = 2, so February 29.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return Civil{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kDaysToUnixEpoch = -DaysFromCivil(1, 1, 1);
// These two checks tie the day arithmetic to the constants in the header: changing one side alone
// stops the build.
static_assert(kDaysToUnixEpoch * kTicksPerDay == DateTime::UnixEpochTicks);
static_assert(DaysFromCivil(10000, 1, 1) + kDaysToUnixEpoch == (DateTime::MaxTicks + 1) / kTicksPerDay);

// Days since 0001-01-01, which is day 0. The fields must already be valid, because nothing is
// checked here.
constexpr std::int64_t DayNumber(int y, int m, int d) noexcept {
  return DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + kDaysToUnixEpoch;
}

Civil CivilOf(std::int64_t ticks) noexcept { return CivilFromDays(ticks / kTicksPerDay - kDaysToUnixEpoch); }

[[noreturn]] void OutOfRange(const char* what) { throw std::out_of_range(std::string("DateTime: ") + what); }

std::int64_t CheckedTicks(std::int64_t ticks, const char* what) {
  if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) OutOfRange(what);
  return ticks;
}

// Rounds value * scale (in milliseconds) to whole milliseconds like .NET Framework.
std::int64_t RoundedMillis(double value, double millisPerUnit, const char* what) {
  // Adding a half with the sign of the value and then truncating rounds halves away from zero: 2.5
  // becomes 3 and -2.5 becomes -3.
  const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
  // The negated form also rejects NaN, for which both comparisons are false. It must come before
  // the cast, since converting a double that does not fit the integer is undefined.
  if (!(millis > -static_cast<double>(kMaxMillis) && millis < static_cast<double>(kMaxMillis))) OutOfRange(what);
  return static_cast<std::int64_t>(millis);
}

void Put2(char* p, int v) noexcept {
  p[0] = static_cast<char>('0' + v / 10);
  p[1] = static_cast<char>('0' + v % 10);
}

}  // namespace

// --- TimeSpan ---

TimeSpan::TimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                   std::int64_t milliseconds) {
  // Sums the parts with overflow checks.
  std::int64_t total = 0;
  // Both the product and the running total are checked, because plain signed overflow is
  // undefined. A throw leaves before ticks_ receives the sum.
  auto add = [&total](std::int64_t count, std::int64_t unit) {
    std::int64_t part = 0;
    if (__builtin_mul_overflow(count, unit, &part) || __builtin_add_overflow(total, part, &total)) {
      throw std::out_of_range("TimeSpan: value out of range");
    }
  };
  add(days, TicksPerDay);
  add(hours, TicksPerHour);
  add(minutes, TicksPerMinute);
  add(seconds, TicksPerSecond);
  add(milliseconds, TicksPerMillisecond);
  ticks_ = total;
}

namespace {
TimeSpan SpanFromMillis(double value, double millisPerUnit) {
  const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
  // The limit is divided by the ticks per millisecond so that the multiplication in the return
  // cannot overflow. For 1.5 seconds, 1500.5 truncates to 1500 ms, or 15,000,000 ticks.
  constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerMillisecond);
  if (!(millis > -kLimit && millis < kLimit)) throw std::out_of_range("TimeSpan: value out of range");
  return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}
}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) { return SpanFromMillis(ms, 1); }
TimeSpan TimeSpan::FromSeconds(double s) { return SpanFromMillis(s, 1000); }
TimeSpan TimeSpan::FromMinutes(double m) { return SpanFromMillis(m, 60'000); }
TimeSpan TimeSpan::FromHours(double h) { return SpanFromMillis(h, 3'600'000); }
TimeSpan TimeSpan::FromDays(double d) { return SpanFromMillis(d, 86'400'000); }

TimeSpan TimeSpan::operator+(TimeSpan o) const {
  std::int64_t r = 0;
  if (__builtin_add_overflow(ticks_, o.ticks_, &r)) throw std::out_of_range("TimeSpan: overflow");
  return TimeSpan(r);
}
TimeSpan TimeSpan::operator-(TimeSpan o) const {
  std::int64_t r = 0;
  if (__builtin_sub_overflow(ticks_, o.ticks_, &r)) throw std::out_of_range("TimeSpan: overflow");
  return TimeSpan(r);
}
TimeSpan TimeSpan::operator-() const {
  // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
  if (ticks_ == std::numeric_limits<std::int64_t>::min()) throw std::out_of_range("TimeSpan: overflow");
  return TimeSpan(-ticks_);
}

// --- DateTime ---

DateTime::DateTime(std::int64_t ticks) : ticks_(CheckedTicks(ticks, "ticks out of range")) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks) {
  if (year < 1 || year > 9999) OutOfRange("year out of range");
  if (month < 1 || month > 12) OutOfRange("month out of range");
  // Needs the year and month checks above, as the length of the month depends on both.
  if (day < 1 || day > DaysInMonth(year, month)) OutOfRange("day out of range");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    OutOfRange("time of day out of range");
  }
  if (fractionTicks < 0 || fractionTicks >= TimeSpan::TicksPerSecond) OutOfRange("fraction out of range");
  // The tick constants are 64-bit, so the products with int fields are too. 0001-01-02 01:00 gives
  // 864,000,000,000 + 36,000,000,000 ticks.
  ticks_ = DayNumber(year, month, day) * kTicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fractionTicks;
}

DateTime DateTime::UtcNow() { return FromTimePoint(std::chrono::system_clock::now()); }

namespace {
using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point tp) {
  // Rounds down, where a duration_cast would round toward zero: 150 ns before 1970 becomes -2
  // ticks, not -1.
  const std::int64_t since = std::chrono::floor<TickDuration>(tp.time_since_epoch()).count();
  std::int64_t ticks = 0;
  if (__builtin_add_overflow(since, UnixEpochTicks, &ticks)) OutOfRange("time point out of range");
  return DateTime(CheckedTicks(ticks, "time point out of range"), Unchecked{});
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
  using Clock = std::chrono::system_clock;
  const TickDuration since(ticks_ - UnixEpochTicks);
  // Both limits are rounded inward to whole ticks, so an instant that passes the check also fits
  // the clock's own unit in the cast below.
  const auto lo = std::chrono::ceil<TickDuration>(Clock::duration::min());
  const auto hi = std::chrono::floor<TickDuration>(Clock::duration::max());
  if (since < lo || since > hi) OutOfRange("instant not representable as a system_clock time point");
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(since));
}

// The remainder is the time since midnight; subtracting it cannot go below tick 0, so no check is
// needed.
DateTime DateTime::Date() const noexcept { return DateTime(ticks_ - ticks_ % kTicksPerDay, Unchecked{}); }
TimeSpan DateTime::TimeOfDay() const noexcept { return TimeSpan(ticks_ % kTicksPerDay); }
int DateTime::Year() const noexcept { return CivilOf(ticks_).year; }
int DateTime::Month() const noexcept { return CivilOf(ticks_).month; }
int DateTime::Day() const noexcept { return CivilOf(ticks_).day; }
int DateTime::Hour() const noexcept { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const noexcept { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const noexcept { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const noexcept {
  return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}
int DateTime::DayOfYear() const noexcept {
  const int y = Year();
  return static_cast<int>(ticks_ / kTicksPerDay - DayNumber(y, 1, 1)) + 1;
}
// Day 0 plus 1 gives 1, Monday in the enum; day 6 gives 7 % 7 = 0, Sunday.
DayOfWeek DateTime::DayOfWeek() const noexcept {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

// 1900 is not a leap year, as 100 divides it and 400 does not; 2000 is one.
bool DateTime::IsLeapYear(int year) noexcept { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) OutOfRange("month out of range");
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  std::int64_t r = 0;
  // The sum may not fit 64 bits at all, so overflow is tested before the calendar range.
  if (__builtin_add_overflow(ticks_, ticks, &r)) OutOfRange("result out of range");
  return DateTime(CheckedTicks(r, "result out of range"), Unchecked{});
}

DateTime DateTime::AddMilliseconds(double ms) const {
  // RoundedMillis keeps the amount below kMaxMillis, so the product with the ticks per millisecond
  // fits. The other double-based methods rely on the same bound.
  return AddTicks(RoundedMillis(ms, 1, "value out of range") * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double s) const {
  return AddTicks(RoundedMillis(s, 1000, "value out of range") * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double m) const {
  return AddTicks(RoundedMillis(m, 60'000, "value out of range") * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddHours(double h) const {
  return AddTicks(RoundedMillis(h, 3'600'000, "value out of range") * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddDays(double d) const {
  return AddTicks(RoundedMillis(d, 86'400'000, "value out of range") * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
  // Wide enough to cross the whole calendar, and small enough that the int sum below cannot
  // overflow.
  if (months < -120000 || months > 120000) OutOfRange("months out of range");
  const Civil c = CivilOf(ticks_);
  // Months counted from year 0. 2024-01-31 plus one month gives 2024 * 12 + 0 + 1 = 24289, which
  // splits into year 2024 and month 2; the day then becomes min(31, 29) = 29.
  const int index = c.year * 12 + (c.month - 1) + months;
  const int y = index / 12;
  const int m = index % 12 + 1;
  // An index below 12 lies before year 1. This also catches negative values, whose remainder would
  // give a bad month, before DaysInMonth sees it.
  if (index < 12 || y > 9999) OutOfRange("result out of range");
  const int d = std::min(c.day, DaysInMonth(y, m));
  return DateTime(DayNumber(y, m, d) * kTicksPerDay + ticks_ % kTicksPerDay, Unchecked{});
}

DateTime DateTime::AddYears(int years) const {
  if (years < -10000 || years > 10000) OutOfRange("years out of range");
  // The bound above matches the one in AddMonths. February 29 plus one year ends on February 28
  // through the clamping there.
  return AddMonths(years * 12);
}

void DateTime::FormatIso(char* out) const noexcept {
  const Civil c = CivilOf(ticks_);
  const std::int64_t tod = ticks_ % kTicksPerDay;
  Put2(out, c.year / 100);
  Put2(out + 2, c.year % 100);
  out[4] = '-';
  Put2(out + 5, c.month);
  out[7] = '-';
  Put2(out + 8, c.day);
  out[10] = 'T';
  Put2(out + 11, static_cast<int>(tod / TimeSpan::TicksPerHour));
  out[13] = ':';
  Put2(out + 14, static_cast<int>(tod / TimeSpan::TicksPerMinute % 60));
  out[16] = ':';
  Put2(out + 17, static_cast<int>(tod / TimeSpan::TicksPerSecond % 60));
  out[19] = '.';
  std::int64_t frac = tod % TimeSpan::TicksPerSecond;
  // Filled from the right, so leading zeros appear by themselves: a fraction of 50 ticks is
  // written as 0000050.
  for (int i = 26; i >= 20; --i) {
    out[i] = static_cast<char>('0' + frac % 10);
    frac /= 10;
  }
  out[27] = 'Z';
}

std::string DateTime::ToIso() const {
  std::string s(IsoLength, '\0');
  FormatIso(s.data());
  return s;
}

namespace {

// Reads exactly n digits at text[pos]; -1 when any is not a digit.
int Digits(std::string_view text, std::size_t pos, std::size_t n) noexcept {
  // Text that is too short gives -1 as well, so callers need no length check of their own.
  if (pos + n > text.size()) return -1;
  int v = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') return -1;
    v = v * 10 + (ch - '0');
  }
  return v;
}

bool At(std::string_view text, std::size_t pos, char ch) noexcept { return pos < text.size() && text[pos] == ch; }

// The parse itself; nullopt for text not in the form or out of range.
std::optional<std::int64_t> ParseTicks(std::string_view text) noexcept {
  // Fields sit at fixed positions. A missing or malformed one reads as -1 and fails the range
  // tests below.
  const int year = Digits(text, 0, 4);
  const int month = Digits(text, 5, 2);
  const int day = Digits(text, 8, 2);
  const int hour = Digits(text, 11, 2);
  const int minute = Digits(text, 14, 2);
  const int second = Digits(text, 17, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || !At(text, 4, '-') || !At(text, 7, '-') || !At(text, 10, 'T') ||
      !At(text, 13, ':') || !At(text, 16, ':')) {
    return std::nullopt;
  }
  // Must follow the month test: DaysInMonth throws for a bad month, and an exception leaving this
  // noexcept function would end the program.
  if (day > DateTime::DaysInMonth(year, month)) return std::nullopt;

  std::size_t pos = 19;
  std::int64_t fraction = 0;
  if (At(text, pos, '.')) {
    ++pos;
    std::size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // The seventh digit is one tick; further digits are refused, not rounded.
      if (++digits > 7) return std::nullopt;
      fraction = fraction * 10 + (text[pos] - '0');
      ++pos;
    }
    if (digits == 0) return std::nullopt;
    // Scales a short fraction to ticks: ".5" reads as 5 and becomes 5,000,000.
    for (; digits < 7; ++digits) fraction *= 10;
  }

  std::int64_t offsetTicks = 0;
  if (At(text, pos, 'Z')) {
    ++pos;
  } else if (At(text, pos, '+') || At(text, pos, '-')) {
    const bool negative = text[pos] == '-';
    const int oh = Digits(text, pos + 1, 2);
    const int om = Digits(text, pos + 4, 2);
    if (oh < 0 || oh > 23 || om < 0 || om > 59 || !At(text, pos + 3, ':')) return std::nullopt;
    offsetTicks = oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute;
    if (negative) offsetTicks = -offsetTicks;
    // Skips the sign, two hour digits, the colon and two minute digits.
    pos += 6;
  } else {
    return std::nullopt;
  }
  // Anything left after the zone makes the whole text invalid, trailing spaces included.
  if (pos != text.size()) return std::nullopt;

  const std::int64_t local = DayNumber(year, month, day) * kTicksPerDay + hour * TimeSpan::TicksPerHour +
                             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fraction;
  // An offset says how far local time is ahead of UTC, so it is subtracted: 10:00+02:00 is 08:00Z.
  const std::int64_t utc = local - offsetTicks;
  // Tested after the offset is applied, because 0001-01-01T00:00:00+01:00 has valid fields but
  // lands before tick 0.
  if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) return std::nullopt;
  return utc;
}

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text) noexcept {
  if (auto ticks = ParseTicks(text)) return DateTime(*ticks, Unchecked{});
  return std::nullopt;
}

DateTime DateTime::Parse(std::string_view text) {
  if (auto ticks = ParseTicks(text)) return DateTime(*ticks, Unchecked{});
  // Quotes at most 64 bytes, so a huge input does not swell the message.
  std::string shown(text.substr(0, 64));
  throw std::invalid_argument("not an ISO date-time (yyyy-MM-ddTHH:mm:ss[.fffffff]Z): \"" + shown + "\"");
}

}  // namespace engine
