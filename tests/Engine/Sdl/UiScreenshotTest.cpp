#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <stb_image.h>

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

// A sample screen with every widget, drawn offscreen at 540 x 960 (half the
// reference size) and probed at known pixels.
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::UiImage;
using engine::UiRect;
using engine::UiText;

constexpr int kWidth = 540, kHeight = 960;

std::filesystem::path ShotFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  auto folder = (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "screenshots";
  std::filesystem::create_directories(folder, ec);
  return folder;
}

// A rounded panel (48 x 48, 16-pixel corners) and a disc, drawn here: the
// generated game art is not needed to see slicing and fills work.
std::unique_ptr<engine::SpriteAtlas> MakeUiAtlas() {
  constexpr int W = 96, H = 48;
  std::vector<uint8_t> px(W * H * 4, 0);
  auto put = [&](int x, int y, float coverage, uint8_t shade) {
    uint8_t* p = &px[(y * W + x) * 4];
    p[0] = p[1] = p[2] = shade;
    p[3] = static_cast<uint8_t>(std::clamp(coverage, 0.f, 1.f) * 255.f + 0.5f);
  };
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      // Distance outside a 16-pixel rounded corner.
      const float cx = std::clamp(x + 0.5f, 16.f, 32.f), cy = std::clamp(y + 0.5f, 16.f, 32.f);
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      put(x, y, 16.5f - d, d > 12 ? 200 : 255);  // a soft grey rim
      const float disc = std::hypot(x + 0.5f - 24.f, y + 0.5f - 24.f);
      put(48 + x, y, 24.f - disc, 255);
    }
  auto texture = std::make_shared<engine::Texture>("ui-test-atlas", W, H, std::move(px));
  auto sprite = [](const char* name, engine::RectInt r, glm::vec4 border) {
    engine::Sprite s;
    s.name = name;
    s.rect = r;
    s.border = border;
    s.pixelsPerUnit = 100;
    return s;
  };
  return engine::SpriteAtlas::Make(texture, {sprite("panel", {0, 0, 48, 48}, glm::vec4(16.f)),
                                             sprite("disc", {48, 0, 48, 48}, glm::vec4(0.f))});
}

struct Pixel {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::string& path) { data_ = stbi_load(path.c_str(), &w_, &h_, &n_, 4); }
  ~Picture() {
    if (data_) stbi_image_free(data_);
  }
  bool ok() const { return data_ != nullptr; }
  // At a screen point (lower left origin).
  Pixel At(glm::vec2 screen) const {
    const int x = std::clamp(static_cast<int>(screen.x), 0, w_ - 1);
    const int y = std::clamp(h_ - 1 - static_cast<int>(screen.y), 0, h_ - 1);
    const unsigned char* p = data_ + (y * w_ + x) * 4;
    return {p[0], p[1], p[2]};
  }
  // The brightest and the darkest channel in an area.
  int Brightest(const engine::Rect& area) const { return Extreme(area, true); }
  int Darkest(const engine::Rect& area) const { return Extreme(area, false); }

 private:
  int Extreme(const engine::Rect& area, bool brightest) const {
    int best = brightest ? 0 : 255;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
        const Pixel p = At({x, y});
        best = brightest ? std::max({best, p.r, p.g, p.b}) : std::min({best, p.r, p.g, p.b});
      }
    return best;
  }
  unsigned char* data_ = nullptr;
  int w_ = 0, h_ = 0, n_ = 0;
};

void ExpectColor(const Picture& pic, glm::vec2 at, const Color& want, const std::string& what) {
  const Pixel got = pic.At(at);
  const engine::Rgba8 w = want.ToRgba8();
  EXPECT_NEAR(got.r, w.r, 10) << what;
  EXPECT_NEAR(got.g, w.g, 10) << what;
  EXPECT_NEAR(got.b, w.b, 10) << what;
}

class UiScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(engine::SdlFontProvider::InstallDefault(&error)) << error;
    engine::SpriteAtlas::SetMain(MakeUiAtlas());
    engine::Screen::SetSize(kWidth, kHeight);
  }
  void TearDown() override {
    engine::Screen::Reset();
    engine::Fonts::Install(nullptr);
    engine::SpriteAtlas::SetMain(nullptr);
  }

  UiRect& Rect(GameObject& parent, const std::string& name, float height) {
    UiRect& r = UiRect::Create(name, &parent);
    r.gameObject().AddComponent<engine::LayoutElement>()->SetPreferredHeight(height);
    return r;
  }
  UiImage& Panel(UiRect& r, const Color& color, const char* sprite = "panel") {
    auto* image = r.gameObject().AddComponent<UiImage>();
    image->SetSprite(engine::SpriteAtlas::Get(sprite));
    image->SetType(UiImage::Type::Sliced);
    image->SetColor(color);
    return *image;
  }
  UiText& Label(UiRect& parent, const std::string& text, int size, const Color& color,
                TextAnchor anchor = TextAnchor::MiddleCenter) {
    UiRect& r = UiRect::Create("Label", parent);
    r.Stretch();
    auto* label = r.gameObject().AddComponent<UiText>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(anchor);
    label->SetRaycastTarget(false);
    return *label;
  }

  engine::Runtime runtime;
};

