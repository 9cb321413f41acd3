#include <gtest/gtest.h>

#include "Engine/Runtime.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/TextLayout.h"
#include "Engine/UI/TextMarkup.h"
#include "Engine/UI/UiText.h"
#include "support/UiTestScene.h"

// These run on the fixed stand-in font: every glyph half the size wide.
namespace {

using engine::Color;
using engine::LayoutText;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextSettings;

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Fonts::Install(nullptr); }
};

TEST_F(TextLayoutTest, MarkupCharacterCountTable) {
  struct Case {
    const char* text;
    bool richText;
    int count;
  };
  const Case cases[] = {
      {"Hello", true, 5},
      {"<b>Hi</b> there", true, 8},
      {"<color=#ff0000>red</color>", true, 3},
      {"<color=red>red</color> <color=#00ff0080>half</color>", true, 8},
      {"<size=40>big</size>", true, 3},
      {"<b><color=#112233>nested</color></b>", true, 6},
      {"a\nb", true, 3},
      {" a b ", true, 5},
      {"<i>x</i>", true, 8},            // not our tag: plain text
      {"<b>open", true, 4},             // never closed: bold to the end
      {"</b>x", true, 5},               // closes nothing: plain text
      {"<color=#zz>x</color>", true, 20},  // a bad value: plain text, and so is its end tag
      {"<b>a</b>", false, 8},           // markup off
      {"Đang tải...", true, 11},        // code points, not bytes
      {"", true, 0},
  };
  for (const Case& c : cases) {
    TextSettings s;
    s.richText = c.richText;
    s.rect = {0, 0, 1000, 100};
    const TextLayout layout = LayoutText(c.text, s);
    EXPECT_EQ(layout.characterCount, c.count) << c.text;
    EXPECT_EQ(static_cast<int>(layout.glyphs.size()), c.count) << c.text;
  }
  const auto styled = engine::ParseMarkup("<b>a</b><color=#ff0000>b</color><size=40>c</size>", true,
                                          Color::White(), false);
  ASSERT_EQ(styled.size(), 3u);
  EXPECT_TRUE(styled[0].bold);
  EXPECT_FALSE(styled[1].bold);
  EXPECT_EQ(styled[1].color, Color::FromHex(0xff0000));
  EXPECT_EQ(styled[2].color, Color::White());
  EXPECT_EQ(styled[2].size, 40);
}

TEST_F(TextLayoutTest, WrapsAtSpacesBreaksLongWordsAndAligns) {
  TextSettings s;
  s.fontSize = 20;  // glyphs 10 wide, lines 24 high
  s.rect = {0, 0, 100, 200};
  s.alignment = TextAnchor::UpperCenter;
  const TextLayout l = LayoutText("one two three abcdefghijkl", s);
  ASSERT_EQ(l.lines.size(), 4u);
  const int counts[] = {8, 6, 10, 2};  // "one two ", "three ", "abcdefghij", "kl"
  const float widths[] = {70, 50, 100, 20};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(l.lines[i].count, counts[i]) << "line " << i;
    EXPECT_FLOAT_EQ(l.lines[i].width, widths[i]) << "line " << i << " without its trailing space";
  }
  // Centred: "one two" starts 15 in; its first glyph sits on the first baseline.
  EXPECT_FLOAT_EQ(l.glyphs[0].quad.x, 15);
  EXPECT_FLOAT_EQ(l.glyphs[0].origin.y, 200 - 18);  // the rectangle's top less the ascent
  EXPECT_FALSE(l.glyphs[3].hasQuad) << "a space has a record but no quad";
  EXPECT_EQ(l.glyphs[3].codepoint, U' ');
  EXPECT_FLOAT_EQ(l.size.y, 4 * 24);
  EXPECT_TRUE(l.fits);

  s.wrap = false;
  const TextLayout one = LayoutText("one two three", s);
  EXPECT_EQ(one.lines.size(), 1u);
  EXPECT_FALSE(one.fits) << "130 wide in 100";
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFitsInPixels) {
  TextSettings s;
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 40;
  s.rect = {0, 0, 100, 30};
  // Ten glyphs on one line fit up to size 20 (width 100, height 24); at 21
  // they wrap onto two lines, 50 high.
  EXPECT_EQ(LayoutText("abcdefghij", s).fontSizeUsed, 20);
  s.pixelsPerUnit = 2;  // a canvas drawn at twice the size: sizes count in pixels
  EXPECT_EQ(LayoutText("abcdefghij", s).fontSizeUsed, 40);
  s.pixelsPerUnit = 1;
  EXPECT_EQ(LayoutText("ab", s).fontSizeUsed, 25) << "the height limits: 1.2 x 25 = 30";
  const TextLayout tooLong = LayoutText("abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz", s);
  EXPECT_EQ(tooLong.fontSizeUsed, 10) << "nothing fits: the minimum";
  EXPECT_FALSE(tooLong.fits);
}

TEST_F(TextLayoutTest, LabelDrawsOnlyItsVisibleCharactersAndReportsItsSize) {
  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  engine::UiRect& rect = uitest::Node(canvas.gameObject(), "label", 0, 0, 300, 100);
  auto* label = rect.gameObject().AddComponent<engine::UiText>();
  label->SetFontSize(20);
  label->SetText("ab <b>cd</b>");
  EXPECT_EQ(label->characterCount(), 5);
  EXPECT_FLOAT_EQ(label->preferredWidth(), 50);
  EXPECT_FLOAT_EQ(label->preferredHeight(), 24);
  EXPECT_EQ(label->mesh().parts.size(), 2u) << "regular and bold glyphs on their own pages";
  EXPECT_EQ(label->mesh().vertices.size(), 4u * 4) << "four glyphs, the space has no quad";
  label->SetMaxVisibleCharacters(3);
  EXPECT_EQ(label->mesh().vertices.size(), 2u * 4) << "a, b and the space";
  label->SetMaxVisibleCharacters(0);
  EXPECT_TRUE(label->mesh().vertices.empty());
  EXPECT_EQ(label->characterCount(), 5) << "the count does not depend on what is shown";
}

}  // namespace
