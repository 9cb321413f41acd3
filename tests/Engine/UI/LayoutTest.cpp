/*
 * Builds small trees of rectangles under a 300 x 400 group, lets a frame run the layout, and
 * compares where each child ended up. Positions are converted to distances from the parent's top
 * left corner, so the expected numbers read like a drawing although y points up in the engine.
 * Setters mark a layout as changed and the rebuild comes later in the frame, so results are read
 * after Frame or a forced update. A probe subclass counts the rebuilds and makes the alignment
 * arithmetic callable by itself.
 */
#include <gtest/gtest.h>

#include "Engine/Runtime.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Engine/UI/LayoutElement.h"

namespace {

using engine::GameObject;
using engine::Layout;
using engine::LayoutElement;
using engine::RectOffset;
using engine::TextAnchor;
using engine::UiRect;

// A child's place inside its parent: distance of its left edge from the
// parent's left edge, of its top edge from the parent's top, and its size.
struct Placed {
  float left, top, width, height;
};

Placed PlaceOf(const UiRect& child) {
  const engine::Rect parent = child.parentRect();
  const engine::Rect r = child.rect();
  // The local position is that of the pivot, and a rect is measured from its own pivot, so their
  // sum is an edge in the parent's space. Example: in a parent reaching from -150 to 150 and -200
  // to 200, a 280 x 50 child with a centred pivot at (0, 165) has left -140 + 150 = 10 and top 200
  // - (165 + 25) = 10.
  const glm::vec2 at(child.transform().localPosition);
  return {at.x + r.x - parent.x, parent.yMax() - (at.y + r.yMax()), r.width, r.height};
}

void ExpectPlaced(const UiRect& child, Placed expected, const std::string& what) {
  const Placed p = PlaceOf(child);
  EXPECT_NEAR(p.left, expected.left, 1e-3f) << what << " left";
  EXPECT_NEAR(p.top, expected.top, 1e-3f) << what << " top";
  EXPECT_NEAR(p.width, expected.width, 1e-3f) << what << " width";
  EXPECT_NEAR(p.height, expected.height, 1e-3f) << what << " height";
}

// Makes a child whose wishes come from a LayoutElement. The default of -1 claims no share of
// surplus height.
UiRect& Child(UiRect& parent, const std::string& name, float preferredWidth, float preferredHeight,
              float flexibleHeight = -1) {
  UiRect& r = UiRect::Create(name, parent);
  auto* e = r.gameObject().AddComponent<LayoutElement>();
  e->SetPreferredWidth(preferredWidth);
  e->SetPreferredHeight(preferredHeight);
  e->SetFlexibleHeight(flexibleHeight);
  return r;
}

// Exposes the start offset of the base.
struct ProbeGroup : engine::VerticalLayoutGroup {
  using LayoutGroup::GetStartOffset;
  int horizontalPasses = 0;
  bool sawRebuilding = false;
  void SetLayoutHorizontal() override {
    // One rebuild runs the horizontal pass once, so this number counts rebuilds. The base must
    // still be called afterwards, or the children would not be placed.
    ++horizontalPasses;
    sawRebuilding = Layout::IsRebuilding();
    VerticalLayoutGroup::SetLayoutHorizontal();
  }
};

class LayoutTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;
  UiRect& group = UiRect::Create("group");
  void SetUp() override { group.SetSizeDelta({300, 400}); }
  void Frame() { runtime.Step(1.0 / 60); }
};

