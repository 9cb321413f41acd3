/*
 * Tests glyph metrics and best-fit text layout against a real font loaded through SDL. The fixture
 * installs the provider into the shared Fonts state before each test and replaces it with null
 * afterwards, so the static Fonts and LayoutText calls work on it in between.
 */
#include <gtest/gtest.h>

#include "Engine/Sdl/SdlFontProvider.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/TextLayout.h"

namespace {

using engine::Fonts;
using engine::LayoutText;
using engine::TextSettings;

class SdlFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without the
    // font.
    ASSERT_TRUE(engine::SdlFontProvider::InstallDefault(&error)) << error;
  }
  void TearDown() override { Fonts::Install(nullptr); }
};

TEST_F(SdlFontTest, RealMetricsOfDejaVuSans) {
  const engine::FaceMetrics& face = Fonts::Face(40, false);
  EXPECT_EQ(face.ascent, 38);
  // Negative because it lies below the baseline; here the line skip equals ascent minus descent,
  // 38 + 9 = 47.
  EXPECT_EQ(face.descent, -9);
  EXPECT_EQ(face.lineSkip, 47);
  // The reference is used again after other glyphs are looked up, so those lookups must not
  // invalidate it.
  const engine::GlyphMetrics& a = Fonts::Glyph(U'A', 40, false);
  EXPECT_TRUE(a.provided);
  EXPECT_EQ(a.advance, 27);
  EXPECT_GT(Fonts::Glyph(U'A', 40, true).advance, a.advance) << "the bold face is wider";
  EXPECT_TRUE(Fonts::Glyph(U'ệ', 40, false).provided);
  EXPECT_LT(Fonts::Glyph(U'ệ', 40, false).minY, 0) << "the dot below hangs under the baseline";
  EXPECT_FALSE(Fonts::Glyph(U'中', 40, false).provided) << "no Chinese in DejaVu Sans";
  engine::GlyphBitmap bitmap;
  ASSERT_TRUE(Fonts::Provider().Rasterize(U'A', 40, false, bitmap));
  EXPECT_NEAR(bitmap.top, a.maxY, 1) << "the top row sits at the glyph's top";
  EXPECT_NEAR(bitmap.width, a.maxX - a.minX, 2);
  EXPECT_FALSE(Fonts::Provider().Rasterize(U' ', 40, false, bitmap)) << "a space has nothing to draw";
}

TEST_F(SdlFontTest, BestFitIsTheLargestSizeThatFitsVietnameseIncluded) {
  struct Case {
    const char* text;
    float width, height;
    bool wrap;
  };
  const Case cases[] = {
      {"Play", 300, 80, false},
      {"Đang tải...", 300, 80, false},
      {"Đã có lỗi xảy ra. Vui lòng thử lại.", 400, 200, true},
      {"Bạn có chắc muốn thoát trận đấu không?", 500, 120, true},
      {"Phần thưởng hằng ngày", 260, 60, true},
      {"Something went wrong. Please try again.", 400, 200, true},
  };
  for (const Case& c : cases) {
    for (float scale : {1.f, 0.5f}) {
      TextSettings s;
      s.bestFit = true;
      s.minSize = 8;
      s.maxSize = 120;
      s.wrap = c.wrap;
      s.pixelsPerUnit = scale;
      s.rect = {0, 0, c.width, c.height};
      const engine::TextLayout used = LayoutText(c.text, s);
      const std::string what = std::string(c.text) + " at scale " + std::to_string(scale);
      ASSERT_TRUE(used.fits) << what;
      EXPECT_LE(used.size.x, c.width + 1) << what;
      EXPECT_LE(used.size.y, c.height + 1) << what;
      // At the maximum, a larger size might still fit and the check below would prove nothing. The
      // limit is in pixels: 120 at scale 0.5 gives 60.
      ASSERT_LT(used.fontSizeUsed, static_cast<int>(s.maxSize * scale)) << what << " should not reach the maximum";
      // One pixel size larger does not fit.
      TextSettings larger = s;
      // Forces an exact pixel size: font size 1 times pixelsPerUnit. The rect is divided by the
      // same factor to keep its pixel box: width 300 at scale 0.5 is 150 pixels, and for size 30
      // that makes 5 units.
      larger.bestFit = false;
      larger.fontSize = 1;
      larger.pixelsPerUnit = static_cast<float>(used.fontSizeUsed + 1);
      larger.rect = {0, 0, c.width * scale / larger.pixelsPerUnit, c.height * scale / larger.pixelsPerUnit};
      EXPECT_FALSE(LayoutText(c.text, larger).fits) << what << ": size " << used.fontSizeUsed + 1 << " fits too";
    }
  }
}

}  // namespace
