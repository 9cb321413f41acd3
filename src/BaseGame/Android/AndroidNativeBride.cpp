/*
 * Answers text from a replaceable pair of functions kept in one static value. GetNativeString uses
 * the first; CallNative and GetNativeTextField both go through GetNativeField, which uses the
 * second with a fixed field name. An empty function or a missing value ends in an empty string.
 */
#include "BaseGame/Android/AndroidNativeBride.h"

#include <utility>

#include "Engine/Log.h"

namespace {

AndroidNativeBride::NativeSide& Side() {
  static AndroidNativeBride::NativeSide side;
  return side;
}

// Said once a run: the version label asks on every start-up.
void NoNativeSide() {
  static bool said = false;
  if (std::exchange(said, true)) return;
  engine::Log::Info("AndroidNativeBride: no native side on this platform");
}

}  // namespace

AndroidNativeBride::NativeSide AndroidNativeBride::SetNativeSide(NativeSide side) {
  return std::exchange(Side(), std::move(side));
}

std::string AndroidNativeBride::GetNativeString() {
  // A copy, so the function stays alive during the call even if that call installs another side.
  const auto activity = Side().activityString;
  if (!activity) {
    NoNativeSide();
    return std::string();
  }
  return activity();
}

std::string AndroidNativeBride::CallNative(std::string_view name) { return GetNativeField(name, kIntField); }

std::string AndroidNativeBride::GetNativeTextField(std::string_view name) { return GetNativeField(name, kTextField); }

std::string AndroidNativeBride::GetNativeField(std::string_view name, std::string_view field) {
  const auto lookup = Side().field;
  if (!lookup) {
    NoNativeSide();
    return std::string();
  }
  std::optional<std::string> value = lookup(name, field);
  if (!value) {
    // Unlike the notice of a missing native side, this is logged at each failed lookup, as the
    // names differ from call to call.
    engine::Log::Info("AndroidNativeBride: no native field " + std::string(field) + " of " + std::string(name));
    return std::string();
  }
  return std::move(*value);
}