TEST_F(LayoutTest, StartOffsetFollowsPaddingAndAlignment) {
  auto* probe = group.gameObject().AddComponent<ProbeGroup>();
  // Left 10, right 20, top 5, bottom 15. A 100 x 50 block with its padding needs 130 x 70, which
  // leaves 170 x 330 to spare: upper alignment uses none of it, centre half, lower right all.
  probe->SetPadding(RectOffset{10, 20, 5, 15});
  struct Case {
    TextAnchor alignment;
    float x, y;  // for a block of 100 x 50
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 10, 5},
      {TextAnchor::MiddleCenter, 10 + (300 - 130) * 0.5f, 5 + (400 - 70) * 0.5f},
      {TextAnchor::LowerRight, 10 + 170, 5 + 330},
      {TextAnchor::UpperRight, 180, 5},
  };
  for (const Case& c : cases) {
    probe->SetChildAlignment(c.alignment);
    // Axis 0 is horizontal and 1 vertical, the latter measured down from the top. The offset is
    // computed on request, so no frame is needed.
    EXPECT_FLOAT_EQ(probe->GetStartOffset(0, 100), c.x) << static_cast<int>(c.alignment);
    EXPECT_FLOAT_EQ(probe->GetStartOffset(1, 50), c.y) << static_cast<int>(c.alignment);
  }
}

TEST_F(LayoutTest, VerticalGroupPlacesChildrenTopDownAndSharesFlexibleSpace) {
  auto* column = group.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->SetPadding(RectOffset{10, 10, 10, 10});
  column->SetSpacing(5);
  // With forced expansion off, surplus height stays outside the children unless one of them is
  // flexible; otherwise there would be no block to centre.
  column->SetChildForceExpandHeight(false);
  column->SetChildAlignment(TextAnchor::MiddleCenter);
  UiRect& a = Child(group, "a", 100, 50);
  UiRect& b = Child(group, "b", 100, 70);
  Frame();
  // No flexible child: the 125-high block is centred in the 380 inside.
  ExpectPlaced(a, {10, 10 + (380 - 125) * 0.5f, 280, 50}, "a centred");
  ExpectPlaced(b, {10, 10 + (380 - 125) * 0.5f + 55, 280, 70}, "b centred");
  EXPECT_EQ(a.drivenBy(), column);
  EXPECT_NE(a.drivenProperties() & engine::kDrivenSizeDeltaY, 0u);

  // A flexible child takes the whole surplus; the block then fills the inside.
  b.gameObject().GetComponent<LayoutElement>()->SetFlexibleHeight(1);
  Frame();
  ExpectPlaced(a, {10, 10, 280, 50}, "a on top");
  ExpectPlaced(b, {10, 65, 280, 380 - 55}, "b takes the rest");

  // An inactive child leaves the layout.
  a.gameObject().SetActive(false);
  Frame();
  // The spacing goes with the inactive child: b gets all 380, not 375.
  ExpectPlaced(b, {10, 10, 280, 380}, "b alone");
}

TEST_F(LayoutTest, HorizontalGroupThatDoesNotControlSizesOnlyPlaces) {
  auto* row = group.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(false);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  row->SetSpacing(10);
  row->SetChildAlignment(TextAnchor::LowerRight);
  UiRect& a = UiRect::Create("a", group);
  a.SetSizeDelta({40, 30});
  UiRect& b = UiRect::Create("b", group);
  b.SetSizeDelta({60, 20});
  Frame();
  // Both children keep their own size; the row is 40 + 10 + 60 = 110 wide and ends at the right
  // edge. Each is aligned to the bottom by its own height, hence tops of 370 and 380.
  ExpectPlaced(a, {300 - 110, 400 - 30, 40, 30}, "a");
  ExpectPlaced(b, {300 - 60, 400 - 20, 60, 20}, "b at the lower right corner");
  row->SetReverseArrangement(true);
  Frame();
  ExpectPlaced(b, {300 - 110, 380, 60, 20}, "reversed: b first");
}

