/*
 * Checks which items of a long list stay switched on as it scrolls, using the engine's own scroll
 * view, layout group and fitter. A test builds the list, moves the content and steps a frame, on
 * which the view reports the move and the occlusion component compares item positions with a band
 * around the view. The first report also turns the layout off, and a refresh turns it and the
 * items back on until the next report. The expected item numbers follow from the 100 unit item
 * height and the scroll offset.
 */
#include <gtest/gtest.h>

#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/UiClip.h"
#include "Engine/UI/UiDriver.h"
#include "UI_Extensions/PelkoUIScrollRectOcclusion.h"
#include "support/UiTestScene.h"

namespace {

using engine::UiRect;

// The engine's scroll view, 400 x 500 at (100, 100), over a column of 100 x
// 100 items stacked by a vertical group whose content fits its height.
class PelkoUIScrollRectOcclusionTest : public ::testing::Test {
 protected:
  // The occlusion component initialises as it is added, so the view must have its content and
  // items by then. The closing step runs the layout, which gives the content its height: 30 items
  // make 3000.
  void Build(int count, bool horizontal = false, bool vertical = true) {
    engine::UiImage& frame = uitest::Box(canvas.gameObject(), "List", 100, 100, 400, 500);
    view = frame.gameObject().AddComponent<engine::ScrollView>();
    UiRect& viewport = UiRect::Create("Viewport", frame.rectTransform());
    viewport.Stretch();
    viewport.gameObject().AddComponent<engine::UiClip>();
    content = &uitest::TopAlignedContent(viewport, 0);
    group = content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    // The group only places the items; their own 100 x 100 size stays.
    group->SetChildControlHeight(false);
    group->SetChildControlWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildForceExpandWidth(false);
    fitter = content->gameObject().AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < count; ++i) UiRect::Create("Item" + std::to_string(i), *content);
    view->SetContent(content);
    view->SetViewport(&viewport);
    view->horizontal = horizontal;
    view->vertical = vertical;
    view->inertia = false;
    occlusion = frame.gameObject().AddComponent<PelkoUIScrollRectOcclusion>();
    ui.Step();
  }
  bool On(int i) const { return content->gameObject().children()[i]->activeSelf(); }
  void ScrollTo(float y) {
    content->SetAnchoredPosition({content->anchoredPosition().x, y});
    ui.Step();
  }

  // Declared first, so it is built before the canvas and the driver and destroyed after them.
  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  engine::UiDriver ui{runtime};
  engine::ScrollView* view = nullptr;
  UiRect* content = nullptr;
  engine::VerticalLayoutGroup* group = nullptr;
  engine::ContentSizeFitter* fitter = nullptr;
  PelkoUIScrollRectOcclusion* occlusion = nullptr;
};

TEST_F(PelkoUIScrollRectOcclusionTest, SwitchesItemsAgainstABandOfOneItemEitherSide) {
  Build(30);
  ASSERT_TRUE(occlusion->IsInitialized());
  EXPECT_FLOAT_EQ(content->rect().height, 3000) << "laid out before the first scroll";
  EXPECT_TRUE(group->enabled());
  // Item i's pivot sits at 450 - 100 i (+ the scroll) in the view's space;
  // the band runs from -100 to 600.
  ScrollTo(50);
  EXPECT_FALSE(group->enabled()) << "the layout is off from the first report";
  EXPECT_FALSE(fitter->enabled());
  EXPECT_FLOAT_EQ(occlusion->disableMarginYMin(), -100);
  EXPECT_FLOAT_EQ(occlusion->disableMarginYMax(), 600);
  // Now at 500 - 100 i: item 0 at 500, item 6 at -100, item 7 at -200.
  for (int i = 0; i <= 6; ++i) EXPECT_TRUE(On(i)) << i;
  EXPECT_FALSE(On(7)) << "item 6 lies exactly on the band's edge and counts as inside; 7 is out";
  // A layout left on would pass over the switched-off items and close the gaps, moving the rest.
  EXPECT_FLOAT_EQ(content->rect().height, 3000) << "the gaps stay";

  ScrollTo(1050);  // item i at 1500 - 100 i
  // Item 9 is at 600 and item 16 at -100, both on an edge and inside; item 8 at 700 and item 17 at
  // -200 are out.
  EXPECT_FALSE(On(0));
  EXPECT_FALSE(On(8));
  for (int i = 9; i <= 16; ++i) EXPECT_TRUE(On(i)) << i;
  EXPECT_FALSE(On(17));
}

