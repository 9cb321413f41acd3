#pragma once
// The texts that screens show for numbers, durations and stat values, and the
// check of a player name.
//
// Formats. Every format is a localisation key looked up in the current
// language (Localization::Get, with a warning for a missing key, which then
// stands for itself), unless an operation names a fixed format of the
// system (consts::MinSecFormat, ...). The keys are consts::Fmt...Key.
//
// Cultures. Numbers are written with a NumberCulture that is always passed
// explicitly: the device's culture (NumberCulture::Current, from the device's
// language) unless an operation says invariant. Nothing here reads or
// changes the C library's global locale.
//
// Composite formats are TextFormat's (Localization/TextFormat.h), the same
// formatter as the localised texts', here with the culture each operation
// names.
//
//   FormatUtils::FormatBigNumber(250000)          // the thousands format with 250.0
//   FormatUtils::FormatText(NumberCulture::ForLanguage("Vietnamese"), "{0:N1}", {FormatArg(1234.5)})
//                                                 // "1.234,5"
//
// Main thread only (the localisation table is).

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "Engine/DateTime.h"
#include "Localization/TextFormat.h"
#include "ShareClientServer/UnitStatSystem/StatKind.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

class FormatUtils {
 public:
  FormatUtils() = delete;

  // The composite formatter itself, on a format text (TextFormat's).
  static std::string FormatText(const NumberCulture& culture, std::string_view format, std::span<const FormatArg> args) {
    return TextFormat::FormatText(culture, format, args);
  }
  static std::string FormatText(const NumberCulture& culture, std::string_view format,
                                std::initializer_list<FormatArg> args) {
    return TextFormat::FormatText(culture, format, args);
  }

  // v < 100000: the plain-number format with v; up to 99999999: the
  // thousands format with v / 1000 (a double); up to 99999999999: the
  // millions format with v / 1000000; beyond: the billions format with
  // v / 1000000000. Current culture.
  static std::string FormatBigNumber(int64_t v);
  // The same thresholds, divisors and formats in the invariant culture.
  static std::string FormatBigNumberInvariant(int64_t v);
  // The integer format with v.
  static std::string FormatNumber(int64_t v);
  // The percent format with f / 100 (f is in percent: 12.5 is 12.5 %).
  static std::string FormatPercent(float f);
  // FormatPercent(v / 1000): a percent-like value stored x1000.
  static std::string FormatMillisPercent(int64_t v);
  // The seconds format with f.
  static std::string FormatSeconds(float f);
  // FormatSeconds(v / 1000): milliseconds, as seconds with their fraction.
  static std::string FormatMillis(int64_t v);
  // The hours-minutes format with (whole total hours, minutes part).
  static std::string FormatTimeHm(engine::TimeSpan span);
  // The hours-minutes-seconds format with (whole total hours, minutes part,
  // seconds part).
  static std::string FormatTimeHms(engine::TimeSpan span);
  // consts::MinSecFormat with (seconds / 60, seconds % 60).
  static std::string FormatMinSec(int32_t seconds);
  // The two-value format with the texts a and b.
  static std::string FormatTwo(std::string_view a, std::string_view b);
  // The player-tag format with v % 9887 + 113 (113 ... 9999 for v >= 0).
  static std::string FormatPlayerTag(int64_t v);
  // consts::WrapFormatPrefix + tag + consts::WrapFormatSuffix used as a
  // format with valueText as its argument: valueText enclosed in mark-up
  // ("<color=#FF5400>12</color>"). Braces in the tag are taken literally.
  static std::string WrapFormat(std::string_view valueText, std::string_view tag);
  // The localised text of the key name + consts::LocalizedNameSuffix.
  static std::string LocalizeName(std::string_view name);
  // The localised text of the key consts::StatNameKeyFormat filled with the
  // stat kind's value name ("stat_ATK"; a kind without a name uses its
  // number).
  static std::string GetStatName(StatKind stat);
  // A stat value (stored x1000) as the stat screens show it: a percent for
  // the percent-like kinds and for any other kind whose modifier is not ADD,
  // seconds for REGEN, else the plain integer format.
  static std::string FormatStatValue(const StatMod& stat);

  // A player name, trimmed of white space at both ends, is valid when it has
  // 3 to 15 characters (Unicode code points, not bytes), holds neither '<'
  // nor '>', and every character is a letter of the Latin alphabet with the
  // Vietnamese letters and other accented Latin letters (precomposed, or
  // followed by combining accents), a digit 0-9 or one of
  // consts::NameExtraCharacters. A text that is not valid UTF-8 is no name.
  // Letters are told by code point tables, whatever the device's locale.
  static bool IsValidName(std::string_view name);
  // The name as it is kept once IsValidName took it: without the white
  // space IsValidName trims at both ends (text that is not valid UTF-8 is
  // answered as it is).
  static std::string TrimName(std::string_view name);
};
