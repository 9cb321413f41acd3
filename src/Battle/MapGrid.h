#pragma once
// The map's grid of cells, which attacks that land on whole cells snap to.
// A map carries it on its child kChildName of the object tagged kMapTag.

#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/GameObject.h"

class MapGrid : public engine::Component {
 public:
  static constexpr const char* kMapTag = "Map";
  static constexpr const char* kChildName = "Grid";

  glm::vec2 origin{0.f};     // a corner of cell (0, 0)
  glm::vec2 cellSize{1.f, 1.f};

  // The centre of the cell holding the point (z kept).
  glm::vec3 CellCenter(glm::vec3 p) const {
    const float cx = std::floor((p.x - origin.x) / cellSize.x), cy = std::floor((p.y - origin.y) / cellSize.y);
    return {origin.x + (cx + 0.5f) * cellSize.x, origin.y + (cy + 0.5f) * cellSize.y, p.z};
  }
};
