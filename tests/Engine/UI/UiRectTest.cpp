/*
 * Checks how rectangles are placed from anchors, pivot, anchored position and size delta, and how
 * a canvas is scaled to the screen. The placement tests build a parent with children and compare
 * local rects and world corners with fixed numbers. World corners run from the lower left through
 * upper left and upper right to the lower right. A parent's new size has to reach grandchildren as
 * well, and a new screen size is applied through ApplyScreen before the canvas is read.
 */
#include <gtest/gtest.h>

#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/UI/UiBehaviour.h"
#include "Engine/UI/UiCanvas.h"
#include "Engine/UI/UiRect.h"

namespace {

using engine::Axis;
using engine::GameObject;
using engine::Rect;
using engine::RectEdge;
using engine::UiRect;

void ExpectVec(glm::vec2 actual, glm::vec2 expected, const std::string& what, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

class UiRectTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;
};

// A 400 x 200 parent at world (1000, 500), scaled by 2.
TEST_F(UiRectTest, GoldenPlacementOverAnchorsPivotsAndAScaledParent) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect local;
    glm::vec2 worldMin, worldMax;
  };
  // Size is the anchor span times the parent's size plus sizeDelta; the anchored position starts
  // at the point the pivot picks between the anchors. Bottom strip: the width is 400 - 40 = 360
  // and the pivot lands at (0, -100 + 10) in the parent. Its lower left (-180, -90), doubled and
  // moved by (1000, 500), is (640, 320).
  const Case cases[] = {
      {"centre point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {920, 490},
       {1120, 590}},
      {"full stretch inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {620, 310},
       {1380, 690}},
      {"top left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 30}, {0, -30, 50, 30}, {610, 630}, {710, 690}},
      {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {-40, 20}, {-180, 0, 360, 20}, {640, 320}, {1360, 360}},
      {"middle quarter, pivot top right", {.25f, .25f}, {.75f, .75f}, {1, 1}, {0, 0}, {0, 0}, {-200, -100, 200, 100},
       {800, 400}, {1200, 600}},
  };
  UiRect& parent = UiRect::Create("parent");
  parent.SetSizeDelta({400, 200});
  parent.transform().localPosition = {1000, 500, 0};
  parent.transform().localScale = {2, 2, 1};
  for (const Case& c : cases) {
    UiRect& child = UiRect::Create(c.name, parent);
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchored);
    // An exact comparison works because these anchors and pivots are whole numbers, halves and
    // quarters, which floats hold without rounding.
    EXPECT_EQ(child.rect(), c.local) << c.name;
    ExpectVec(child.anchoredPosition(), c.anchored, std::string(c.name) + " anchored");
    const auto corners = child.WorldCorners();
    ExpectVec(glm::vec2(corners[0]), c.worldMin, std::string(c.name) + " lower left");
    ExpectVec(glm::vec2(corners[2]), c.worldMax, std::string(c.name) + " upper right");
    ExpectVec(glm::vec2(corners[1]), {c.worldMin.x, c.worldMax.y}, std::string(c.name) + " upper left");
  }
  UiRect& inset = *parent.gameObject().FindChild("full stretch inset")->GetComponent<UiRect>();
  // With the pivot in the middle, a size delta of -20 splits into 10 on the left and -10 on the
  // right.
  ExpectVec(inset.offsetMin(), {10, 5}, "offsetMin");
  ExpectVec(inset.offsetMax(), {-10, -5}, "offsetMax");
}

struct SizeCounter : engine::UiBehaviour {
  int changes = 0;
  void OnRectSizeChanged() override { ++changes; }
};

