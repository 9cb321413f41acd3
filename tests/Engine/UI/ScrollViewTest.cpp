/*
 * Scrolls a tall content through a smaller view by finger, wheel, code and scrollbar, and checks
 * its position, velocity and reports. The fixture builds the view once per test and steps it, so
 * layout is settled before any input. Position is read as the content's offset from the top, while
 * the normalized value runs the other way, from 1 at the top to 0 at the bottom. Changes move the
 * content at once, but listeners hear of them in the next step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Runtime.h"
#include "Engine/UI/Scrollbar.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/UiClip.h"
#include "Engine/UI/UiDriver.h"
#include "support/UiTestScene.h"

namespace {

using engine::RawInput;
using engine::ScrollView;
using engine::UiRect;

// A 400 x 500 view at (100, 100) over content 400 x 1500, top aligned.
class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RawInput::Clear();
    engine::UiImage& frame = uitest::Box(canvas.gameObject(), "List", 100, 100, 400, 500);
    view = frame.gameObject().AddComponent<ScrollView>();
    UiRect& viewport = UiRect::Create("Viewport", frame.rectTransform());
    viewport.Stretch();
    viewport.gameObject().AddComponent<engine::UiClip>();
    content = &UiRect::Create("Content", viewport);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1500});
    view->SetContent(content);
    view->SetViewport(&viewport);
    view->horizontal = false;
    view->onValueChanged.AddListener([this](glm::vec2 p) { reports.push_back(p.y); });
    ui.Step();
  }
  void TearDown() override { RawInput::Clear(); }
  // Zero at the top and 1500 - 500 = 1000 at the bottom end; negative when the content is pulled
  // below the view's top.
  float top() const { return content->anchoredPosition().y; }

  // Declared first so that it exists before the canvas and the driver that uses it.
  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  engine::UiDriver ui{runtime};
  ScrollView* view = nullptr;
  UiRect* content = nullptr;
  std::vector<float> reports;
};

TEST_F(ScrollViewTest, ElasticPullPastTheEndFollowsTheRubberBandAndSpringsBack) {
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1) << "at the top";
  EXPECT_TRUE(view->ScrollingNeeded(1));
  // Pull the top edge 100 below the view's top: it follows by the rubber band.
  // The drag starts where the pointer passed the drag threshold.
  RawInput::PointerDown(1, {300, 300});
  RawInput::PointerMove(1, {300, 290});
  RawInput::PointerMove(1, {300, 190});
  ui.Step();
  // Compared with the function and then with a fixed number, so a change to the curve itself is
  // noticed as well: a pull of 100 moves the content about 49.5.
  EXPECT_NEAR(top(), -ScrollView::RubberDelta(100, 500), 1e-3f);
  EXPECT_NEAR(top(), -49.5f, 0.05f);
  // A second finger cannot take the drag over.
  RawInput::PointerDown(2, {300, 500});
  RawInput::PointerMove(2, {300, 100});
  ui.Step();
  EXPECT_NEAR(top(), -49.5f, 0.05f);
  // A frame that takes no time gives no speed estimate (nothing divided by zero).
  runtime.Step(0);
  EXPECT_TRUE(std::isfinite(view->velocity.y));
  RawInput::PointerUp(2, {300, 100});
  RawInput::PointerUp(1, {300, 200});
  ui.Step();
  ui.Step(30);
  EXPECT_NEAR(top(), 0, 0.1f) << "springs back within half a second";
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(ScrollViewTest, FlingGlidesAndSlowsDownThenClampedStopsAtTheEnd) {
  ui.Drag("Canvas/List", {0, 300}, 4);  // fast upwards: the content follows and glides on
  const float released = top();
  EXPECT_GT(view->velocity.y, 0);
  ui.Step(10);
  EXPECT_GT(top(), released) << "inertia carries it";
  // The velocity must reach exactly zero, not just become small. The rest of the test needs the
  // content at rest, so it stops here if the glide does not end.
  ASSERT_TRUE(ui.StepUntil([&] { return view->velocity.y == 0; }, 10.0));

  view->movementType = ScrollView::MovementType::Clamped;
  // Places the content at 1000 * (1 - 0.05) = 950, which leaves 50 to go; the wheel turn asks for
  // more than that.
  view->SetVerticalNormalizedPosition(0.05f);
  ui.Scroll("Canvas/List", {0, -200});  // a long turn towards the player: down to the end
  EXPECT_FLOAT_EQ(top(), 1000) << "clamped: exactly at the bottom end";
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollViewTest, ReportsOncePerFrameAndDrivesItsScrollbar) {
  engine::UiImage& track = uitest::Box(canvas.gameObject(), "Bar", 510, 100, 20, 500);
  UiRect& handle = UiRect::Create("Handle", track.rectTransform());
  handle.SetSizeDelta({0, 0});
  auto* bar = track.gameObject().AddComponent<engine::Scrollbar>();
  bar->SetDirection(engine::SliderDirection::BottomToTop);
  bar->SetHandleRect(&handle);
  view->SetVerticalScrollbar(bar);
  // Drops what the setup and the scrollbar hookup may have reported.
  reports.clear();
  view->SetVerticalNormalizedPosition(0.5f);
  view->SetVerticalNormalizedPosition(0.25f);
  EXPECT_TRUE(reports.empty()) << "reported from the step after the late updates";
  ui.Step();
  // Two changes before one step give one report, carrying the last value.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NEAR(reports[0], 0.25f, 1e-4f);
  EXPECT_NEAR(bar->value(), 0.25f, 1e-4f);
  // The handle covers the visible share of the content, a third here.
  EXPECT_NEAR(bar->size(), 500.f / 1500.f, 1e-4f);
  bar->SetValue(1);
  EXPECT_NEAR(top(), 0, 1e-3f) << "the bar moves the content";
  ui.Step();
  // The first step reports the move made through the bar; the second finds nothing new, so the
  // total stays at 2.
  ui.Step();
  EXPECT_EQ(reports.size(), 2u) << "nothing moved in the last frame";
}

}  // namespace
