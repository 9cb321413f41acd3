/*
 * Drives the safe-area components on a simulated screen and checks the anchors they give a
 * stretched rectangle. The fixture resets the static Screen state, and Build puts a CanvasHelper
 * on the canvas and a SafeAreaHelper on a child. A test then changes the screen size, the current
 * GUIManager screen or the parent, in most cases runs a frame with ui.Step, and reads the anchors
 * as fractions of the canvas. Screen, the GUIManager templates and CanvasHelper's listeners are
 * static, so they outlive a test object unless reset or removed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/UI/UiDriver.h"
#include "GUIManager/GUIManager.h"
#include "GUIManager/ScreenBase.h"
#include "SafeArea/BannerHelper.h"
#include "SafeArea/CanvasHelper.h"
#include "SafeArea/SafeAreaHelper.h"
#include "support/UiTestScene.h"

namespace {

using engine::Screen;
using engine::UiRect;

class BannerScreen : public ScreenBase {
 public:
  bool IsShouldShowBanner() override { return true; }
};
class PlainScreen : public ScreenBase {};

// A phone of 1080 x 1920 pixels with a canvas helper and one safe-area
// rectangle stretched over it.
class SafeAreaTest : public ::testing::Test {
 protected:
  SafeAreaTest() {
    Screen::Reset();
    Screen::SetMobile(true);
  }
  ~SafeAreaTest() override {
    GUIManager::ClearTemplates();
    Screen::Reset();
  }
  // Kept out of the constructor so that a test can first choose the safe area or the mobile flag;
  // the closing step lets the helpers apply it.
  void Build() {
    helper = canvas.gameObject().AddComponent<CanvasHelper>();
    safe = &UiRect::Create("Safe", canvas.rectTransform());
    safe->Stretch();
    safe->gameObject().AddComponent<SafeAreaHelper>();
    ui.Step();
  }

  // Declared first because members are initialised in order: ui binds to it, and it is destroyed
  // last.
  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  engine::UiDriver ui{runtime};
  CanvasHelper* helper = nullptr;
  UiRect* safe = nullptr;
};

TEST_F(SafeAreaTest, ANotchOfAHundredPixelsAtTheTopLowersTheTopAnchor) {
  Screen::SetSafeArea({0, 0, 1080, 1820});
  Build();
  EXPECT_EQ(safe->anchorMin(), glm::vec2(0, 0));
  EXPECT_FLOAT_EQ(safe->anchorMax().y, 1820.f / 1920.f);
  EXPECT_FLOAT_EQ(safe->anchorMax().x, 1);
  EXPECT_FLOAT_EQ(safe->rect().height, 1820) << "zero offsets cover exactly the safe area";
  EXPECT_EQ(CanvasHelper::GetCanvasSize(), glm::vec2(1080, 1920));
  // The position is the offset between the centres: the safe area's is at 1820 / 2 = 910, the
  // canvas's at 1920 / 2 = 960, hence -50.
  EXPECT_EQ(CanvasHelper::GetSafeAreaPosition(), glm::vec2(0, -50));
  EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), glm::vec2(1080, 1820));

  // The notch goes (the phone turned its cut-out away): every helper re-applies.
  Screen::SetSafeArea({0, 0, 1080, 1920});
  ui.Step();
  EXPECT_FLOAT_EQ(safe->anchorMax().y, 1);
}

TEST_F(SafeAreaTest, TheBannerStripFollowsTheCurrentScreen) {
  GUIManager::RegisterTemplate("Shop", [](engine::GameObject& root) { root.AddComponent<BannerScreen>(); });
  GUIManager::RegisterTemplate("Battle", [](engine::GameObject& root) { root.AddComponent<PlainScreen>(); });
  auto* gui = engine::GameObject::Create("GUIManager")->AddComponent<GUIManager>();
  struct Case {
    float dpi;
    BannerHelper::BannerPos pos;
    float pixels;
  } cases[] = {
      {420, BannerHelper::BannerPos::BOTTOM, 150},  // round(2.625) = 3
      {400, BannerHelper::BannerPos::BOTTOM, 100},  // round(2.5) = 2, halves to even
      {480, BannerHelper::BannerPos::TOP, 150},
  };
  Build();
  auto* banner = canvas.gameObject().AddComponent<BannerHelper>();
  for (const auto& c : cases) {
    Screen::SetDpi(c.dpi);
    banner->pos = c.pos;
    gui->SetScreen("Shop");
    ui.Step();
    EXPECT_TRUE(banner->isOffset());
    // The strip is 50 pixels times the rounded dpi / 160: 480 / 160 = 3 gives 150, so a top banner
    // leaves anchorMax.y at 1770 / 1920.
    EXPECT_FLOAT_EQ(banner->BannerHeightPixels(), c.pixels) << c.dpi;
    if (c.pos == BannerHelper::BannerPos::BOTTOM)
      EXPECT_FLOAT_EQ(safe->anchorMin().y, c.pixels / 1920) << c.dpi;
    else
      EXPECT_FLOAT_EQ(safe->anchorMax().y, (1920 - c.pixels) / 1920) << c.dpi;
    gui->SetScreen("Battle");
    ui.Step();
    EXPECT_FALSE(banner->isOffset()) << "gone within a frame of the screen change";
    EXPECT_EQ(safe->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(safe->anchorMax(), glm::vec2(1, 1));
  }
}

TEST_F(SafeAreaTest, AMovedRectangleReRegistersWithTheOtherCanvasAndIsAnchoredAtOnce) {
  Screen::SetSafeArea({0, 40, 1080, 1880});
  Build();
  engine::UiCanvas& popup = uitest::MakeCanvas("Popup", 5);
  auto* other = popup.gameObject().AddComponent<CanvasHelper>();
  // The fourth component takes 100 pixels off the top: 40 + 1880 - 100 = 1820, while the bottom
  // anchor stays at 40 / 1920.
  other->offsetAnchor = {0, 0, 0, 100};
  ui.Step();
  safe->gameObject().SetParent(&popup.gameObject());
  // No step lies between SetParent and these checks, so the change of canvas must be handled
  // inside the call itself.
  EXPECT_EQ(safe->gameObject().GetComponent<SafeAreaHelper>()->canvasHelper(), other);
  EXPECT_TRUE(helper->safeAreaTransform().empty());
  ASSERT_EQ(other->safeAreaTransform().size(), 1u);
  EXPECT_FLOAT_EQ(safe->anchorMin().y, 40.f / 1920.f);
  EXPECT_FLOAT_EQ(safe->anchorMax().y, (40.f + 1880.f - 100.f) / 1920.f) << "with that canvas's inset";
  safe->gameObject().SetParent(&popup.gameObject());
  EXPECT_EQ(other->safeAreaTransform().size(), 1u) << "no second entry";
}

TEST_F(SafeAreaTest, DesktopResizeTellsOncePerChange) {
  Screen::SetMobile(false);
  Build();
  int told = 0;
  // The lambda holds a reference to the local counter and the event is static, so the listener has
  // to be removed before the test returns.
  const int id = CanvasHelper::onResolutionChange.AddListener([&] { ++told; });
  ui.Step(3);
  EXPECT_EQ(told, 0);
  Screen::SetSize(1600, 900);
  ui.Step(3);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(CanvasHelper::isLandscape);
  Screen::SetSize(900, 1600);
  ui.Step();
  EXPECT_EQ(told, 2);
  EXPECT_FALSE(CanvasHelper::isLandscape);
  CanvasHelper::onResolutionChange.RemoveListener(id);
}

TEST_F(SafeAreaTest, ACanvasWithoutSizeKeepsTheAnchorsAndNoHelperReadsZero) {
  Build();
  canvas.SetEnabled(false);  // no longer follows the screen
  canvas.rectTransform().SetSizeDelta({0, 0});
  safe->SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
  // Dividing by the zero canvas size would give NaN or infinite anchors; the call has to leave the
  // old ones.
  helper->ApplySafeArea(*safe);
  EXPECT_EQ(safe->anchorMin(), glm::vec2(0.1f, 0.2f)) << "not NaN";
  EXPECT_EQ(safe->anchorMax(), glm::vec2(0.9f, 0.8f));
  engine::GameObject::Destroy(&canvas.gameObject());
  ui.Step();
  EXPECT_TRUE(CanvasHelper::helpers().empty());
  EXPECT_EQ(CanvasHelper::GetCanvasSize(), glm::vec2(0.f));
}

}  // namespace
