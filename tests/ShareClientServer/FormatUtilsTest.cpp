/*
 * Checks number and text formatting under explicit cultures, then the helpers that take their
 * templates from a localisation table, then the rules for player names. The culture tests mostly
 * pass a NumberCulture straight to the formatter and need no table. The FormatUtilsTest fixture
 * fills the shared Localization state and sets the device language before a test, then resets both
 * afterwards. Two settings act together there: the Localization language picks the template, and
 * the device language picks the separators of the number put into it.
 */
#include "ShareClientServer/FormatUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "Engine/Application.h"
#include "Localization/Localization.h"
#include "ShareClientServer/GameConstants.h"

namespace {

// ---- The composite formatter and its cultures -----------------------------------------

TEST(FormatTextTest, NumberFormatsByCulture) {
  const NumberCulture& inv = NumberCulture::Invariant();
  const NumberCulture& en = NumberCulture::ForLanguage("English");
  const NumberCulture& vi = NumberCulture::ForLanguage("Vietnamese");
  // The row holds its culture as a pointer, so one table can set the same value under several
  // cultures side by side: 1234.5 with N1 gives 1,234.5 in English and 1.234,5 in Vietnamese. The
  // argument keeps its own type, so the 64-bit limits print digit for digit instead of passing
  // through a double.
  struct Case {
    const NumberCulture* culture;
    const char* format;
    FormatArg arg;
    const char* expected;
  } cases[] = {
      {&en, "{0:N1}", 1234.5, "1,234.5"},
      {&vi, "{0:N1}", 1234.5, "1.234,5"},
      {&inv, "{0:N0}", int64_t{1234567}, "1,234,567"},
      {&vi, "{0:#,##0}", int64_t{1234567}, "1.234.567"},
      {&inv, "{0:N0}", std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
      {&inv, "{0:N0}", std::numeric_limits<uint64_t>::max(), "18,446,744,073,709,551,615"},
      {&inv, "{0:P1}", 0.125, "12.5 %"},
      {&en, "{0:P1}", 0.125, "12.5%"},
      {&vi, "{0:P1}", 0.125, "12,5%"},
      {&en, "{0:0.##%}", 0.5f, "50%"},
      {&en, "{0:0.##%}", 0.055f, "5.5%"},  // scaled on the decimal digits, not in floating point
      {&en, "{0:F2}", 0.125, "0.13"},      // halves away from zero
      {&en, "{0:F2}", -0.125, "-0.13"},
      {&en, "{0:F2}", -0.001, "0.00"},     // rounds to zero: no sign
      {&en, "{0:0}", 2.5, "3"},
      {&en, "{0:0.#}", 99999.999, "100000"},
      {&en, "{0:0.###}", 99999.999, "99999.999"},
      {&en, "{0:0.00}", int64_t{7}, "7.00"},
      {&en, "{0:00}", int64_t{7}, "07"},
      {&en, "{0:D3}", int64_t{7}, "007"},
      {&en, "{0:D3}", int64_t{-7}, "-007"},
      {&en, "{0}", 1.5f, "1.5"},
      {&vi, "{0}", 1.5f, "1,5"},
      {&en, "{0}", 0.1f, "0.1"},  // the float's own shortest form
      {&en, "{0}", 1e20, "1E+20"},
      {&en, "{0}", std::nan(""), "NaN"},
      {&en, "{0}", -std::numeric_limits<double>::infinity(), "-\u221E"},
      {&vi, "{0:N1}", std::numeric_limits<float>::infinity(), "\u221E"},
      {&inv, "{0}", -std::numeric_limits<double>::infinity(), "-Infinity"},  // as the localised texts write it
      {&en, "{0:N2}", "text", "text"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatUtils::FormatText(*c.culture, c.format, {c.arg}), c.expected)
        << c.culture->name << " " << c.format;
  }
  // A positive width pads on the left and a negative one on the right: 42 in width 5 gets three
  // leading spaces, ab in width -4 gets two trailing ones.
  EXPECT_EQ(FormatUtils::FormatText(en, "[{0,5}|{1,-4}]", {int64_t{42}, "ab"}), "[   42|ab  ]");
  // A doubled brace stands for one literal brace, so this reads as an opening brace, the
  // placeholder {0} and a closing brace.
  EXPECT_EQ(FormatUtils::FormatText(en, "{{{0}}}", {int64_t{1}}), "{1}");
}

// The localised texts and the screens share one formatter: given the same
// culture they write the same text, and the culture alone tells them apart.
TEST(FormatTextTest, LocalizedTextsAreTheInvariantCulture) {
  const NumberCulture& inv = NumberCulture::Invariant();
  const NumberCulture& en = NumberCulture::ForLanguage("English");
  struct Case {
    const char* format;
    FormatArg arg;
    const char* english;
  } cases[] = {
      {"{0}", -std::numeric_limits<double>::infinity(), "-\u221E"},
      {"{0:P1}", 0.125, "12.5%"},
      {"{0:N1}", 1234.5, "1,234.5"},
      {"[{0,4}]", true, "[True]"},
  };
  for (const auto& c : cases) {
    // Localization::FormatText takes no culture argument, so its result is compared with the
    // shared formatter under the invariant culture. In the last row True already fills the width
    // of 4, so no padding appears.
    const Localization::Arg args[] = {c.arg};
    EXPECT_EQ(Localization::FormatText(c.format, args), FormatUtils::FormatText(inv, c.format, {c.arg})) << c.format;
    EXPECT_EQ(FormatUtils::FormatText(en, c.format, {c.arg}), c.english) << c.format;
  }
}

// The format itself comes back, not a partly filled text and not an exception. The inputs are an
// unclosed placeholder, an index past the single argument, a lone closing brace, an index that is
// no number, and a comma without a width.
TEST(FormatTextTest, MalformedFormatsStayUnformatted) {
  for (const char* format : {"{0", "{1}", "a}b", "{x}", "{0,}"}) {
    EXPECT_EQ(FormatUtils::FormatText(NumberCulture::Invariant(), format, {int64_t{5}}), format);
  }
}

TEST(FormatTextTest, CurrentCultureFollowsTheDeviceLanguage) {
  // The device language is shared by the whole process, so it is put back at the end. The checks
  // in between are EXPECT and not ASSERT, so a failed one still reaches the line that restores it.
  const std::string saved = engine::Application::systemLanguage();
  engine::Application::SetSystemLanguage("Vietnamese");
  EXPECT_EQ(NumberCulture::Current().name, "vi-VN");
  // A language without a culture of its own falls back to the invariant one.
  engine::Application::SetSystemLanguage("Klingon");
  EXPECT_EQ(NumberCulture::Current().name, "invariant");
  engine::Application::SetSystemLanguage(saved);
}

// ---- The game's formats, with a localisation table -------------------------------------

class FormatUtilsTest : public ::testing::Test {
 protected:
  FormatUtilsTest() : savedLanguage_(engine::Application::systemLanguage()) {
    engine::Application::SetSystemLanguage("English");
    Localization::Reset();
    // The load function supplies no text, so the texts set below are the only ones these tests can
    // find. A key left out of the list therefore shows how a missing text is handled.
    Localization::SetLoadFunction([](std::string_view) { return std::optional<std::string>(); });
    const std::pair<std::string_view, const char*> texts[] = {
        {consts::FmtPlainNumberKey, "{0}"},
        {consts::FmtThousandsKey, "{0}K"},
        {consts::FmtMillionsKey, "{0}M"},
        {consts::FmtBillionsKey, "{0}B"},
        {consts::FmtIntegerKey, "{0:N0}"},
        {consts::FmtPercentKey, "{0:0.##%}"},
        {consts::FmtSecondsKey, "{0:0.##}s"},
        {consts::FmtTimeHmKey, "{0}h {1:D2}m"},
        {consts::FmtTimeHmsKey, "{0:D2}:{1:D2}:{2:D2}"},
        {consts::FmtPlayerTagKey, "Player{0}"},
        {"Pet_Meo_name", "Kitty"},
        {"stat_ATK", "Attack"},
    };
    for (const auto& [key, text] : texts) Localization::Set("English", key, text);
    // This is the language of the texts and is separate from the device language set above. A test
    // may change the device language and still read these English templates.
    Localization::set_language("English");
  }
  ~FormatUtilsTest() override {
    Localization::Reset();
    engine::Application::SetSystemLanguage(savedLanguage_);
  }

 private:
  std::string savedLanguage_;
};

// The unit changes at 100,000, at 100 million and at 100 billion, not at 1,000, so 99999 stays
// plain and 100000 becomes 100K. The quotient keeps its decimals: 99999999 / 1000 gives
// 99999.999K. Negative values stay plain, even the smallest int64, whose magnitude does not fit in
// an int64.
TEST_F(FormatUtilsTest, BigNumberThresholds) {
  struct Case {
    int64_t value;
    const char* expected;
  } cases[] = {
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {-5, "-5"},
      {99999, "99999"},
      {100000, "100K"},
      {123456, "123.456K"},
      {99999999, "99999.999K"},
      {100000000, "100M"},
      {99999999999, "99999.999999M"},
      {100000000000, "100B"},
      {std::numeric_limits<int64_t>::max(), "9223372036.854776B"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatUtils::FormatBigNumber(c.value), c.expected) << c.value;
}

TEST_F(FormatUtilsTest, BigNumberInvariantIgnoresTheDeviceCulture) {
  // Only the separators change here. In 123,456K the comma is the Vietnamese decimal mark, so the
  // value is still 123.456 thousand.
  engine::Application::SetSystemLanguage("Vietnamese");
  EXPECT_EQ(FormatUtils::FormatBigNumber(123456), "123,456K");
  EXPECT_EQ(FormatUtils::FormatBigNumberInvariant(123456), "123.456K");
  EXPECT_EQ(FormatUtils::FormatNumber(1234567), "1.234.567");
}

TEST_F(FormatUtilsTest, DurationsAndTags) {
  using engine::TimeSpan;
  // Days are folded into the hours, 24 + 2 = 26, and the 30 seconds are dropped rather than
  // rounded up to another minute.
  EXPECT_EQ(FormatUtils::FormatTimeHm(TimeSpan(1, 2, 5, 30)), "26h 05m");
  EXPECT_EQ(FormatUtils::FormatTimeHms(TimeSpan(1, 2, 5, 9)), "26:05:09");
  EXPECT_EQ(FormatUtils::FormatTimeHms(TimeSpan(0, 0, 0, 59)), "00:00:59");
  EXPECT_EQ(FormatUtils::FormatMinSec(125), "02:05");
  EXPECT_EQ(FormatUtils::FormatMinSec(59), "00:59");
  // The tag number is 113 + gid % 9887, which keeps it between 113 and 9999 for these ids. For
  // 123456789 the remainder is 7707, and 7707 + 113 = 7820. Tags repeat: 0 and 9887 share one.
  struct Case {
    int64_t gid;
    const char* tag;
  } tags[] = {{0, "Player113"}, {9887, "Player113"}, {9886, "Player9999"}, {123456789, "Player7820"}};
  for (const auto& c : tags) EXPECT_EQ(FormatUtils::FormatPlayerTag(c.gid), c.tag) << c.gid;
}

TEST_F(FormatUtilsTest, StatValuesByKind) {
  // Percent kinds and REGEN store thousandths: 5000 is 5% and 1500 is 1.5s. 12345 is 12.345, which
  // two decimals round to 12.35%. CRIT is a percentage even with ADD, REGEN is seconds under both
  // modifiers, while ATK changes from a plain number with ADD to a percentage with BUFF.
  struct Case {
    StatMod stat;
    const char* expected;
  } cases[] = {
      {{StatKind::CRIT, ModKind::ADD, 5000}, "5%"},
      {{StatKind::GIAM_PET_CD, ModKind::BUFF, 12345}, "12.35%"},
      {{StatKind::BLOCK_DMG_UNIT, ModKind::ADD, 500}, "0.5%"},
      {{StatKind::REGEN, ModKind::ADD, 1500}, "1.5s"},
      {{StatKind::REGEN, ModKind::BUFF, 250}, "0.25s"},
      {{StatKind::ATK, ModKind::BUFF, 50000}, "50%"},
      {{StatKind::HP, ModKind::MUL, 100000}, "100%"},
      {{StatKind::ATK, ModKind::ADD, 1234}, "1,234"},
      {{StatKind::MOV_SPD, ModKind::ADD, 3000}, "3,000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatUtils::FormatStatValue(c.stat), c.expected)
        << engine::EnumName(c.stat.Stat) << " " << engine::EnumName(c.stat.Mod) << " " << c.stat.Val;
  }
  // The argument is already in percentage points, 12.5 and not 0.125, although the % in the
  // template multiplies by 100.
  EXPECT_EQ(FormatUtils::FormatPercent(12.5f), "12.5%");
  EXPECT_EQ(FormatUtils::FormatSeconds(2.5f), "2.5s");
}

TEST_F(FormatUtilsTest, NamesAndMarkUp) {
  EXPECT_EQ(FormatUtils::LocalizeName("Pet_Meo"), "Kitty");
  EXPECT_EQ(FormatUtils::GetStatName(StatKind::ATK), "Attack");
  EXPECT_EQ(FormatUtils::GetStatName(static_cast<StatKind>(3)), "stat_3");  // no text: the key itself
  EXPECT_EQ(FormatUtils::FormatTwo("Gem", "5"), consts::FmtTwoKey);      // likewise, used as the format
  EXPECT_EQ(FormatUtils::WrapFormat("12", consts::ColorRed), "<color=#FF5400>12</color>");
  // The colour goes in as it is: braces in it are not read as a placeholder.
  EXPECT_EQ(FormatUtils::WrapFormat("12", "{x}"), "<color={x}>12</color>");
}

// ---- Player names ------------------------------------------------------------------------

TEST(IsValidNameTest, CharactersNotBytes) {
  // A name needs 3 to 15 characters, counted after trimming and not in bytes. Letters of the Latin
  // script, digits, underscores and inner spaces pass; angle brackets, an inner tab, emoji and
  // malformed UTF-8 do not.
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"abc", true},
      {"Player123", true},
      {"cat_01", true},
      {"  ab  ", false},                      // two letters once trimmed
      {"ab", false},
      {"", false},
      {"     ", false},
      {"abcdefghijklmno", true},              // 15
      {"abcdefghijklmnop", false},            // 16
      {"  abcdefghijklmno \t", true},         // 15 once trimmed
      {"Nguyễn Văn An", true},                // 13 characters, 16 bytes
      {"ĐặngThịMỹDuyênA", true},              // 15 characters, 23 bytes
      {"ĐặngThịMỹDuyênAn", false},            // 16 characters
      {"Vie\u0323\u0302t Nam", true},         // decomposed tones on their letter
      {"\u0301abc", false},                   // an accent on nothing
      {"Ơn Ưu", true},
      {"\u00A0abc\u00A0", true},              // no-break spaces are trimmed
      {"ab<c", false},
      {"a>bc", false},
      {"a\tbc", false},
      {"cat\U0001F600", false},
      {"\u732B\u732B\u732B", false},          // not Latin letters
      {"ab\u00D7c", false},                   // the multiplication sign is no letter
      {"\xC3\x28" "abc", false},              // a lead byte without its continuation
      {"\xC0\xAF" "abc", false},              // an overlong form
      {"ab\xED\xA0\x80" "c", false},          // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(FormatUtils::IsValidName(c.name), c.valid) << c.name;
}

// Trimming works on whole characters, so the multi-byte spaces around a name go while its accented
// letters stay intact. Text that is not valid UTF-8 comes back unchanged, including its ordinary
// outer spaces.
TEST(TrimNameTest, TrimsWhatTheNameRuleTrims) {
  struct Case {
    const char* name;
    const char* kept;
  } cases[] = {
      {"Bob", "Bob"},
      {"  Bob \t", "Bob"},
      {"Meo Con", "Meo Con"},                        // inner spaces stay
      {"\u00A0\u3000Nguyễn\u2028", "Nguyễn"},       // Unicode spaces, multi-byte letters
      {"   ", ""},
      {"", ""},
      {" \xC0\xAF ", " \xC0\xAF "},                // not UTF-8: as it is
  };
  for (const auto& c : cases) EXPECT_EQ(FormatUtils::TrimName(c.name), c.kept) << c.name;
}

}  // namespace
