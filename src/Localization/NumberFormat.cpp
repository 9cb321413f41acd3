/*
 * Turns integers and reals into text by first reducing each value to its decimal digits, then
 * rounding, scaling and padding those characters, so no binary arithmetic error enters on the way.
 * The Format overloads differ in how they obtain the Decimal; FormatDecimal then reads the format
 * and picks a standard letter or Custom. Compose lays out plain numbers, and General adds the
 * exponent form. Not a number and the infinities skip both the Decimal and the format. The
 * formatting calls share no mutable state.
 */
#include "Localization/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "Engine/Application.h"

// ---- Cultures -----------------------------------------------------------------------

namespace {

constexpr NumberCulture kInvariant{"invariant", ",", ".", "%", true, "Infinity", "NaN"};
constexpr NumberCulture kEnglish{"en-US", ",", ".", "%", false, "\u221E", "NaN"};
constexpr NumberCulture kVietnamese{"vi-VN", ".", ",", "%", false, "\u221E", "NaN"};

}  // namespace

const NumberCulture& NumberCulture::Invariant() { return kInvariant; }

const NumberCulture& NumberCulture::ForLanguage(std::string_view language) {
  // The match is exact, including case, so "english" gets the invariant culture.
  if (language == "English") return kEnglish;
  if (language == "Vietnamese") return kVietnamese;
  return kInvariant;
}

const NumberCulture& NumberCulture::Current() { return ForLanguage(engine::Application::systemLanguage()); }

// ---- Numbers as decimal digits --------------------------------------------------------

namespace {

// A number as decimal digits: |value| = 0.digits x 10^point.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading or trailing zeros; empty for zero
  int point = 0;       // how many digits stand before the decimal point

  bool IsZero() const { return digits.empty(); }
};

void Normalize(Decimal& d) {
  // Restores the digit rules after an edit. Each dropped leading zero must lower point by one, or
  // the value would change: digits 0050 with point 3 stand for 5 and become digits 5 with point 1.
  // Trailing zeros carry no value, so point stays.
  const std::size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  d.digits.erase(0, lead);
  d.point -= static_cast<int>(lead);
  d.digits.resize(d.digits.find_last_not_of('0') + 1);
}

Decimal FromMagnitude(bool negative, uint64_t magnitude) {
  Decimal d;
  d.negative = negative;
  d.digits = std::to_string(magnitude);
  d.point = static_cast<int>(d.digits.size());
  Normalize(d);
  return d;
}

