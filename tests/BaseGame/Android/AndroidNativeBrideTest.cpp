/*
 * Checks that the native lookups pass on what the installed callbacks answer, and turn a missing
 * callback, package or field into the empty text.
 */
#include "BaseGame/Android/AndroidNativeBride.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engine/Log.h"

namespace {

TEST(AndroidNativeBrideTest, TheNativeSideAnswersItsFieldsAndItsAbsenceTheEmptyText) {
  engine::ScopedLogCapture log;
  // The native side is shared by the whole process, so the previous one is kept and put back at
  // the end.
  const auto before = AndroidNativeBride::SetNativeSide({});
  EXPECT_EQ(AndroidNativeBride::GetNativeString(), "");
  EXPECT_EQ(AndroidNativeBride::CallNative("com.pelko.cats"), "") << "no native side: the empty text";

  AndroidNativeBride::SetNativeSide({
      .activityString = [] { return std::string("com.pelko.cats"); },
      .field = [](std::string_view name, std::string_view field) -> std::optional<std::string> {
        if (name != "com.pelko.cats") return std::nullopt;
        if (field == AndroidNativeBride::kIntField) return "1042";
        if (field == AndroidNativeBride::kTextField) return "1.0.4-store";
        return std::nullopt;
      },
  });
  // The first callback supplies the package name, which CallNative then looks up with kIntField,
  // giving "1042".
  EXPECT_EQ(AndroidNativeBride::CallNative(AndroidNativeBride::GetNativeString()), "1042");
  EXPECT_EQ(AndroidNativeBride::GetNativeTextField("com.pelko.cats"), "1.0.4-store");
  EXPECT_EQ(AndroidNativeBride::GetNativeField("com.pelko.cats", "noSuchField"), "");
  // An unknown package ends at the first nullopt, whatever field is asked for.
  EXPECT_EQ(AndroidNativeBride::CallNative("other.package"), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "noSuchField")) << "a missing field is logged";
  AndroidNativeBride::SetNativeSide(before);
}

}  // namespace
