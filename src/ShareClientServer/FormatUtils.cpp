#include "ShareClientServer/FormatUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "Engine/Application.h"
#include "Engine/CompositeFormat.h"
#include "Engine/JsonEnum.h"
#include "Engine/Log.h"
#include "Engine/Utf8.h"
#include "Localization/Localization.h"
#include "ShareClientServer/GameConstants.h"

// ---- Cultures -----------------------------------------------------------------------

namespace {

constexpr NumberCulture kInvariant{"invariant", ",", ".", "%", true};
constexpr NumberCulture kEnglish{"en-US", ",", ".", "%", false};
constexpr NumberCulture kVietnamese{"vi-VN", ".", ",", "%", false};

}  // namespace

const NumberCulture& NumberCulture::Invariant() { return kInvariant; }

const NumberCulture& NumberCulture::ForLanguage(std::string_view language) {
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

Decimal FromInteger(int64_t v) {
  Decimal d;
  d.negative = v < 0;
  const uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  d.digits = std::to_string(magnitude);
  d.point = static_cast<int>(d.digits.size());
  Normalize(d);
  return d;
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
        if (pendingComma) layout.group = true;
        pendingComma = false;
        digitSeen = true;
        if (afterPoint) {
          ++layout.maxFrac;
          if (c == '0') layout.minFrac = layout.maxFrac;
        } else if (c == '0') {
          ++layout.minInt;
        }
      }
      continue;
    }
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
      if (integral) return Compose(culture, std::move(d), {precision < 0 ? 1 : precision, 0, 0, false});
      break;
    case 'G':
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
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-\u221E" : "\u221E";
  return FormatDecimal(culture, FromReal(v), false, format);
}

}  // namespace

std::string FormatArg::ToString(const NumberCulture& culture, std::string_view format) const {
  if (const auto* text = std::get_if<std::string>(&value_)) return *text;
  if (const auto* i = std::get_if<int64_t>(&value_)) return FormatDecimal(culture, FromInteger(*i), true, format);
  if (const auto* f = std::get_if<float>(&value_)) return FormatReal(culture, *f, format);
  return FormatReal(culture, std::get<double>(value_), format);
}

// ---- The composite formatter ------------------------------------------------------------

std::string FormatUtils::FormatText(const NumberCulture& culture, std::string_view format,
                                    std::span<const FormatArg> args) {
  std::string why;
  const auto text = engine::ExpandComposite(
      format, args.size(),
      [&](std::size_t index, std::string_view itemFormat) { return args[index].ToString(culture, itemFormat); }, &why);
  if (text) return *text;
  engine::Log::Warning("FormatUtils: cannot format '" + std::string(format) + "': " + why);
  return std::string(format);
}

// ---- Numbers, durations and stats --------------------------------------------------------

namespace {

std::string Localized(const NumberCulture& culture, std::string_view key, std::initializer_list<FormatArg> args) {
  return FormatUtils::FormatText(culture, Localization::Get(key, true), args);
}

std::string BigNumber(const NumberCulture& culture, int64_t v) {
  if (v < 100000) return Localized(culture, consts::FmtPlainNumberKey, {v});
  if (v <= 99999999) return Localized(culture, consts::FmtThousandsKey, {static_cast<double>(v) / 1000.0});
  if (v <= 99999999999) return Localized(culture, consts::FmtMillionsKey, {static_cast<double>(v) / 1000000.0});
  return Localized(culture, consts::FmtBillionsKey, {static_cast<double>(v) / 1000000000.0});
}

// A value stored x1000 as a float of its own unit (one rounding only).
float Thousandths(int64_t v) { return static_cast<float>(static_cast<double>(v) / 1000.0); }

}  // namespace

std::string FormatUtils::FormatBigNumber(int64_t v) { return BigNumber(NumberCulture::Current(), v); }

std::string FormatUtils::FormatBigNumberInvariant(int64_t v) { return BigNumber(NumberCulture::Invariant(), v); }

std::string FormatUtils::FormatNumber(int64_t v) { return Localized(NumberCulture::Current(), consts::FmtIntegerKey, {v}); }

std::string FormatUtils::FormatPercent(float f) {
  return Localized(NumberCulture::Current(), consts::FmtPercentKey, {f / 100.0f});
}

std::string FormatUtils::FormatMillisPercent(int64_t v) { return FormatPercent(Thousandths(v)); }

std::string FormatUtils::FormatSeconds(float f) { return Localized(NumberCulture::Current(), consts::FmtSecondsKey, {f}); }

std::string FormatUtils::FormatMillis(int64_t v) { return FormatSeconds(Thousandths(v)); }

std::string FormatUtils::FormatTimeHm(engine::TimeSpan span) {
  const int64_t hours = span.Ticks() / engine::TimeSpan::TicksPerHour;
  return Localized(NumberCulture::Current(), consts::FmtTimeHmKey, {hours, span.Minutes()});
}

std::string FormatUtils::FormatTimeHms(engine::TimeSpan span) {
  const int64_t hours = span.Ticks() / engine::TimeSpan::TicksPerHour;
  return Localized(NumberCulture::Current(), consts::FmtTimeHmsKey, {hours, span.Minutes(), span.Seconds()});
}