Decimal FromInteger(int64_t v) {
  const bool negative = v < 0;
  // Negating in unsigned arithmetic also works for the lowest int64_t, whose magnitude does not
  // fit the signed type.
  return FromMagnitude(negative, negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
}

// The shortest decimal form that reads back as v (finite).
template <class T>
Decimal FromReal(T v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  Decimal d;
  std::size_t i = 0;
  if (text[i] == '-') {
    d.negative = true;
    ++i;
  }
  const std::size_t e = text.find('e');
  for (std::size_t k = i; k < e; ++k) {
    if (text[k] != '.') d.digits += text[k];
  }
  // For 1234.5 the text is 1.2345e+03. from_chars accepts no leading plus, so it is stepped over,
  // and point is the exponent plus one because the digits are read as 0.12345 x 10^4.
  const char* exponent = text.data() + e + 1;
  if (*exponent == '+') ++exponent;
  int exp = 0;
  std::from_chars(exponent, text.data() + text.size(), exp);
  d.point = exp + 1;
  Normalize(d);
  return d;
}

// Rounds to `decimals` digits after the point, halves away from zero.
void RoundTo(Decimal& d, int decimals) {
  // keep is the number of leading digits that survive: for 0.125 at two decimals it is 2, and the
  // third digit, 5, lifts 12 to 13. At keep 0 the first digit still decides, so 0.5 becomes 1 at
  // no decimals; below 0 the value is under a tenth of the last place and becomes zero.
  const long keep = static_cast<long>(d.point) + decimals;
  if (keep >= static_cast<long>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    long i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // The carry ran past the front: 9.99 at one decimal goes from 99 to 00, then to 100 with point
    // 2, which is 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  Normalize(d);
}

void ScaleBy100(Decimal& d) {
  // Moving the point keeps the digits exact. Zero must keep point 0, or IntegerPart would write it
  // as 00.
  if (!d.IsZero()) d.point += 2;
}

std::string IntegerPart(const Decimal& d) {
  std::string out;
  for (int i = 0; i < d.point; ++i) {
    out += static_cast<std::size_t>(i) < d.digits.size() ? d.digits[static_cast<std::size_t>(i)] : '0';
  }
  return out;
}

std::string FractionPart(const Decimal& d, int count) {
  std::string out;
  for (int j = 0; j < count; ++j) {
    // A negative index is a zero between the point and the first digit: 0.005 has digits 5 and
    // point -2, so three decimals give 005.
    const long i = static_cast<long>(d.point) + j;
    out += i >= 0 && static_cast<std::size_t>(i) < d.digits.size() ? d.digits[static_cast<std::size_t>(i)] : '0';
  }
  return out;
}

std::string Grouped(const std::string& digits, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

struct Layout {
  int minInt = 1;    // leading zeros up to this many integer digits
  int minFrac = 0;   // decimals always shown
  int maxFrac = 0;   // decimals at most (rounded there)
  bool group = false;
};

std::string Compose(const NumberCulture& culture, Decimal d, const Layout& layout) {
  // Rounding comes first because a carry can lengthen the integer part, and a small negative can
  // become zero and lose its sign. Padding precedes grouping, so 12 in the pattern "0,000" reads
  // 0,012 in the invariant culture.
  RoundTo(d, layout.maxFrac);
  std::string whole = IntegerPart(d);
  if (static_cast<int>(whole.size()) < layout.minInt) {
    whole.insert(0, static_cast<std::size_t>(layout.minInt) - whole.size(), '0');
  }
  if (layout.group) whole = Grouped(whole, culture.groupSeparator);
  std::string fraction = FractionPart(d, layout.maxFrac);
  while (static_cast<int>(fraction.size()) > layout.minFrac && fraction.back() == '0') fraction.pop_back();
  std::string out;
  if (d.negative && !d.IsZero()) out += '-';
  out += whole;
  if (!fraction.empty()) {
    out += culture.decimalSeparator;
    out += fraction;
  }
  if (whole.empty() && fraction.empty()) out += '0';
  return out;
}

std::string PercentSuffix(const NumberCulture& culture) {
  return (culture.spaceBeforePercent ? std::string(" ") : std::string()) + std::string(culture.percentSymbol);
}

// The shortest form: plain digits, or d.ddddE+XX for very large and very small values.
std::string General(const NumberCulture& culture, const Decimal& d) {
  // Values with up to fifteen integer digits are written plainly; 1e15 has point 16 and gives
  // 1E+15. The limit of 1000 decimals cuts nothing, since a double's shortest form has at most 17
  // digits and point is above -5 here.
  if (d.IsZero() || (d.point <= 15 && d.point > -5)) return Compose(culture, d, {1, 0, 1000, false});
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += culture.decimalSeparator;
    out += d.digits.substr(1);
  }
  const int exp = d.point - 1;
  out += exp < 0 ? "E-" : "E+";
  std::string e = std::to_string(exp < 0 ? -exp : exp);
  if (e.size() < 2) e.insert(0, "0");
  return out + e;
}

// "N", "F2", "d3": a letter and up to two digits; the letter in upper case
// and the precision (-1 when none is given). False for a custom pattern.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
  if (format.empty() || format.size() > 3) return false;
  const char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (const char digit : format.substr(1)) {
      if (digit < '0' || digit > '9') return false;
      precision = precision * 10 + (digit - '0');
    }
  }
  letter = static_cast<char>(c & ~0x20);
  return true;
}

