/*
 * Builds one canvas from nested UiRects, runs two frames so that layout settles, renders the scene
 * to a PNG and probes the decoded picture. Widgets are laid out in canvas units, while the probes
 * use screen pixels, which are half as many. Probe points are taken from each widget's WorldRect
 * after layout, so they follow the widgets if sizes change. Fonts, the main sprite atlas and the
 * screen size are global state that the fixture installs before any widget is made and removes
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/Sdl/Screenshot.h"
#include "Engine/Sdl/SdlFontProvider.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/Scrollbar.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiCanvas.h"
#include "Engine/UI/UiClip.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiText.h"
#include "support/ScreenshotProbe.h"

// A sample screen with every widget, drawn offscreen at 540 x 960 (half the
// reference size) and probed at known pixels.
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::UiImage;
using engine::UiRect;
using engine::UiText;

// At a scale of 0.5, two canvas units make one pixel: a row 100 units high covers 50 pixels.
constexpr int kWidth = 540, kHeight = 960;

// Pixels at screen points, counted from the lower left corner as the engine
// counts them.
Pixel AtScreen(const Picture& pic, glm::vec2 screen) {
  // Clamping makes a point on or past an edge read the nearest edge pixel.
  const int x = std::clamp(static_cast<int>(screen.x), 0, pic.width() - 1);
  // Picture rows run from the top, so screen y 4 in a picture 960 high is row 960 - 1 - 4 = 955.
  const int y = std::clamp(pic.height() - 1 - static_cast<int>(screen.y), 0, pic.height() - 1);
  return pic.At(x, y);
}

// The brightest or the darkest channel over a screen area.
int Extreme(const Picture& pic, const engine::Rect& area, bool brightest) {
  // The search starts from the opposite extreme, and an area that covers no pixel returns that
  // start value. Areas therefore need at least one pixel in both directions to say anything about
  // the picture.
  int best = brightest ? 0 : 255;
  // Bounds are truncated and the upper one is exclusive: y 10.6 with height 2 covers rows 10 and
  // 11.
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
      const Pixel p = AtScreen(pic, {x, y});
      // Channels are compared singly, not as luminance, so a pure green pixel counts as 255 for
      // the brightest and 0 for the darkest.
      best = brightest ? std::max({best, p.r, p.g, p.b}) : std::min({best, p.r, p.g, p.b});
    }
  return best;
}
int Brightest(const Picture& pic, const engine::Rect& area) { return Extreme(pic, area, true); }
int Darkest(const Picture& pic, const engine::Rect& area) { return Extreme(pic, area, false); }

// The colour is 0xRRGGBB and the tolerance applies to each channel alone: 0x1e2a3a expects 30, 42
// and 58, each within 12.
void ExpectColor(const Picture& pic, glm::vec2 at, uint32_t rgb, const std::string& what, int tolerance = 12) {
  const Pixel got = AtScreen(pic, at);
  EXPECT_NEAR(got.r, static_cast<int>(rgb >> 16), tolerance) << what;
  EXPECT_NEAR(got.g, static_cast<int>((rgb >> 8) & 0xff), tolerance) << what;
  EXPECT_NEAR(got.b, static_cast<int>(rgb & 0xff), tolerance) << what;
}

// The channel that stands out by at least 40 over the other two: 'r', 'g',
// 'b', or '-' when none does.
char Dominant(const Pixel& p) {
  // The lead must exceed 40 over both other channels, so at most one test can match. A yellow such
  // as (255, 200, 0) counts as 'r', since 255 > 200 + 40, while white and grey give '-'.
  if (p.r > p.g + 40 && p.r > p.b + 40) return 'r';
  if (p.g > p.r + 40 && p.g > p.b + 40) return 'g';
  if (p.b > p.r + 40 && p.b > p.g + 40) return 'b';
  return '-';
}

// Puts the global services in place that widgets look up while they are being built, and offers
// small builders for the shapes that the sample screen repeats.
class UiScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(engine::SdlFontProvider::InstallDefault(&error)) << error;
    // The generated art (the build draws it); another test may have set its own.
    engine::SpriteAtlas::SetMain(engine::SpriteAtlas::Load(
        (std::filesystem::path(engine::SpriteAtlas::ArtRoot()) / "atlas.json").string(), &error));
    // Panel and the images fetch their sprites from the main atlas, so a failed load stops the
    // test here with the loader's message.
    ASSERT_NE(engine::SpriteAtlas::Main(), nullptr) << error;
    // No window exists in this test, so the size that the canvas scales to is set by hand. It must
    // match the size later given to RenderToPng, or the WorldRects would not line up with the
    // picture.
    engine::Screen::SetSize(kWidth, kHeight);
  }
  void TearDown() override {
    // These services outlive the fixture, so they are taken out again for the tests that follow in
    // the same process.
    engine::Screen::Reset();
    engine::Fonts::Install(nullptr);
    engine::SpriteAtlas::SetMain(nullptr);
  }

  // Makes a row for a layout column: only the preferred height is set, and the place and width are
  // left to the parent's layout group.
  UiRect& Rect(GameObject& parent, const std::string& name, float height) {
    UiRect& r = UiRect::Create(name, &parent);
    r.gameObject().AddComponent<engine::LayoutElement>()->SetPreferredHeight(height);
    return r;
  }
  // Returns the image so that a caller can go on adjusting it, as the calls to
  // SetPixelsPerUnitMultiplier do.
  UiImage& Panel(UiRect& r, const char* sprite, const Color& color = Color::White()) {
    auto* image = r.gameObject().AddComponent<UiImage>();
    image->SetSprite(engine::SpriteAtlas::Get(sprite));
    image->SetType(UiImage::Type::Sliced);
    image->SetColor(color);
    return *image;
  }
  // The text sits on a stretched child of its own, which leaves the parent object free to carry
  // the panel image.
  UiText& Label(UiRect& parent, const std::string& text, int size, const Color& color,
                TextAnchor anchor = TextAnchor::MiddleCenter) {
    UiRect& r = UiRect::Create("Label", parent);
    r.Stretch();
    auto* label = r.gameObject().AddComponent<UiText>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(anchor);
    // The label covers its whole parent, so it must not take the presses meant for the widget
    // beneath it.
    label->SetRaycastTarget(false);
    return *label;
  }

  engine::Runtime runtime;
};

TEST_F(UiScreenshotTest, SampleScreenWithEveryWidget) {
  const Color backdrop = Color::FromHex(0x1e2a3a), ink = Color::FromHex(0x3b2a1a);
  UiRect& root = UiRect::Create("Canvas");
  root.gameObject().AddComponent<engine::UiCanvas>();
  // Width and height are both half the reference, so any blend of the two ratios gives the 0.5
  // that is checked after the frames have run.
  root.gameObject().AddComponent<engine::UiScaler>()->matchWidthOrHeight = 0.5f;
  // Created first so that it is drawn first and the later siblings cover it.
  UiRect& back = UiRect::Create("Backdrop", root);
  back.Stretch();
  back.gameObject().AddComponent<UiImage>()->SetColor(backdrop);

  UiRect& title = UiRect::Create("Title", root);
  // Anchored to the whole top edge: a size delta of -80 leaves 40 units at either side, and the
  // title spans 40 to 200 units below the top. The card begins at 240, which keeps a gap of 40.
  title.SetAnchors({0, 1}, {1, 1});
  title.SetPivot({0.5f, 1});
  title.SetSizeDelta({-80, 160});
  title.SetAnchoredPosition({0, -40});
  UiText& titleText = Label(title, "<b>Cài đặt</b> <color=#ffd54f>Pelko</color>", 96, Color::White());

  // The card: a 9-sliced panel with the widgets in a column.
  UiRect& cardRect = UiRect::Create("Card", root);
  cardRect.SetAnchors({0, 0}, {1, 1});
  // On a canvas of 1080 x 1920 units the card is 1080 - 120 = 960 wide and 1920 - 60 - 240 = 1620
  // high, or 480 x 810 pixels.
  cardRect.SetOffsetMin({60, 60});
  cardRect.SetOffsetMax({-60, -240});
  Panel(cardRect, "ui/panel");
  auto* column = cardRect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->SetPadding({56, 56, 56, 56});
  column->SetSpacing(28);
  // Keeps the rows at their preferred heights. They add up to 1068, with 6 gaps of 28 and a
  // padding of 112 that makes 1348 of the card's 1620 units, and the spare 272 would otherwise be
  // shared out among them.
  column->SetChildForceExpandHeight(false);

  UiRect& play = Rect(cardRect.gameObject(), "Play", 130);
  Panel(play, "ui/button_green");
  play.gameObject().AddComponent<engine::Button>();
  Label(play, "<b>Chơi ngay</b>", 56, Color::White());

  UiRect& sound = Rect(cardRect.gameObject(), "Sound", 96);
  UiRect& box = UiRect::Create("Box", sound);
  // Anchor and pivot both at the middle of the left edge keep the box there whatever the row's
  // width. The text starts at 124, which is the box's 96 plus a gap of 28.
  box.SetAnchors({0, 0.5f}, {0, 0.5f});
  box.SetPivot({0, 0.5f});
  box.SetSizeDelta({96, 96});
  Panel(box, "ui/slot_0").SetPixelsPerUnitMultiplier(1.5f);
  UiRect& check = UiRect::Create("Check", box);
  check.Stretch();
  check.SetOffsetMin({8, 8});
  check.SetOffsetMax({-8, -8});
  auto* checkImage = check.gameObject().AddComponent<UiImage>();
  checkImage->SetSprite(engine::SpriteAtlas::Get("ui/icon_check"));
  auto* toggle = sound.gameObject().AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(box.gameObject().GetComponent<UiImage>());
  // The check is the graphic that shows the on state. A later probe looks for its green, so it
  // depends on the toggle being switched on below.
  toggle->SetGraphic(checkImage);
  toggle->SetIsOn(true);
  UiRect& soundLabel = UiRect::Create("Text", sound);
  soundLabel.Stretch();
  soundLabel.SetOffsetMin({124, 0});
  Label(soundLabel, "Âm thanh và nhạc nền", 44, ink, TextAnchor::MiddleLeft);

  UiRect& volume = Rect(cardRect.gameObject(), "Volume", 72);
  UiRect& trackRect = UiRect::Create("Track", volume);
  trackRect.Stretch();
  trackRect.SetOffsetMin({0, 18});
  // Leaves a track 72 - 36 = 36 units high, so the knob stands out above and below it.
  trackRect.SetOffsetMax({0, -18});
  Panel(trackRect, "ui/bar_bg");
  UiRect& fillArea = UiRect::Create("Fill Area", trackRect);
  fillArea.Stretch();
  fillArea.SetOffsetMin({4, 4});
  fillArea.SetOffsetMax({-4, -4});
  UiRect& fill = UiRect::Create("Fill", fillArea);
  // The fill has no size of its own; the slider sets its extent from the value.
  fill.SetSizeDelta({0, 0});
  Panel(fill, "ui/bar_exp").SetPixelsPerUnitMultiplier(2);
  UiRect& slide = UiRect::Create("Handle Slide Area", volume);
  slide.Stretch();
  // The inset is half the handle's width of 72, so the knob stays within the row at both ends of
  // its travel.
  slide.SetOffsetMin({36, 0});
  slide.SetOffsetMax({-36, 0});
  UiRect& handle = UiRect::Create("Handle", slide);
  handle.SetSizeDelta({72, 0});
  auto* handleImage = handle.gameObject().AddComponent<UiImage>();
  handleImage->SetSprite(engine::SpriteAtlas::Get("ui/joystick_knob"));
  auto* slider = volume.gameObject().AddComponent<engine::Slider>();
  slider->SetFillRect(&fill);
  slider->SetHandleRect(&handle);
  slider->SetTargetGraphic(handleImage);
  // In a row 424 pixels wide the knob's centre is at 18 + 0.6 * 388 = 250.8 and the knob covers
  // about 233 to 269. The probes at 20 % (pixel 85) and 85 % (pixel 360) therefore hit bare fill
  // and bare track.
  slider->SetValue(0.6f);

  UiRect& nameRect = Rect(cardRect.gameObject(), "Name", 100);
  Panel(nameRect, "ui/panel", Color::FromHex(0xfffaf0)).SetPixelsPerUnitMultiplier(2);
  UiRect& nameText = UiRect::Create("Text", nameRect);
  nameText.Stretch();
  nameText.SetOffsetMin({28, 0});
  nameText.SetOffsetMax({-28, 0});
  // The label starts empty because the field writes its own text into it.
  UiText& typed = Label(nameText, "", 48, ink, TextAnchor::MiddleLeft);
  auto* field = nameRect.gameObject().AddComponent<engine::InputField>();
  field->SetTextComponent(&typed);
  field->SetText("Mèo Pelko");

  UiRect& languageRect = Rect(cardRect.gameObject(), "Language", 100);
  Panel(languageRect, "ui/button_blue");
  UiText& caption = Label(languageRect, "", 48, Color::White());
  auto* dropdown = languageRect.gameObject().AddComponent<engine::Dropdown>();
  dropdown->SetCaptionText(&caption);
  dropdown->AddOptions({"English", "Tiếng Việt"});
  // The index counts from 0, so this picks the second option, and the options have to be added
  // first.
  dropdown->SetValue(1);

  // A list of rows that scrolls; the rows below its window are clipped.
  UiRect& listRect = Rect(cardRect.gameObject(), "List", 420);
  Panel(listRect, "ui/panel_dark").SetPixelsPerUnitMultiplier(2);
  UiRect& viewport = UiRect::Create("Viewport", listRect);
  viewport.Stretch();
  viewport.SetOffsetMin({16, 16});
  // The right inset of 52 holds the scroll bar: 16 of margin, 28 of bar and a gap of 8.
  viewport.SetOffsetMax({-52, -16});
  viewport.gameObject().AddComponent<engine::UiClip>();
  UiRect& content = UiRect::Create("Content", viewport);
  content.SetAnchors({0, 1}, {1, 1});
  // With the pivot at the top, the content grows downwards when the fitter sets its height, and
  // the first row stays at the top of the viewport.
  content.SetPivot({0.5f, 1});
  // Takes the full width of the viewport from its anchors. The height starts at 0 and comes from
  // the fitter.
  content.SetSizeDelta({0, 0});
  auto* rows = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  rows->SetSpacing(8);
  rows->SetChildForceExpandHeight(false);
  content.gameObject().AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  // Eight rows of 88 with 7 gaps of 8 make 760 units, against a viewport of 420 - 32 = 388, so the
  // list has to scroll.
  for (int i = 1; i <= 8; ++i) {
    UiRect& row = Rect(content.gameObject(), "Row " + std::to_string(i), 88);
    // Odd rows use one sprite and even rows the other, so the probes can tell the first row from
    // the second by its dominant colour.
    Panel(row, i % 2 ? "ui/slot_2" : "ui/slot_4").SetPixelsPerUnitMultiplier(1.5f);
    Label(row, "Phần thưởng " + std::to_string(i), 40, Color::White());
  }
  auto* scroll = listRect.gameObject().AddComponent<engine::ScrollView>();
  scroll->SetContent(&content);
  scroll->SetViewport(&viewport);
  scroll->horizontal = false;
  UiRect& barRect = UiRect::Create("Scrollbar", listRect);
  barRect.SetAnchors({1, 0}, {1, 1});
  barRect.SetPivot({1, 0.5f});
  // A size delta of -32 with a centred pivot leaves 16 units above and below, level with the
  // viewport.
  barRect.SetSizeDelta({28, -32});
  barRect.SetAnchoredPosition({-16, 0});
  Panel(barRect, "ui/bar_bg");
  UiRect& barHandle = UiRect::Create("Handle", barRect);
  barHandle.SetSizeDelta({0, 0});
  Panel(barHandle, "ui/bar_yellow");
  auto* bar = barRect.gameObject().AddComponent<engine::Scrollbar>();
  bar->SetDirection(engine::SliderDirection::BottomToTop);
  bar->SetHandleRect(&barHandle);
  scroll->SetVerticalScrollbar(bar);

  // A cooldown dial (a knob filled radially, a quarter gone) and a rating.
  UiRect& dialRow = Rect(cardRect.gameObject(), "Dial", 150);
  UiRect& dial = UiRect::Create("Cooldown", dialRow);
  dial.SetAnchors({0, 0.5f}, {0, 0.5f});
  dial.SetPivot({0, 0.5f});
  dial.SetSizeDelta({150, 150});
  auto* dialImage = dial.gameObject().AddComponent<UiImage>();
  dialImage->SetSprite(engine::SpriteAtlas::Get("ui/joystick_knob"));
  dialImage->SetColor(Color::FromHex(0xff8a1c));
  dialImage->SetType(UiImage::Type::Filled);
  dialImage->SetFillMethod(UiImage::FillMethod::Radial360);
  dialImage->SetFillOrigin(2);  // from the top, clockwise
  dialImage->SetFillAmount(0.75f);
  UiRect& stars = UiRect::Create("Stars", dialRow);
  stars.Stretch();
  // Starts 40 units past the dial's 150. The height left is 150 - 40 = 110, exactly one star.
  stars.SetOffsetMin({190, 20});
  stars.SetOffsetMax({0, -20});
  auto* starRow = stars.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  starRow->SetSpacing(12);
  // Keeps the stars 110 wide and packed at the left instead of spreading them over the row.
  starRow->SetChildForceExpandWidth(false);
  starRow->SetChildAlignment(TextAnchor::MiddleLeft);
  for (int i = 0; i < 3; ++i) {
    UiRect& star = UiRect::Create("Star", stars);
    auto* element = star.gameObject().AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(110);
    element->SetPreferredHeight(110);
    star.gameObject().AddComponent<UiImage>()->SetSprite(engine::SpriteAtlas::Get(i < 2 ? "ui/star" : "ui/star_empty"));
  }

  // The rectangles and bounds read below are filled in by layout, which needs a frame. The second
  // frame lets parts that depend on laid-out sizes, such as the list and its bar, settle.
  runtime.Step(1.0 / 60);
  runtime.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(root.gameObject().GetComponent<engine::UiCanvas>()->scaleFactor(), 0.5f);
  EXPECT_GT(titleText.fontSizeUsedForBestFit(), 0);
  EXPECT_GT(scroll->contentBounds().size().y, scroll->viewBounds().size().y) << "the list scrolls";

  const std::string path = ScreenshotPath("ui_sample_screen.png");
  std::string error;
  ASSERT_TRUE(engine::RenderToPng(runtime, kWidth, kHeight, path, &error)) << error;
  // Reading the written file back makes the encoded PNG part of what is tested.
  Picture pic(path);
  ASSERT_TRUE(pic.ok());

  // WorldRect is in screen pixels from the lower left corner, so its points can go straight to
  // AtScreen.
  auto centre = [](const UiRect& r) { return r.WorldRect().center(); };
  const engine::Rect cardArea = cardRect.WorldRect();
  ExpectColor(pic, {4, 4}, 0x1e2a3a, "the backdrop in the corner");
  ExpectColor(pic, {cardArea.x + 40, cardArea.y + 40}, 0xf7e7c6, "inside the card: the panel's own fill");
  // One channel is enough to tell the two apart: the card's red is 0xf7 (247) and the backdrop's
  // is 0x1e (30).
  EXPECT_LT(AtScreen(pic, {cardArea.x + 1, cardArea.yMax() - 1}).r, 100) << "the card's rounded corner lets the backdrop show";
  // Probed near the left edge because a white letter of the centred label would give '-'.
  EXPECT_EQ(Dominant(AtScreen(pic, {play.WorldRect().x + 16, centre(play).y})), 'g') << "the green button";
  EXPECT_GT(Brightest(pic, play.WorldRect()), 240) << "with its white label";
  EXPECT_EQ(Dominant(AtScreen(pic, centre(check) + glm::vec2(-8, 8))), 'g') << "the toggle shows its check";
  const engine::Rect t = trackRect.WorldRect();
  EXPECT_EQ(Dominant(AtScreen(pic, {t.x + t.width * 0.2f, t.center().y})), 'b') << "the slider's fill at 20 %";
  // The area is x, y, width and height: a strip of 20 x 2 pixels in which no channel of any pixel
  // may reach 80.
  EXPECT_LT(Brightest(pic, {t.x + t.width * 0.85f, t.center().y - 1, 20, 2}), 80) << "its empty track at 85 %";
  // Asking for the darkest channel means that all 16 pixels of the patch must be light.
  EXPECT_GT(Darkest(pic, {centre(handle).x - 2, centre(handle).y - 2, 4, 4}), 180) << "its handle at 60 %";
  EXPECT_LT(Darkest(pic, {nameText.WorldRect().x, centre(nameText).y - 8, 100, 16}), 100)
      << "dark letters of the typed name";
  // The strip runs from 60 to 20 pixels before the text area's right end, so one dark pixel of a
  // letter there would fail it.
  EXPECT_GT(Darkest(pic, {nameText.WorldRect().xMax() - 60, centre(nameText).y - 8, 40, 16}), 150)
      << "and nothing after its end";
  EXPECT_GT(Brightest(pic, languageRect.WorldRect()), 240) << "the dropdown's caption";
  const engine::Rect view = viewport.WorldRect();
  // Children keep the order of their creation, so index 0 is "Row 1".
  const auto& rowObjects = content.gameObject().children();
  EXPECT_EQ(Dominant(AtScreen(pic, {view.x + 12, rowObjects[0]->GetComponent<UiRect>()->WorldRect().center().y})), 'b')
      << "the first row";
  EXPECT_EQ(Dominant(AtScreen(pic, {view.x + 12, rowObjects[1]->GetComponent<UiRect>()->WorldRect().center().y})), 'r')
      << "the second row";
  // Row 8 starts 7 * 96 = 672 units below the top of the content, well past the viewport's 388.
  EXPECT_LT(rowObjects.back()->GetComponent<UiRect>()->WorldRect().yMax(), view.y)
      << "the last row lies below the list's window";
  // The fifth row spans 384 to 472 units and so crosses the viewport's lower edge at 388. Without
  // the clip it would paint this strip just below that edge.
  EXPECT_LT(Brightest(pic, {view.center().x - 20, view.y - 3, 40, 2}), 100)
      << "and is clipped: under the window the dark list panel shows";
  EXPECT_EQ(Dominant(AtScreen(pic, centre(barHandle))), 'r') << "the scroll bar's handle at the top";
  // The two probes lie 15 pixels sideways and 15 up or down from the centre, about 21 away in all,
  // which is inside the dial's radius of 37.5. Filling three quarters clockwise from the top
  // leaves just the upper left quarter empty.
  const engine::Rect d = dial.WorldRect();
  EXPECT_EQ(Dominant(AtScreen(pic, {d.center().x + d.width * 0.2f, d.center().y - d.height * 0.2f})), 'r')
      << "the dial's lower right is still filled";
  ExpectColor(pic, {d.center().x - d.width * 0.2f, d.center().y + d.height * 0.2f}, 0xf7e7c6,
              "its upper left quarter is used up: the card shows", 16);
  const auto& starObjects = stars.gameObject().children();
  const Pixel gold = AtScreen(pic, centre(*starObjects[0]->GetComponent<UiRect>()));
  const Pixel grey = AtScreen(pic, centre(*starObjects[2]->GetComponent<UiRect>()));
  EXPECT_TRUE(gold.r > 200 && gold.g > 150 && gold.b < 120) << "a gold star";
  EXPECT_TRUE(std::abs(grey.r - grey.b) < 30 && grey.r < 140) << "an empty star";
}

}  // namespace
