#pragma once
// The game's grid: the engine's grid of equal cells, except that a fixed
// column count (filling rows first) or a fixed row count (filling columns
// first) always aligns a block of the full count, even with fewer
// children, so a short first row or column sits where a full one would.

#include "Engine/UI/GridLayoutGroup.h"

class PelkoGridLayoutGroup : public engine::GridLayoutGroup {
 protected:
  int MainAxisBlockCells(int cellsPerMainAxis, int childCount) const override;
};
