#include "ShareClientServer/FormatUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Application.h"
#include "Engine/JsonEnum.h"
#include "Engine/Utf8.h"
#include "Localization/Localization.h"
#include "ShareClientServer/GameConstants.h"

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