std::string FormatUtils::FormatMinSec(int32_t seconds) {
  return FormatText(NumberCulture::Current(), consts::MinSecFormat, {seconds / 60, seconds % 60});
}

std::string FormatUtils::FormatTwo(std::string_view a, std::string_view b) {
  return Localized(NumberCulture::Current(), consts::FmtTwoKey, {a, b});
}

std::string FormatUtils::FormatPlayerTag(int64_t v) {
  return Localized(NumberCulture::Current(), consts::FmtPlayerTagKey, {v % 9887 + 113});
}

std::string FormatUtils::WrapFormat(std::string_view valueText, std::string_view tag) {
  std::string format(consts::WrapFormatPrefix);
  for (const char c : tag) {
    format += c;
    if (c == '{' || c == '}') format += c;  // a brace of the tag is text, not a placeholder
  }
  format += consts::WrapFormatSuffix;
  return FormatText(NumberCulture::Current(), format, {valueText});
}

std::string FormatUtils::LocalizeName(std::string_view name) {
  std::string key(name);
  key += consts::LocalizedNameSuffix;
  return Localization::Get(key, true);
}

std::string FormatUtils::GetStatName(StatKind stat) {
  return Localization::Get(FormatText(NumberCulture::Invariant(), consts::StatNameKeyFormat, {engine::EnumName(stat)}),
                           true);
}

std::string FormatUtils::FormatStatValue(const StatMod& stat) {
  switch (stat.Stat) {
    case StatKind::CRIT:
    case StatKind::CRIT_DMG:
    case StatKind::EVASION:
    case StatKind::DMG_ON_BOSS:
    case StatKind::DMG_ON_UNIT:
    case StatKind::BLOCK_DMG:
    case StatKind::BLOCK_DMG_BOSS:
    case StatKind::BLOCK_DMG_UNIT:
    case StatKind::PET_DMG:
    case StatKind::GIAM_PET_CD:
      return FormatMillisPercent(stat.Val);
    case StatKind::REGEN:
      return FormatMillis(stat.Val);
    default:
      break;
  }
  if (stat.Mod != ModKind::ADD) return FormatMillisPercent(stat.Val);
  return FormatNumber(stat.Val);
}

// ---- Player names ---------------------------------------------------------------------

namespace {

// White space as the game's name rules trim it (the Unicode space
// separators, line and paragraph separators and the ASCII controls
// 9-13, U+0085).
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Letters of the Latin alphabet, with every precomposed Vietnamese letter.
bool IsNameLetter(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 0x00C0 && c <= 0x00FF) return c != 0x00D7 && c != 0x00F7;  // Latin-1 letters, not x and /
  if (c >= 0x0100 && c <= 0x017F) return true;                       // Latin Extended-A (Ă ă Đ đ Ĩ ĩ Ũ ũ ...)
  if (c == 0x01A0 || c == 0x01A1 || c == 0x01AF || c == 0x01B0) return true;  // Ơ ơ Ư ư
  return c >= 0x1E00 && c <= 0x1EFF;                                 // Latin Extended Additional (Ạ ạ ... ỹ)
}

// Combining accents (decomposed Vietnamese text writes its tones this way).
bool IsCombiningMark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

}  // namespace

namespace {

// The code points of name without the white space at both ends, as
// [begin, end) of chars; false for text that is not valid UTF-8.
bool TrimmedRange(std::string_view name, std::vector<char32_t>& chars, std::size_t& begin, std::size_t& end) {
  if (!engine::DecodeUtf8(name, chars)) return false;
  begin = 0;
  end = chars.size();
  while (begin < end && IsWhiteSpace(chars[begin])) ++begin;
  while (end > begin && IsWhiteSpace(chars[end - 1])) --end;
  return true;
}

// The UTF-8 length of one code point (a valid one, as DecodeUtf8 gives).
std::size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

std::string FormatUtils::TrimName(std::string_view name) {
  std::vector<char32_t> chars;
  std::size_t begin = 0;
  std::size_t end = 0;
  if (!TrimmedRange(name, chars, begin, end)) return std::string(name);
  std::size_t first = 0;
  for (std::size_t i = 0; i < begin; ++i) first += Utf8Length(chars[i]);
  std::size_t length = 0;
  for (std::size_t i = begin; i < end; ++i) length += Utf8Length(chars[i]);
  return std::string(name.substr(first, length));
}

bool FormatUtils::IsValidName(std::string_view name) {
  std::vector<char32_t> chars;
  std::size_t begin = 0;
  std::size_t end = 0;
  if (!TrimmedRange(name, chars, begin, end)) return false;
  const std::size_t length = end - begin;
  if (length < 3 || length > 15) return false;
  bool afterLetter = false;
  for (std::size_t i = begin; i < end; ++i) {
    const char32_t c = chars[i];
    if (c == '<' || c == '>') return false;
    if (IsNameLetter(c)) {
      afterLetter = true;
    } else if (IsCombiningMark(c)) {
      if (!afterLetter) return false;  // an accent stands on a letter
    } else if ((c >= '0' && c <= '9') ||
               (c < 0x80 && consts::NameExtraCharacters.find(static_cast<char>(c)) != std::string_view::npos)) {
      afterLetter = false;
    } else {
      return false;
    }
  }
  return true;
}