TEST_F(UiRectTest, ResizingAParentKeepsAnchoredPositionsAndTellsWhatChanged) {
  UiRect& parent = UiRect::Create("parent");
  parent.SetSizeDelta({400, 200});
  UiRect& pinned = UiRect::Create("pinned", parent);  // top right corner, 10 in
  pinned.SetAnchors({1, 1}, {1, 1});
  pinned.SetSizeDelta({20, 20});
  pinned.SetAnchoredPosition({-10, -10});
  UiRect& filled = UiRect::Create("filled", parent);
  filled.Stretch();
  UiRect& inner = UiRect::Create("inner", filled);
  inner.Stretch();
  // The counters are added after the setup, so they start at 0 and count just the resize below.
  auto* pinnedCounter = pinned.gameObject().AddComponent<SizeCounter>();
  auto* filledCounter = filled.gameObject().AddComponent<SizeCounter>();
  auto* innerCounter = inner.gameObject().AddComponent<SizeCounter>();

  parent.SetSizeDelta({600, 300});
  ExpectVec(pinned.anchoredPosition(), {-10, -10}, "pinned keeps its place at the corner");
  // The parent's corner moves from (200, 100) to (300, 150); 10 in from it is (290, 140).
  ExpectVec(glm::vec2(pinned.transform().localPosition), {290, 140}, "pinned local position");
  EXPECT_EQ(filled.rect(), (Rect{-300, -150, 600, 300}));
  EXPECT_EQ(inner.rect(), (Rect{-300, -150, 600, 300}));
  EXPECT_EQ(pinnedCounter->changes, 0) << "its own size did not change";
  EXPECT_EQ(filledCounter->changes, 1);
  EXPECT_EQ(innerCounter->changes, 1);

  // Writing the transform moves the rectangle; anchoredPosition follows.
  pinned.transform().localPosition.x -= 5;
  ExpectVec(pinned.anchoredPosition(), {-15, -10}, "moved through the transform");

  filled.SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(filled.rect().width, 100);
  EXPECT_FLOAT_EQ(filled.sizeDelta().x, -500) << "stretched anchors stay, the size delta makes up the rest";

  UiRect& row = UiRect::Create("row", parent);
  row.SetPivot({0.5f, 0.5f});
  // This call settles the vertical axis and the next one the horizontal; the corners below come
  // out right only if the second leaves the first's result alone.
  row.SetInsetAndSizeFromParentEdge(RectEdge::Top, 30, 40);
  row.SetInsetAndSizeFromParentEdge(RectEdge::Left, 20, 100);
  const auto corners = row.WorldCorners();
  ExpectVec(glm::vec2(corners[1]), {-300 + 20, 150 - 30}, "upper left corner 20 in from the left, 30 from the top");
  ExpectVec(glm::vec2(corners[3]), {-300 + 120, 150 - 70}, "lower right corner");
}

TEST_F(UiRectTest, ScalerTableOverThreeScreensAndThreeMatchValues) {
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  // The scales fit a reference of 1080 x 1920 with the two ratios blended geometrically. For 720 x
  // 1600 they are 0.6667 and 0.8333, and a match of 0.5 gives the root of their product, 0.745356,
  // not the mean 0.75.
  const Case cases[] = {
      {1080, 1920, 0.f, 1.f},       {1080, 1920, 0.5f, 1.f},     {1080, 1920, 1.f, 1.f},
      {1920, 1080, 0.f, 1.777778f}, {1920, 1080, 0.5f, 1.f},     {1920, 1080, 1.f, 0.5625f},
      {720, 1600, 0.f, 0.666667f},  {720, 1600, 0.5f, 0.745356f}, {720, 1600, 1.f, 0.833333f},
  };
  UiRect& root = UiRect::Create("Canvas");
  auto* canvas = root.gameObject().AddComponent<engine::UiCanvas>();
  auto* scaler = root.gameObject().AddComponent<engine::UiScaler>();
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    scaler->matchWidthOrHeight = c.match;
    canvas->ApplyScreen();
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                             std::to_string(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << what;
    // The looser tolerance allows for the table's six decimals: 1600 / 0.666667 is 2399.9988,
    // already more than 0.001 away from 2400.
    ExpectVec(root.size(), glm::vec2(c.width, c.height) / c.scale, what + " canvas size", 0.01f);
    const auto corners = root.WorldCorners();
    ExpectVec(glm::vec2(corners[0]), {0, 0}, what + " covers the screen from its lower left");
    ExpectVec(glm::vec2(corners[2]), {c.width, c.height}, what + " to its upper right");
  }
  // The screen size is set through static calls, not on the fixture's runtime, so it is put back
  // for the tests that follow.
  engine::Screen::Reset();
}

}  // namespace