TEST_F(PelkoUIScrollRectOcclusionTest, SetDirtyRefreshesEveryItemAndTheLayoutForOneFrame) {
  Build(30);
  ScrollTo(1050);
  ASSERT_FALSE(On(0));
  UiRect::Create("Item30", *content);
  occlusion->SetDirty();
  ui.Step();
  EXPECT_TRUE(On(0));
  EXPECT_TRUE(On(30));
  EXPECT_EQ(occlusion->items().size(), 31u);
  EXPECT_TRUE(group->enabled());
  EXPECT_FLOAT_EQ(content->rect().height, 3100) << "the layout ran again";
  // After this move item 0 is at 1450 and item 30 at -1550, far outside the band.
  ScrollTo(1000);
  EXPECT_FALSE(group->enabled());
  EXPECT_FALSE(On(0)) << "the next report switches off-screen items off again";
  EXPECT_FALSE(On(30));
}

TEST_F(PelkoUIScrollRectOcclusionTest, BothAxesSwitchOffAnItemOutsideInYWhateverItsX) {
  Build(30, /*horizontal=*/true, /*vertical=*/true);
  // Items are 100 wide, centred 50 from the content's left: inside in x.
  ScrollTo(50);
  EXPECT_TRUE(On(0));
  EXPECT_FALSE(On(7)) << "outside in y";
  EXPECT_FLOAT_EQ(occlusion->disableMarginXMin(), -100);
  EXPECT_FLOAT_EQ(occlusion->disableMarginXMax(), 500);
  // x becomes 50 - 560 = -510, below the band's -100, while item 0's y of 500 stays inside, so x
  // alone switches it off.
  content->SetAnchoredPosition({-560, 50});  // every item 560 to the left: outside in x
  ui.Step();
  EXPECT_FALSE(On(0));
}

TEST_F(PelkoUIScrollRectOcclusionTest, NeitherAxisNeverSwitchesItemsButTurnsTheLayoutOff) {
  Build(30, false, false);
  content->SetAnchoredPosition({0, 1050});  // moved by hand: the view still reports
  ui.Step();
  EXPECT_FALSE(group->enabled());
  // With vertical scrolling on, this offset would keep only items 9 to 16.
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(On(i)) << i;
}

TEST_F(PelkoUIScrollRectOcclusionTest, AnEmptyListDoesNothingUntilItemsComeWithARefresh) {
  Build(0);
  ScrollTo(10);  // no item to measure the band by
  EXPECT_FLOAT_EQ(occlusion->disableMarginYMin(), -0.5f) << "the band stays as it was";
  for (int i = 0; i < 10; ++i) UiRect::Create("Item" + std::to_string(i), *content);
  occlusion->SetDirty();
  ui.Step();
  EXPECT_FLOAT_EQ(occlusion->disableMarginYMin(), -100);
  EXPECT_FLOAT_EQ(content->rect().height, 1000);
}

TEST_F(PelkoUIScrollRectOcclusionTest, InitOnlyOnceAndOnlyOnAScrollView) {
  Build(3);
  {
    // Kept in a scope of its own, so the second capture starts after this one has ended.
    engine::ScopedLogCapture log;
    occlusion->Init();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Control already initialized"));
  }
  engine::ScopedLogCapture log;
  // No step follows: the error is logged while the component is being added.
  auto* lone = uitest::Node(canvas.gameObject(), "Lone", 0, 0, 10, 10).gameObject().AddComponent<PelkoUIScrollRectOcclusion>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI_ScrollRectOcclusion => No ScrollRect component found"));
  EXPECT_FALSE(lone->IsInitialized());
}

}  // namespace