TEST_F(LayoutTest, GridFillsFromTheStartCornerAndAlignsTheBlock) {
  auto* grid = group.gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({50, 40});
  grid->SetSpacing({10, 5});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(4);
  grid->SetChildAlignment(TextAnchor::UpperCenter);
  UiRect& a = UiRect::Create("a", group);
  UiRect& b = UiRect::Create("b", group);
  Frame();
  // Two children fill two columns; that block (110 wide) is centred.
  ExpectPlaced(a, {(300 - 110) * 0.5f, 0, 50, 40}, "a");
  ExpectPlaced(b, {(300 - 110) * 0.5f + 60, 0, 50, 40}, "b");

  for (int i = 0; i < 4; ++i) UiRect::Create("more" + std::to_string(i), group);
  grid->SetStartCorner(engine::GridLayoutGroup::Corner::LowerRight);
  grid->SetChildAlignment(TextAnchor::UpperLeft);
  Frame();
  // 6 children in 4 columns, 2 rows; the first sits in the lower right cell.
  ExpectPlaced(a, {3 * 60, 45, 50, 40}, "first child at the lower right");
  ExpectPlaced(b, {2 * 60, 45, 50, 40}, "second to its left");
  ExpectPlaced(*group.gameObject().children()[4]->GetComponent<UiRect>(), {3 * 60, 0, 50, 40},
               "fifth child starts the upper row from the right");
  EXPECT_FLOAT_EQ(grid->preferredWidth(), 4 * 60 - 10);
  EXPECT_FLOAT_EQ(grid->preferredHeight(), 2 * 45 - 5);
  grid->SetConstraintCount(0);
  // A count of zero is raised to 1, so the grid keeps at least one column.
  EXPECT_EQ(grid->constraintCount(), 1);
}

TEST_F(LayoutTest, ContentSizeFitterTakesThePreferredSizeOfItsGroup) {
  UiRect& content = UiRect::Create("content", group);
  // Stretched across the parent and pinned to its top edge; with the pivot at the top too, added
  // height extends downwards.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  auto* column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(4);
  auto* fitter = content.gameObject().AddComponent<engine::ContentSizeFitter>();
  fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) Child(content, "row" + std::to_string(i), 10, 30);
  Frame();
  EXPECT_FLOAT_EQ(content.rect().height, 3 * 30 + 2 * 4);
  // Two rows and two gaps lie above it: 2 * (30 + 4) = 68.
  ExpectPlaced(*content.gameObject().children()[2]->GetComponent<UiRect>(), {0, 68, 300, 30}, "third row");
  Child(content, "row3", 10, 30);
  Frame();
  EXPECT_FLOAT_EQ(content.rect().height, 4 * 30 + 3 * 4) << "a new child grows the content in the next update";
}

TEST_F(LayoutTest, OnlyDirtyLayoutsRebuildOncePerFrameAfterTheLateUpdates) {
  auto* probe = group.gameObject().AddComponent<ProbeGroup>();
  probe->SetChildForceExpandHeight(false);
  UiRect& a = Child(group, "a", 10, 50);
  Frame();
  EXPECT_EQ(probe->horizontalPasses, 1);
  EXPECT_TRUE(probe->sawRebuilding);
  EXPECT_FALSE(Layout::IsRebuilding());
  Frame();
  Frame();
  EXPECT_EQ(probe->horizontalPasses, 1) << "nothing changed, nothing rebuilt";

  // A change made in a late update is laid out in the same frame.
  struct Grower : engine::Component {
    LayoutElement* element = nullptr;
    void LateUpdate() override { element->SetPreferredHeight(80); }
  };
  auto* grower = GameObject::Create("grower")->AddComponent<Grower>();
  // Must be set before the next frame, as LateUpdate uses the pointer without a check.
  grower->element = a.gameObject().GetComponent<LayoutElement>();
  Frame();
  EXPECT_EQ(probe->horizontalPasses, 2);
  EXPECT_FLOAT_EQ(a.rect().height, 80);
  probe->SetChildAlignment(TextAnchor::LowerLeft);
  probe->SetChildAlignment(TextAnchor::UpperLeft);
  // Rebuilds at once, without a frame. Both changes above only marked the layout, so the count
  // goes from 2 to 3.
  Layout::UpdateAllCanvases();
  EXPECT_EQ(probe->horizontalPasses, 3) << "two changes, one rebuild";
}

}  // namespace
