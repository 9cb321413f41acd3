#pragma once
// The one composite formatter of the game: "{index[,width][:format]}" with
// "{{" and "}}" for braces (Engine/CompositeFormat.h), numbers written by
// NumberFormat in a culture that is always passed explicitly. The localised
// texts (Localization::Format) use the invariant culture, so that the
// server's messages read the same on every device; the screens' number texts
// (FormatUtils) use the device's culture unless an operation says invariant.
//
//   TextFormat::FormatText(NumberCulture::ForLanguage("Vietnamese"), "{0:N1}", {FormatArg(1234.5)})
//                                                 // "1.234,5"
//
// A malformed format, or one that names a missing argument, is answered
// unformatted, with a warning in the log.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "Localization/NumberFormat.h"

// One argument of a composite format: a text or a number. A missing text is
// the empty text, a truth value the text "True" or "False".
class FormatArg {
 public:
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(const std::string& text) : value_(text) {}
  FormatArg(const char* text) : value_(std::string(text ? text : "")) {}
  FormatArg(const std::optional<std::string>& text) : value_(text ? *text : std::string()) {}
  FormatArg(bool value) : value_(std::string(value ? "True" : "False")) {}
  FormatArg(char c) : value_(std::string(1, c)) {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  FormatArg(T v) {
    if constexpr (std::is_signed_v<T>) {
      value_ = static_cast<int64_t>(v);
    } else {
      value_ = static_cast<uint64_t>(v);  // the whole unsigned range, never read as negative
    }
  }
  FormatArg(float v) : value_(v) {}
  FormatArg(double v) : value_(v) {}

  // The argument written with a number format; a text ignores it.
  std::string ToString(const NumberCulture& culture, std::string_view format = {}) const;

 private:
  std::variant<std::string, int64_t, uint64_t, float, double> value_;
};

class TextFormat {
 public:
  TextFormat() = delete;

  static std::string FormatText(const NumberCulture& culture, std::string_view format, std::span<const FormatArg> args);
  static std::string FormatText(const NumberCulture& culture, std::string_view format,
                                std::initializer_list<FormatArg> args) {
    return FormatText(culture, format, std::span<const FormatArg>(args.begin(), args.size()));
  }
};
