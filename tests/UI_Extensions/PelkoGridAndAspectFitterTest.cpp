/*
 * Lays out small UI scenes and compares the resulting sizes and positions with numbers worked out
 * by hand. The grid table builds a new runtime and canvas for each case, sets up the grid, adds
 * the cells and steps the UI once before reading anything. The aspect fitter tests share a fixture
 * and run no frames, so a fit has to be finished when the setter returns. Within the long fitter
 * test the scene is carried from one check to the next, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Engine/Runtime.h"
#include "Engine/UI/UiDriver.h"
#include "UI_Extensions/PelkoAspectFitter.h"
#include "UI_Extensions/PelkoGridLayoutGroup.h"
#include "support/UiTestScene.h"

namespace {

using engine::TextAnchor;
using engine::UiRect;
using Grid = PelkoGridLayoutGroup;

// Where a child sits: its left edge from the grid's left, its top edge down
// from the grid's top.
glm::vec2 TopLeftOf(const UiRect& child) {
  // The anchored position is that of the pivot, with y pointing up, hence the minus sign. A 100 x
  // 100 cell with a centred pivot at (150, -50) has its left edge at 150 - 50 = 100 and its top at
  // -(-50 + 50) = 0. This measures from the grid's corner as long as the cell is anchored there.
  const glm::vec2 a = child.anchoredPosition(), size = child.size(), pivot = child.pivot();
  return {a.x - size.x * pivot.x, -(a.y + size.y * (1 - pivot.y))};
}

TEST(PelkoGridLayoutGroupTest, EdgeCases) {
  struct Case {
    const char* what;
    Grid::Constraint constraint;
    int count;
    Grid::Corner corner;
    Grid::StartAxis axis;
    TextAnchor alignment;
    glm::vec2 cell;
    int children;
    // The preferred width need not match the columns laid out. The ten flexible cells prefer 4
    // columns, 400 wide, but the 600 wide grid fits 6, so the tenth cell is the fourth of the
    // second row, at (300, 100), and two rows make the height 200.
    float minWidth, preferredWidth, preferredHeight;
    // The aligned block counts the empty cells too: 4 columns of 100 centred in 600 leave (600 -
    // 400) / 2 = 100 on the left, so two children start at 100 and 200.
    glm::vec2 first, last;  // top left of the first and the last child
  } cases[] = {
      {"a fixed column count aligns the full block: two children in a centred block of four",
       Grid::Constraint::FixedColumnCount, 4, Grid::Corner::UpperLeft, Grid::StartAxis::Horizontal,
       TextAnchor::UpperCenter, {100, 100}, 2, 400, 400, 100, {100, 0}, {200, 0}},
      {"a fixed row count filling columns first aligns the full block", Grid::Constraint::FixedRowCount, 4,
       Grid::Corner::UpperLeft, Grid::StartAxis::Vertical, TextAnchor::MiddleLeft, {100, 100}, 2, 100, 100, 400,
       {0, 100}, {0, 200}},
      {"flexible, 10 children: preferred ceil(sqrt(10)) = 4 columns, at least 1", Grid::Constraint::Flexible, 2,
       Grid::Corner::UpperLeft, Grid::StartAxis::Horizontal, TextAnchor::UpperLeft, {100, 100}, 10, 100, 400,
       200, {0, 0}, {300, 100}},
      {"a fixed row count of 3 with 7 children asks for ceil(7 / 3 - 0.001) = 3 columns",
       Grid::Constraint::FixedRowCount, 3, Grid::Corner::UpperLeft, Grid::StartAxis::Horizontal,
       TextAnchor::UpperLeft, {100, 100}, 7, 300, 300, 300, {0, 0}, {0, 200}},
      {"a fixed column count of 3 with 6 children: ceil(6 / 3 - 0.001) = 2 rows, not 3",
       Grid::Constraint::FixedColumnCount, 3, Grid::Corner::UpperLeft, Grid::StartAxis::Horizontal,
       TextAnchor::UpperLeft, {100, 100}, 6, 300, 300, 200, {0, 0}, {200, 100}},
      {"lower right, rows first: the first child in the bottom right cell, the row fills leftwards",
       Grid::Constraint::FixedColumnCount, 3, Grid::Corner::LowerRight, Grid::StartAxis::Horizontal,
       TextAnchor::UpperLeft, {100, 100}, 5, 300, 300, 200, {200, 100}, {100, 0}},
      {"cells without width fit without end: one row", Grid::Constraint::Flexible, 2, Grid::Corner::UpperLeft,
       Grid::StartAxis::Horizontal, TextAnchor::UpperLeft, {0, 100}, 5, 0, 0, 100, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so each case ends with its runtime destroyed and no grid or cell
    // reaches the next one.
    engine::Runtime runtime;
    engine::UiCanvas& canvas = uitest::MakeCanvas();
    UiRect& rect = uitest::Node(canvas.gameObject(), "Grid", 0, 0, 600, 600);
    auto* grid = rect.gameObject().AddComponent<Grid>();
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(c.count);
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    grid->SetChildAlignment(c.alignment);
    grid->SetCellSize(c.cell);
    for (int i = 0; i < c.children; ++i) UiRect::Create("Cell" + std::to_string(i), rect);
    // The layout runs in this step; the sizes and cell positions below are only meaningful after
    // it.
    engine::UiDriver(runtime).Step();
    EXPECT_FLOAT_EQ(grid->minWidth(), c.minWidth) << c.what;
    EXPECT_FLOAT_EQ(grid->preferredWidth(), c.preferredWidth) << c.what;
    EXPECT_FLOAT_EQ(grid->preferredHeight(), c.preferredHeight) << c.what;
    // The cells were created in index order, so the front and back children are the first and last
    // of the table.
    const auto& cells = rect.gameObject().children();
    EXPECT_EQ(TopLeftOf(*cells.front()->GetComponent<UiRect>()), c.first) << c.what;
    EXPECT_EQ(TopLeftOf(*cells.back()->GetComponent<UiRect>()), c.last) << c.what;
  }
}

// The count is a divisor when rows or columns are worked out, as in 7 / 3, so a zero must not be
// stored.
TEST(PelkoGridLayoutGroupTest, ConstraintCountBelowOneBecomesOne) {
  engine::Runtime runtime;
  auto* grid = uitest::MakeCanvas().gameObject().AddComponent<Grid>();
  for (int v : {0, -3}) {
    grid->SetConstraintCount(v);
    EXPECT_EQ(grid->constraintCount(), 1) << v;
  }
}

class PelkoAspectFitterTest : public ::testing::Test {
 protected:
  // The parent's size, the condition and the mode are all set before SetDirty asks for a new fit,
  // so a case that repeats the previous mode is still measured with its own values.
  glm::vec2 Fit(PelkoAspectFitter::AspectMode mode, PelkoAspectFitter::ActiveCondition condition,
                glm::vec2 parentSize) {
    uitest::Place(*parent, 0, 0, parentSize.x, parentSize.y);
    fitter->activeCondition = condition;
    fitter->SetAspectMode(mode);
    fitter->SetDirty();
    return fitter->rectTransform().size();
  }

  // Members are initialised in the order they are declared: the canvas needs the runtime, the
  // parent the canvas and the fitter the parent. Keep this order.
  engine::Runtime runtime;
  engine::UiCanvas& canvas = uitest::MakeCanvas();
  UiRect* parent = &uitest::Node(canvas.gameObject(), "Parent", 0, 0, 200, 100);
  PelkoAspectFitter* fitter = UiRect::Create("Fitted", *parent).gameObject().AddComponent<PelkoAspectFitter>();
};

TEST_F(PelkoAspectFitterTest, FiveModesAndThreeConditions) {
  using Mode = PelkoAspectFitter::AspectMode;
  using Condition = PelkoAspectFitter::ActiveCondition;
  struct Case {
    const char* what;
    Mode mode;
    // The condition compares the parent's width / height with the fitter's ratio. With LargerRatio
    // and ratio 1, a 200 x 100 parent (2) keeps the ratio, while a 100 x 200 parent (0.5) is
    // simply filled. SmallerRatio works the other way round.
    Condition condition;
    glm::vec2 parent;
    glm::vec2 expected;
  } cases[] = {
      {"fit, ratio 1, parent 200 x 100", Mode::FitInParent, Condition::Always, {200, 100}, {100, 100}},
      {"envelope, ratio 1, parent 200 x 100", Mode::EnvelopeParent, Condition::Always, {200, 100}, {200, 200}},
      {"larger ratio, parent narrower: fills it", Mode::FitInParent, Condition::LargerRatio, {100, 200}, {100, 200}},
      {"larger ratio, parent wider: keeps the ratio", Mode::FitInParent, Condition::LargerRatio, {200, 100},
       {100, 100}},
      {"smaller ratio, parent wider: fills it", Mode::FitInParent, Condition::SmallerRatio, {200, 100}, {200, 100}},
      {"smaller ratio, parent narrower: keeps the ratio", Mode::EnvelopeParent, Condition::SmallerRatio,
       {100, 200}, {200, 200}},
      {"smaller ratio, parent without height: no NaN", Mode::FitInParent, Condition::SmallerRatio, {200, 0},
       {0, 0}},
  };
  for (const auto& c : cases) {
    const glm::vec2 size = Fit(c.mode, c.condition, c.parent);
    // A parent of 200 x 0 has no finite ratio. The expected result is the fitted 0 x 0, not the
    // parent's own 200 x 0.
    EXPECT_TRUE(std::isfinite(size.x) && std::isfinite(size.y)) << c.what;
    EXPECT_NEAR(size.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(size.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_EQ(fitter->rectTransform().anchoredPosition(), glm::vec2(0.f)) << c.what << ": centred";
  }

  // One side from the other, at ratio 2.
  UiRect& rect = fitter->rectTransform();
  // The mode is switched off so that the fitter leaves the rect alone while its anchors and size
  // are set by hand.
  fitter->SetAspectMode(Mode::None);
  // With both anchors at one point the size is the size delta itself and no longer depends on the
  // parent, which the last case left at 200 x 0.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta({80, 10});
  fitter->SetAspectRatio(2);
  // The width of 80 at ratio 2 gives a height of 80 / 2 = 40 in place of the 10 set above.
  fitter->SetAspectMode(Mode::WidthControlsHeight);
  EXPECT_FLOAT_EQ(rect.size().y, 40);
  // Only the size delta is written, and the height must follow at once: 120 / 2 = 60.
  rect.SetSizeDelta({120, 40});
  EXPECT_FLOAT_EQ(rect.size().y, 60) << "follows its own size change";
  fitter->SetAspectMode(Mode::HeightControlsWidth);
  // Now the height of 60 is the source: 60 * 2 = 120.
  EXPECT_FLOAT_EQ(rect.size().x, 120);
  // The fitter is registered as the rect's driver while it controls a side, and must release it
  // when disabled.
  EXPECT_EQ(rect.drivenBy(), fitter);
  fitter->SetEnabled(false);
  EXPECT_EQ(rect.drivenBy(), nullptr) << "disabled, it hands the rect back";
}

TEST_F(PelkoAspectFitterTest, WithoutARectParentTheParentSizeIsZero) {
  // The object above this rect has no UiRect of its own, so there is nothing to measure, and
  // enveloping a zero size turns 50 x 50 into 0 x 0.
  UiRect& loose = uitest::Node(*engine::GameObject::Create("Plain"), "Loose", 0, 0, 50, 50);
  auto* f = loose.gameObject().AddComponent<PelkoAspectFitter>();
  EXPECT_EQ(f->GetParentSize(), glm::vec2(0.f));
  f->SetAspectMode(PelkoAspectFitter::AspectMode::EnvelopeParent);
  EXPECT_EQ(loose.size(), glm::vec2(0.f));
}

}  // namespace