TEST_F(UiScreenshotTest, SampleScreenWithEveryWidget) {
  const Color backdrop = Color::FromHex(0x1e2a3a), card = Color::FromHex(0xf4efe6),
              green = Color::FromHex(0x4caf50), ink = Color::FromHex(0x2b2b2b), blue = Color::FromHex(0x3c8dde),
              track = Color::FromHex(0xc9c1b4);
  UiRect& root = UiRect::Create("Canvas");
  root.gameObject().AddComponent<engine::UiCanvas>();
  root.gameObject().AddComponent<engine::UiScaler>()->matchWidthOrHeight = 0.5f;
  UiRect& back = UiRect::Create("Backdrop", root);
  back.Stretch();
  back.gameObject().AddComponent<UiImage>()->SetColor(backdrop);

  UiRect& title = UiRect::Create("Title", root);
  title.SetAnchors({0, 1}, {1, 1});
  title.SetPivot({0.5f, 1});
  title.SetSizeDelta({-80, 160});
  title.SetAnchoredPosition({0, -40});
  UiText& titleText = Label(title, "<b>Cài đặt</b> <color=#ffd54f>Pelko</color>", 96, Color::White());

  // The card: a 9-sliced panel with the widgets in a column.
  UiRect& cardRect = UiRect::Create("Card", root);
  cardRect.SetAnchors({0, 0}, {1, 1});
  cardRect.SetOffsetMin({60, 60});
  cardRect.SetOffsetMax({-60, -240});
  Panel(cardRect, card);
  auto* column = cardRect.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->SetPadding({40, 40, 40, 40});
  column->SetSpacing(28);
  column->SetChildForceExpandHeight(false);

  UiRect& play = Rect(cardRect.gameObject(), "Play", 130);
  Panel(play, green);
  play.gameObject().AddComponent<engine::Button>();
  Label(play, "<b>Chơi ngay</b>", 56, Color::White());

  UiRect& sound = Rect(cardRect.gameObject(), "Sound", 90);
  UiRect& box = UiRect::Create("Box", sound);
  box.SetAnchors({0, 0.5f}, {0, 0.5f});
  box.SetPivot({0, 0.5f});
  box.SetSizeDelta({80, 80});
  Panel(box, Color::White()).SetPixelsPerUnitMultiplier(1.5f);
  UiRect& check = UiRect::Create("Check", box);
  check.Stretch();
  check.SetOffsetMin({18, 18});
  check.SetOffsetMax({-18, -18});
  auto* checkImage = check.gameObject().AddComponent<UiImage>();
  checkImage->SetSprite(engine::SpriteAtlas::Get("disc"));
  checkImage->SetColor(blue);
  auto* toggle = sound.gameObject().AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(box.gameObject().GetComponent<UiImage>());
  toggle->SetGraphic(checkImage);
  toggle->SetIsOn(true);
  UiRect& soundLabel = UiRect::Create("Text", sound);
  soundLabel.Stretch();
  soundLabel.SetOffsetMin({110, 0});
  Label(soundLabel, "Âm thanh và nhạc nền", 44, ink, TextAnchor::MiddleLeft);

  UiRect& volume = Rect(cardRect.gameObject(), "Volume", 60);
  UiRect& trackRect = UiRect::Create("Track", volume);
  trackRect.Stretch();
  trackRect.SetOffsetMin({0, 16});
  trackRect.SetOffsetMax({0, -16});
  Panel(trackRect, track).SetPixelsPerUnitMultiplier(4);
  UiRect& fillArea = UiRect::Create("Fill Area", trackRect);
  fillArea.Stretch();
  UiRect& fill = UiRect::Create("Fill", fillArea);
  fill.SetSizeDelta({0, 0});
  Panel(fill, blue).SetPixelsPerUnitMultiplier(4);
  UiRect& slide = UiRect::Create("Handle Slide Area", volume);
  slide.Stretch();
  slide.SetOffsetMin({30, 0});
  slide.SetOffsetMax({-30, 0});
  UiRect& handle = UiRect::Create("Handle", slide);
  handle.SetSizeDelta({60, 0});
  auto* handleImage = handle.gameObject().AddComponent<UiImage>();
  handleImage->SetSprite(engine::SpriteAtlas::Get("disc"));
  handleImage->SetColor(Color::White());
  auto* slider = volume.gameObject().AddComponent<engine::Slider>();
  slider->SetFillRect(&fill);
  slider->SetHandleRect(&handle);
  slider->SetTargetGraphic(handleImage);
  slider->SetValue(0.6f);

  UiRect& nameRect = Rect(cardRect.gameObject(), "Name", 100);
  Panel(nameRect, Color::White());
  UiRect& nameText = UiRect::Create("Text", nameRect);
  nameText.Stretch();
  nameText.SetOffsetMin({24, 0});
  nameText.SetOffsetMax({-24, 0});
  UiText& typed = Label(nameText, "", 48, ink, TextAnchor::MiddleLeft);
  auto* field = nameRect.gameObject().AddComponent<engine::InputField>();
  field->SetTextComponent(&typed);
  field->SetText("Mèo Pelko");

  UiRect& languageRect = Rect(cardRect.gameObject(), "Language", 100);
  Panel(languageRect, Color::FromHex(0xe3dccf));
  UiText& caption = Label(languageRect, "", 48, ink);
  auto* dropdown = languageRect.gameObject().AddComponent<engine::Dropdown>();
  dropdown->SetCaptionText(&caption);
  dropdown->AddOptions({"English", "Tiếng Việt"});
  dropdown->SetValue(1);

  // A list of rows that scrolls; the rows below its window are clipped.
  UiRect& listRect = Rect(cardRect.gameObject(), "List", 420);
  Panel(listRect, Color::FromHex(0xe9e3d8));
  UiRect& viewport = UiRect::Create("Viewport", listRect);
  viewport.Stretch();
  viewport.SetOffsetMin({12, 12});
  viewport.SetOffsetMax({-44, -12});
  viewport.gameObject().AddComponent<engine::UiClip>();
  UiRect& content = UiRect::Create("Content", viewport);
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  auto* rows = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  rows->SetSpacing(8);
  rows->SetChildForceExpandHeight(false);
  content.gameObject().AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 1; i <= 8; ++i) {
    UiRect& row = Rect(content.gameObject(), "Row " + std::to_string(i), 88);
    Panel(row, i % 2 ? Color::White() : Color::FromHex(0xfff3c4));
    Label(row, "Phần thưởng " + std::to_string(i), 40, ink);
  }
  auto* scroll = listRect.gameObject().AddComponent<engine::ScrollView>();
  scroll->SetContent(&content);
  scroll->SetViewport(&viewport);
  scroll->horizontal = false;
  UiRect& barRect = UiRect::Create("Scrollbar", listRect);
  barRect.SetAnchors({1, 0}, {1, 1});
  barRect.SetPivot({1, 0.5f});
  barRect.SetSizeDelta({24, -24});
  barRect.SetAnchoredPosition({-12, 0});
  Panel(barRect, track).SetPixelsPerUnitMultiplier(4);
  UiRect& barHandle = UiRect::Create("Handle", barRect);
  barHandle.SetSizeDelta({0, 0});
  Panel(barHandle, Color::FromHex(0x8d8577)).SetPixelsPerUnitMultiplier(4);
  auto* bar = barRect.gameObject().AddComponent<engine::Scrollbar>();
  bar->SetDirection(engine::SliderDirection::BottomToTop);
  bar->SetHandleRect(&barHandle);
  scroll->SetVerticalScrollbar(bar);

  // A cooldown dial: a disc filled radially, a quarter gone.
  UiRect& dialRow = Rect(cardRect.gameObject(), "Dial", 150);
  UiRect& dial = UiRect::Create("Cooldown", dialRow);
  dial.SetSizeDelta({150, 150});
  auto* dialImage = dial.gameObject().AddComponent<UiImage>();
  dialImage->SetSprite(engine::SpriteAtlas::Get("disc"));
  dialImage->SetColor(Color::FromHex(0xef6c00));
  dialImage->SetType(UiImage::Type::Filled);
  dialImage->SetFillMethod(UiImage::FillMethod::Radial360);
  dialImage->SetFillOrigin(2);  // from the top, clockwise
  dialImage->SetFillAmount(0.75f);

  runtime.Step(1.0 / 60);
  runtime.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(root.gameObject().GetComponent<engine::UiCanvas>()->scaleFactor(), 0.5f);
  EXPECT_GT(titleText.fontSizeUsedForBestFit(), 0);
  EXPECT_GT(scroll->contentBounds().size().y, scroll->viewBounds().size().y) << "the list scrolls";

  const std::string path = (ShotFolder() / "ui_sample_screen.png").string();
  std::string error;
  ASSERT_TRUE(engine::RenderToPng(runtime, kWidth, kHeight, path, &error)) << error;
  Picture pic(path);
  ASSERT_TRUE(pic.ok());

  auto centre = [](const UiRect& r) { return r.WorldRect().center(); };
  ExpectColor(pic, {4, 4}, backdrop, "backdrop in the corner");
  ExpectColor(pic, {cardRect.WorldRect().x + 30, cardRect.WorldRect().y + 30}, card, "inside the card");
  EXPECT_LT(pic.At({cardRect.WorldRect().x + 1, cardRect.WorldRect().yMax() - 1}).r, 100)
      << "the card's rounded corner lets the backdrop show";
  ExpectColor(pic, {play.WorldRect().x + 20, centre(play).y}, green, "the button");
  EXPECT_GT(pic.Brightest(play.WorldRect()), 240) << "its white label";
  ExpectColor(pic, centre(check), blue, "the toggle's check");
  const engine::Rect t = trackRect.WorldRect();
  ExpectColor(pic, {t.x + t.width * 0.2f, t.center().y}, blue, "the slider's fill at 20 %");
  ExpectColor(pic, {t.x + t.width * 0.9f, t.center().y}, track, "its empty track at 90 %");
  ExpectColor(pic, centre(handle), Color::White(), "its handle");
  EXPECT_LT(pic.Darkest({nameText.WorldRect().x, centre(nameText).y - 8, 120, 16}), 100)
      << "dark letters of the typed name";
  EXPECT_GT(pic.Darkest({nameText.WorldRect().xMax() - 60, centre(nameText).y - 8, 40, 16}), 200)
      << "and white after its end";
  const engine::Rect view = viewport.WorldRect();
  const GameObject* lastRow = content.gameObject().children().back();
  EXPECT_LT(lastRow->GetComponent<UiRect>()->WorldRect().yMax(), view.y) << "the last row lies below the window";
  ExpectColor(pic, {view.center().x, view.y - 2}, Color::FromHex(0xe9e3d8), "and is clipped: the list's own panel");
  ExpectColor(pic, {view.center().x, view.yMax() - 8}, Color::White(), "the first row shows");
  const engine::Rect d = dial.WorldRect();
  ExpectColor(pic, {d.center().x + d.width * 0.25f, d.center().y}, Color::FromHex(0xef6c00), "the dial's right");
  ExpectColor(pic, {d.center().x - d.width * 0.2f, d.center().y + d.height * 0.2f}, card,
              "the dial's upper left quarter is used up");
}

}  // namespace
