/*
 * Answers with the constraint count when the constraint fixes the cells along the start axis, and
 * leaves every other case to the base grid.
 */
#include "UI_Extensions/PelkoGridLayoutGroup.h"

int PelkoGridLayoutGroup::MainAxisBlockCells(int cellsPerMainAxis, int childCount) const {
  const bool fixedAlongStart = (startAxis() == StartAxis::Horizontal && constraint() == Constraint::FixedColumnCount) ||
                               (startAxis() == StartAxis::Vertical && constraint() == Constraint::FixedRowCount);
  if (fixedAlongStart) return constraintCount();
  return GridLayoutGroup::MainAxisBlockCells(cellsPerMainAxis, childCount);
}
