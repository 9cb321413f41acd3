#include <gtest/gtest.h>

#include <cmath>

#include "Engine/UI/Scrollbar.h"
#include "ScrollRectScene.h"

namespace {

using engine::RawInput;
using engine::UiRect;
using Movement = PelkoScrollRect::MovementType;

class PelkoScrollRectTest : public ::testing::Test, protected ScrollRectScene {
 protected:
  void SetUp() override {
    RawInput::Clear();
    view->onValueChanged.AddListener([this](glm::vec2 p) { reports.push_back(p); });
  }
  void TearDown() override { RawInput::Clear(); }
  // A drag by dy (screen pixels) from the view's centre, all inside one
  // frame, so no velocity is estimated on the way.
  void DragBy(float dy) {
    engine::PointerEventData data;
    data.position = {300, 350};
    view->OnInitializePotentialDrag(data);
    view->OnBeginDrag(data);
    data.position.y += dy;
    view->OnDrag(data);
    view->OnEndDrag(data);
  }

  std::vector<glm::vec2> reports;
};

TEST_F(PelkoScrollRectTest, ElasticPullPastTheEndFollowsTheRubberBandAndSpringsBackOnTheCriticallyDampedStep) {
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1) << "at the top";
  DragBy(-100);  // the top edge 100 below the view's top
  EXPECT_NEAR(top(), -49.5495f, 1e-3f) << "(1 - 1 / (100 * 0.55 / 500 + 1)) * 500";
  EXPECT_EQ(view->velocity, glm::vec2(0.f));
  // Smooth time 0.1 s, 60 frames a second, from rest: each frame one step of
  // the critically damped spring (speeds below 1 dropped).
  const float golden[] = {-47.34662f, -42.41402f, -36.47550f, -30.49710f, -24.97819f, -20.13836f,
                          -16.03585f, -12.64140f, -9.88313f,  -7.67303f,  -5.92192f,  -4.54711f};
  for (float expected : golden) {
    ui.Step();
    EXPECT_NEAR(top(), expected, 2e-3f);
  }
  ui.Step(18);
  EXPECT_NEAR(top(), -0.04154f, 2e-3f) << "half a second after the release";
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(PelkoScrollRectTest, WheelStepsSpringBackThreeTimesSlower) {
  DragBy(-100);
  engine::PointerEventData wheel;
  wheel.scrollDelta = {0, 0.001f};  // still turning: the spring's time is 0.3 s this frame
  view->OnScroll(wheel);
  ui.Step();
  // First step of a 0.3 s spring from -49.55 (from rest): much less than -47.35.
  EXPECT_NEAR(top(), -49.29f, 0.05f);
}

TEST_F(PelkoScrollRectTest, FlingKeepsTheDecelerationShareAfterOneSecondAndStopsBelowOneUnit) {
  view->SetVerticalNormalizedPosition(0.5f);
  view->velocity = {0, 1000};
  ui.Step(60);
  EXPECT_NEAR(view->velocity.y, 135.f, 0.1f) << "0.135 of the speed after one second";
  EXPECT_TRUE(ui.StepUntil([&] { return view->velocity.y == 0; }, 10.0));
  const float stopped = top();
  ui.Step(5);
  EXPECT_FLOAT_EQ(top(), stopped);

  // A fling by the player's hand: the speed of the drag carries on.
  view->SetVerticalNormalizedPosition(0.5f);
  ui.Drag("Canvas/List", {0, 200}, 4);
  EXPECT_GT(view->velocity.y, 100);
}

TEST_F(PelkoScrollRectTest, ClampedFlingAndWheelStopExactlyAtTheEnd) {
  view->movementType = Movement::Clamped;
  view->SetVerticalNormalizedPosition(0.05f);
  view->velocity = {0, 3000};  // upwards: towards the bottom end
  float highest = top();
  for (int i = 0; i < 60; ++i) {
    ui.Step();
    highest = std::max(highest, top());
  }
  EXPECT_FLOAT_EQ(highest, 1000) << "no overshoot";
  EXPECT_FLOAT_EQ(top(), 1000);
  view->SetVerticalNormalizedPosition(0.95f);
  ui.Scroll("Canvas/List", {0, 500});  // away from the player: content moves down, to the top end
  EXPECT_FLOAT_EQ(top(), 0);
}

TEST_F(PelkoScrollRectTest, WheelIsRemappedToTheScrollAxis) {
  view->SetVerticalNormalizedPosition(0.5f);
  const float before = top();
  ui.Scroll("Canvas/List", {30, 5});  // mostly sideways on a vertical-only view
  EXPECT_NEAR(top(), before + 30, 1e-3f) << "the larger horizontal part scrolls vertically";
  ui.Scroll("Canvas/List", {2, 10});
  EXPECT_NEAR(top(), before + 20, 1e-3f) << "the vertical part wins when it is larger";
}

TEST_F(PelkoScrollRectTest, NormalisedWritesOfAHundredthOrLessAreSkipped) {
  view->SetVerticalNormalizedPosition(0.5f);
  ASSERT_NEAR(top(), 500, 1e-3f);
  view->velocity = {0, 50};
  view->SetVerticalNormalizedPosition(0.5f - 0.000009f);  // 0.009 units
  EXPECT_NEAR(top(), 500, 1e-4f);
  EXPECT_EQ(view->velocity.y, 50) << "the velocity stays";
  view->SetVerticalNormalizedPosition(0.49f);  // 10 units
  EXPECT_NEAR(top(), 510, 1e-3f);
  EXPECT_EQ(view->velocity.y, 0);
  // Values beyond 0..1 are written as they are.
  view->SetVerticalNormalizedPosition(-0.1f);
  EXPECT_NEAR(top(), 1100, 1e-3f);
}

TEST_F(PelkoScrollRectTest, ReportsOnceAFrameAndSmallContentReadsByItsSide) {
  reports.clear();
  view->SetVerticalNormalizedPosition(0.5f);
  view->SetVerticalNormalizedPosition(0.25f);
  EXPECT_TRUE(reports.empty()) << "reported from the step after the late updates";
  ui.Step();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NEAR(reports[0].y, 0.25f, 1e-4f);
  ui.Step();
  EXPECT_EQ(reports.size(), 1u) << "nothing changed";
  EXPECT_TRUE(view->vNeedScrollContent());
  EXPECT_FALSE(view->hNeedScrollContent()) << "content as wide as the view";

  // Content smaller than the view: padded downwards from its top pivot, no
  // scrolling needed, reads 0 (the view's minimum is not beyond the box's).
  content->SetSizeDelta({0, 300});
  ui.Step(60);
  EXPECT_FALSE(view->vNeedScrollContent());
  EXPECT_NEAR(view->contentBounds().size().y, 500, 1e-3f);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
}

TEST_F(PelkoScrollRectTest, CentringOnAnItemWithAndWithoutClamp) {
  UiRect& last = UiRect::Create("Last", *content);
  uitest::Place(last, 0, 0, 400, 100);  // the bottom row of the content
  UiRect& middle = UiRect::Create("Middle", *content);
  uitest::Place(middle, 0, 700, 400, 100);  // centre 750 from the bottom, half way
  ui.Step();
  EXPECT_NEAR(view->GetNormalizePosition(&middle, 1), 0.5f, 1e-4f);
  view->CenterOnRectTransform(&middle, true);
  EXPECT_NEAR(top(), 500, 1e-3f);

  view->CenterOnRectTransform(&last, true);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0) << "clamped to the end";
  EXPECT_NEAR(top(), 1000, 1e-3f);

