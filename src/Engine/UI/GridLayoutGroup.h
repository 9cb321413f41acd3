#pragma once
// Children in a grid of equal cells, filled from a corner along an axis,
// with an optional fixed number of columns or rows. The block of cells the
// children fill is aligned inside the padded rectangle.

#include <algorithm>

#include "Engine/UI/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis : uint8_t { Horizontal, Vertical };
  enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner v) { SetProperty(startCorner_, v); }
  StartAxis startAxis() const { return startAxis_; }
  void SetStartAxis(StartAxis v) { SetProperty(startAxis_, v); }
  glm::vec2 cellSize() const { return cellSize_; }
  void SetCellSize(glm::vec2 v) { SetProperty(cellSize_, v); }
  glm::vec2 spacing() const { return spacing_; }
  void SetSpacing(glm::vec2 v) { SetProperty(spacing_, v); }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint v) { SetProperty(constraint_, v); }
  int constraintCount() const { return constraintCount_; }
  // Values below 1 count as 1.
  void SetConstraintCount(int v) { SetProperty(constraintCount_, std::max(1, v)); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 protected:
  // Cells of the block the children fill along the start axis, from the
  // cells there are room (or a constraint) for: no more than there are
  // children.
  virtual int MainAxisBlockCells(int cellsPerMainAxis, int childCount) const {
    return std::clamp(cellsPerMainAxis, 1, std::max(1, childCount));
  }

 private:
  void SetCellsAlongAxis(int axis);

  Corner startCorner_ = Corner::UpperLeft;
  StartAxis startAxis_ = StartAxis::Horizontal;
  glm::vec2 cellSize_{100.f, 100.f};
  glm::vec2 spacing_{0.f};
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
