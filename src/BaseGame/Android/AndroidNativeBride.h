#pragma once
// Values of the native side of the application (the build tag that the
// settings and loading screens show beside the version text). Every call
// asks the platform anew; it never fails to its caller: a platform without
// the native side (every desktop) gives the empty text, with a log line.
//
// A platform that has a native side installs it: the text its activity
// answers, and the lookup of a native information record's field by record
// name and field name.
//
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class AndroidNativeBride {
 public:
  AndroidNativeBride() = delete;

  struct NativeSide {
    // The text of the activity's method (the application's package name).
    std::function<std::string()> activityString{};
    // A field of the native information record of that name, as text; null
    // when the record or the field is missing.
    std::function<std::optional<std::string>(std::string_view name, std::string_view field)> field{};
  };
  // Answers the side in place before; an empty one means no native side.
  static NativeSide SetNativeSide(NativeSide side);

  // The activity's text ("" without a native side, logged).
  static std::string GetNativeString();
  // The record's integer field, as text ("" when missing).
  static std::string CallNative(std::string_view name);
  // The record's text field ("" when missing).
  static std::string GetNativeTextField(std::string_view name);
  // A field of the record of that name, as text ("" when missing, logged).
  static std::string GetNativeField(std::string_view name, std::string_view field);

  static constexpr std::string_view kIntField = "versionCode";
  static constexpr std::string_view kTextField = "versionName";
};