  struct Case {
    Movement movement;
    float afterOneFrame;  // top after one frame, from 1200 (200 past the end)
    bool backAfterASecond;
  } cases[] = {
      {Movement::Elastic, -1, true},
      {Movement::Clamped, 1000, true},
      {Movement::Unrestricted, 1200, false},
  };
  for (const auto& c : cases) {
    view->movementType = c.movement;
    view->SetVerticalNormalizedPosition(0.5f);
    view->CenterOnRectTransform(&last, false);
    EXPECT_NEAR(view->GetNormalizePosition(&last, 1), -0.2f, 1e-4f);
    EXPECT_NEAR(top(), 1200, 1e-3f) << "the item's centre at the view's centre, past the end";
    ui.Step();
    if (c.afterOneFrame >= 0)
      EXPECT_NEAR(top(), c.afterOneFrame, 1e-3f);
    else
      EXPECT_TRUE(top() > 1000 && top() < 1200) << "springs back over several frames";
    ui.Step(60);
    EXPECT_NEAR(top(), c.backAfterASecond ? 1000 : 1200, 0.05f);
  }
}

TEST_F(PelkoScrollRectTest, AllBoundsCountInactiveDirectChildrenNotInactiveGrandchildrenLessExclusions) {
  content->SetSizeDelta({0, 400});  // smaller than the view
  UiRect& below = UiRect::Create("Below", *content);
  uitest::Place(below, 0, -600, 400, 100);  // 600 below the content's bottom
  below.gameObject().SetActive(false);
  UiRect& grandchild = UiRect::Create("Deep", below);
  uitest::Place(grandchild, 0, -300, 400, 100);  // 300 further down
  grandchild.gameObject().SetActive(false);
  UiRect& side = UiRect::Create("Side", *content);
  uitest::Place(side, 0, -2000, 400, 100);
  UiRect& sideChild = UiRect::Create("SideChild", side);
  uitest::Place(sideChild, 0, -500, 400, 100);
  ASSERT_TRUE(view->SetExcludeTransform(&side));
  ui.Step();

  view->checkAllBoundContent = false;
  view->normalizedPosition();  // measures
  EXPECT_NEAR(view->contentBounds().size().y, 500, 1e-3f) << "the content rect alone, padded to the view";

  view->checkAllBoundContent = true;
  view->normalizedPosition();
  // From the content's top (400 high) down to the inactive child's bottom.
  EXPECT_NEAR(view->contentBounds().size().y, 400 + 600, 1e-3f);
  grandchild.gameObject().SetActive(true);
  view->normalizedPosition();
  EXPECT_NEAR(view->contentBounds().size().y, 400 + 600 + 300, 1e-3f) << "an active grandchild counts";

  // Exclusions: the list grows only when it has no free slot.
  EXPECT_TRUE(view->SetExcludeTransform(&side)) << "already in";
  EXPECT_FALSE(view->SetExcludeTransform(&below)) << "had to grow";
  view->normalizedPosition();
  EXPECT_NEAR(view->contentBounds().size().y, 500, 1e-3f) << "the excluded subtree is out";
  engine::GameObject::Destroy(&side.gameObject());
  ui.Step();
  EXPECT_TRUE(view->SetExcludeTransform(&grandchild)) << "into the slot the destroyed rect left";
  EXPECT_EQ(view->boundExclude().size(), 2u);
}