// A custom pattern: literal text, then the digit placeholders "0", "#", ","
// and ".", then literal text. '%' in the literals shows the percent symbol
// and scales the value by 100; a backslash takes the next character as it is.
std::string Custom(const NumberCulture& culture, Decimal d, std::string_view pattern) {
  std::string prefix;
  std::string suffix;
  Layout layout{0, 0, 0, false};
  bool percent = false;
  bool inNumber = false;
  bool afterNumber = false;
  bool afterPoint = false;
  bool digitSeen = false;
  bool pendingComma = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const bool placeholder = c == '0' || c == '#' || c == '.' || (c == ',' && inNumber);
    if (placeholder && !afterNumber) {
      inNumber = true;
      if (c == '.') {
        afterPoint = true;
      } else if (c == ',') {
        if (!afterPoint && digitSeen) pendingComma = true;
      } else {
        // A comma turns grouping on only once another digit placeholder follows it, as in "#,##0".
        if (pendingComma) layout.group = true;
        pendingComma = false;
        digitSeen = true;
        if (afterPoint) {
          ++layout.maxFrac;
          // A 0 makes every decimal up to its place compulsory, so "0.#0" shows 1.5 as 1.50.
          if (c == '0') layout.minFrac = layout.maxFrac;
        } else if (c == '0') {
          ++layout.minInt;
        }
      }
      continue;
    }
    // The first other character ends the number for good, so later placeholders are plain suffix
    // text, like the 0 in "0 of 10".
    if (inNumber) afterNumber = true;
    std::string& literal = afterNumber ? suffix : prefix;
    if (c == '\\' && i + 1 < pattern.size()) {
      literal += pattern[++i];
    } else if (c == '%') {
      percent = true;
      literal += culture.percentSymbol;
    } else {
      literal += c;
    }
  }
  if (!digitSeen) return prefix + suffix;
  if (percent) ScaleBy100(d);
  return prefix + Compose(culture, std::move(d), layout) + suffix;
}

std::string FormatDecimal(const NumberCulture& culture, Decimal d, bool integral, std::string_view format) {
  char letter = 'G';
  int precision = -1;
  if (!format.empty() && !ParseStandard(format, letter, precision)) return Custom(culture, std::move(d), format);
  switch (letter) {
    case 'N':
      return Compose(culture, std::move(d), {1, precision < 0 ? 2 : precision, precision < 0 ? 2 : precision, true});
    case 'F':
      return Compose(culture, std::move(d), {1, precision < 0 ? 2 : precision, precision < 0 ? 2 : precision, false});
    case 'P': {
      const int p = precision < 0 ? 2 : precision;
      ScaleBy100(d);
      return Compose(culture, std::move(d), {1, p, p, true}) + PercentSuffix(culture);
    }
    case 'D':
      // A real number falls through to the general form. With D3, -5 gives -005, because Compose
      // puts the sign outside the padding.
      if (integral) return Compose(culture, std::move(d), {precision < 0 ? 1 : precision, 0, 0, false});
      break;
    case 'G':
      // The argument makes keep in RoundTo equal to precision, so G counts significant digits, not
      // decimals.
      if (precision > 0) RoundTo(d, precision - d.point);
      break;
    default:
      break;
  }
  if (integral) return Compose(culture, std::move(d), {1, 0, 0, false});  // whole numbers keep every digit
  return General(culture, d);
}

template <class T>
std::string FormatReal(const NumberCulture& culture, T v, std::string_view format) {
  // Both cases must leave before FromReal, which expects an exponent in the text. T stays float
  // for a float, so 0.1f yields the digit 1 and not the longer digits of its double value.
  if (std::isnan(v)) return std::string(culture.notANumber);
  if (std::isinf(v)) return (v < 0 ? std::string(culture.negativeSign) : std::string()) + std::string(culture.infinity);
  return FormatDecimal(culture, FromReal(v), false, format);
}

}  // namespace

std::string NumberFormat::Format(const NumberCulture& culture, int64_t value, std::string_view format) {
  return FormatDecimal(culture, FromInteger(value), true, format);
}

std::string NumberFormat::Format(const NumberCulture& culture, uint64_t value, std::string_view format) {
  return FormatDecimal(culture, FromMagnitude(false, value), true, format);
}

std::string NumberFormat::Format(const NumberCulture& culture, double value, std::string_view format) {
  return FormatReal(culture, value, format);
}

std::string NumberFormat::Format(const NumberCulture& culture, float value, std::string_view format) {
  return FormatReal(culture, value, format);
}
