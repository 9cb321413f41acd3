#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/Sdl/SdlFontProvider.h"
#include "Engine/UI/Font.h"
#include "Engine/Utf8.h"
#include "Localization/Localization.h"

// The game's own table against the font the game draws with.
namespace {

// Combining marks: a text in NFC has none in these languages (every
// Vietnamese letter has a precomposed form), so a mark here means the text
// was stored decomposed and would be drawn as separate glyphs.
bool IsCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

TEST(LocalizationFont, EveryCodePointOfTheTableIsInTheFontAndTextsArePrecomposed) {
  std::string error;
  ASSERT_TRUE(engine::SdlFontProvider::InstallDefault(&error)) << error;
  Localization::Reset();
  const auto bytes = engine::Resources::LoadText("Localization.csv");
  ASSERT_TRUE(bytes.has_value());
  ASSERT_TRUE(Localization::LoadCSV(*bytes));
  ASSERT_GT(Localization::dictionary().size(), 10u);
  int checked = 0;
  for (const auto& [key, texts] : Localization::dictionary())
    for (size_t language = 0; language < texts.size(); ++language) {
      if (!texts[language]) continue;
      std::vector<char32_t> codepoints;
      ASSERT_TRUE(engine::DecodeUtf8(*texts[language], codepoints)) << key << ": not UTF-8";
      for (char32_t c : codepoints) {
        if (c == U'\n' || c == U'\r' || c == U'\t') continue;
        EXPECT_FALSE(IsCombiningMark(c)) << key << " (" << Localization::knownLanguages()[language]
                                         << ") holds the combining mark U+" << std::hex << static_cast<int>(c);
        EXPECT_TRUE(engine::Fonts::Glyph(c, 32, false).provided)
            << key << ": U+" << std::hex << static_cast<int>(c) << " is not in the font";
        EXPECT_TRUE(engine::Fonts::Glyph(c, 32, true).provided)
            << key << ": U+" << std::hex << static_cast<int>(c) << " is not in the bold face";
        ++checked;
      }
    }
  EXPECT_GT(checked, 1000);
  Localization::Reset();
  engine::Fonts::Install(nullptr);
}

}  // namespace