TEST_F(PelkoScrollRectTest, ZeroFrameTimeAndContentAsLargeAsTheViewStayFinite) {
  view->SetVerticalNormalizedPosition(0.5f);
  RawInput::PointerDown(1, {300, 300});
  RawInput::PointerMove(1, {300, 320});
  RawInput::PointerMove(1, {300, 360});
  runtime.Step(0);  // a frame without time while dragging
  runtime.Step(0);
  EXPECT_TRUE(view->IsDragging());
  EXPECT_TRUE(std::isfinite(view->velocity.y)) << view->velocity.y;
  RawInput::PointerUp(1, {300, 360});
  ui.Step();

  content->SetSizeDelta({0, 500});
  ui.Step(60);
  const float before = top();
  const float p = view->GetNormalizePosition(content, 1);
  EXPECT_TRUE(std::isfinite(p)) << p;
  view->CenterOnRectTransform(content, false);
  EXPECT_FLOAT_EQ(top(), before) << "nothing to centre on an axis that cannot scroll";
}

TEST_F(PelkoScrollRectTest, DisablingMidDragKeepsTheDragUntilItEnds) {
  engine::PointerEventData data;
  data.position = {300, 350};
  view->OnBeginDrag(data);
  view->SetEnabled(false);
  EXPECT_TRUE(view->IsDragging());
  data.button = engine::PointerButton::Right;
  view->OnEndDrag(data);
  EXPECT_TRUE(view->IsDragging()) << "another button's end is ignored";
  data.button = engine::PointerButton::Left;
  view->OnEndDrag(data);
  EXPECT_FALSE(view->IsDragging());
}

TEST_F(PelkoScrollRectTest, ViewRectIsFixedOnFirstUse) {
  EXPECT_EQ(&view->viewRect(), viewport);
  view->SetViewport(nullptr);
  EXPECT_EQ(&view->viewRect(), viewport);
}

// A vertical bar that hands its place to the view while hidden.
TEST_F(PelkoScrollRectTest, AutoHidingBarExpandsTheViewportWhenNotNeeded) {
  engine::UiImage& track = uitest::Box(view->gameObject(), "Bar", 380, 0, 20, 500);
  UiRect& handle = UiRect::Create("Handle", track.rectTransform());
  handle.SetSizeDelta({0, 0});
  auto* bar = track.gameObject().AddComponent<engine::Scrollbar>();
  bar->SetDirection(engine::SliderDirection::BottomToTop);
  bar->SetHandleRect(&handle);
  view->SetVerticalScrollbar(bar);
  view->SetVerticalScrollbarSpacing(4);
  view->SetVerticalScrollbarVisibility(PelkoScrollRect::ScrollbarVisibility::AutoHideAndExpandViewport);
  ui.Step(2);
  EXPECT_TRUE(track.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(viewport->rect().width, 400 - 24) << "the bar's width and the spacing";
  EXPECT_NEAR(bar->size(), 500.f / 1500.f, 1e-4f);

  content->SetSizeDelta({0, 300});
  ui.Step(3);
  EXPECT_FALSE(track.gameObject().activeSelf()) << "hidden: nothing to scroll";
  EXPECT_FLOAT_EQ(viewport->rect().width, 400);

  // The bar drives the view.
  content->SetSizeDelta({0, 1500});
  ui.Step(3);
  ASSERT_TRUE(track.gameObject().activeSelf());
  bar->SetValue(0);
  EXPECT_NEAR(top(), 1000, 1e-3f);
}

}  // namespace
