/*
 * Works out how many columns and rows the children need, reports the size that takes, then sizes
 * and places the cells. In a flexible grid the row count comes from the rectangle's current width,
 * so horizontal layout has to be applied before the vertical input is calculated. The horizontal
 * layout pass sets only anchors and sizes; the vertical pass sets the positions on both axes.
 */
#include "Engine/UI/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// The 0.001 keeps a quotient that rounding left a hair above a whole number from gaining a cell: 6
// / 3 gives 2, 7 / 3 gives 3, and no children give 0.
int CeilDiv(int n, float d) { return static_cast<int>(std::ceil(static_cast<float>(n) / d - 0.001f)); }

// Whole cells that fit in the padded length.
int CellsThatFit(float length, int padding, float cell, float spacing) {
  // Cells that take up no length fit without limit, and the division below would fail on zero.
  // Callers bring INT_MAX back down through the child count.
  if (cell + spacing <= 0) return INT_MAX;
  // A row of cells has one gap fewer than cells, so one spacing is added to the length: 340 with
  // padding 20, cells of 100 and spacing 10 gives 330 / 110 = 3.
  return std::max(1, static_cast<int>(std::floor((length - static_cast<float>(padding) + spacing + 0.001f) /
                                                 (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(rectChildren().size());
  int minColumns, preferredColumns;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, static_cast<float>(constraintCount_));
  } else {
    minColumns = 1;
    // As near to a square as whole columns allow: 10 children prefer 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  const float pad = static_cast<float>(padding().horizontal());
  // The last column has no gap after it, hence the spacing taken off at the end.
  SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1,
                        0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(rectChildren().size());
  int rows;
  if (constraint_ == Constraint::FixedColumnCount) {
    rows = CeilDiv(n, static_cast<float>(constraintCount_));
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
  } else {
    const int columns = CellsThatFit(rectTransform().rect().width, padding().horizontal(), cellSize_.x, spacing_.x);
    rows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(columns)));
  }
  const float height =
      static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
  SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  const int n = static_cast<int>(children.size());
  // Sizes first (horizontal pass); positions need both sizes (vertical pass).
  if (axis == 0) {
    for (UiRect* child : children) {
      tracker_.Add(*this, *child, kDrivenAnchors | kDrivenAnchoredPosition | kDrivenSizeDelta);
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  const Rect r = rectTransform().rect();
  int cellsX = 1, cellsY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
  } else {
    cellsX = CellsThatFit(r.width, padding().horizontal(), cellSize_.x, spacing_.x);
    cellsY = CellsThatFit(r.height, padding().vertical(), cellSize_.y, spacing_.y);
  }
  // Relies on the order of Corner: odd values are the right corners, values from 2 up the lower
  // ones.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis_ == StartAxis::Horizontal) {
    perMainAxis = cellsX;
    // The block shrinks to the children present, so 3 children with room for 5 are aligned as a
    // block of 3.
    actualX = MainAxisBlockCells(cellsX, n);
    actualY = std::clamp(cellsY, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(perMainAxis)))));
  } else {
    perMainAxis = cellsY;
    actualY = MainAxisBlockCells(cellsY, n);
    actualX = std::clamp(cellsX, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(perMainAxis)))));
  }
  const glm::vec2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
  const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis_ == StartAxis::Horizontal) {
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Filling from the right or from below mirrors the index within the block: with 3 columns, x =
    // 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
  }
}

}  // namespace engine
