#pragma once
// Numbers as text, in a culture that is always passed explicitly: the one
// number formatter of the game (the localised texts' composite formats and
// the screens' number texts both use it). Nothing here reads or changes the
// C library's global locale.
//
// Formats: none or "G" (the shortest exact form; "1E+20" for very large and
// very small values), "N<p>" (grouped, p decimals, 2 by default), "F<p>"
// (p decimals), "D<p>" (whole numbers padded to p digits), "P<p>" (a share
// as a percent) and simple custom patterns such as "0", "00", "0.#",
// "#,##0.00" and "0.##%" (literal text around the pattern is kept; '%'
// scales by 100). Rounding is half away from zero on the number's shortest
// decimal form, so 0.125 shows "0.13" with two decimals. A value that
// rounds to zero shows no sign. Not a number and the infinities are written
// as the culture names them.

#include <cstdint>
#include <string>
#include <string_view>

// How a culture writes numbers.
struct NumberCulture {
  std::string_view name;              // "invariant", "en-US", "vi-VN"
  std::string_view groupSeparator;    // between groups of three digits
  std::string_view decimalSeparator;
  std::string_view percentSymbol;
  bool spaceBeforePercent = false;    // "12 %" rather than "12%"
  std::string_view infinity;          // after a "-" for the negative one
  std::string_view notANumber;
  std::string_view negativeSign = "-";

  // The culture-independent form: "1,234.5", "12.5 %", "-Infinity".
  static const NumberCulture& Invariant();
  // The culture of a language name as the device reports it ("English",
  // "Vietnamese"); the invariant culture for any other name.
  static const NumberCulture& ForLanguage(std::string_view language);
  // The device's culture: ForLanguage(engine::Application::systemLanguage()).
  static const NumberCulture& Current();
};

class NumberFormat {
 public:
  NumberFormat() = delete;

  static std::string Format(const NumberCulture& culture, int64_t value, std::string_view format = {});
  static std::string Format(const NumberCulture& culture, uint64_t value, std::string_view format = {});
  static std::string Format(const NumberCulture& culture, double value, std::string_view format = {});
  // A float's own shortest form (0.1f is "0.1").
  static std::string Format(const NumberCulture& culture, float value, std::string_view format = {});
};
