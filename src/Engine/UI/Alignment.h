#pragma once
// Where content sits inside a rectangle, and insets from its edges.

#include <cstdint>

namespace engine {

// Rows from the top, columns from the left.
enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// The fraction of free space before the content: 0 left (or top), 0.5
// centre, 1 right (or bottom).
inline float AlignmentOnAxis(TextAnchor anchor, int axis) {
  const int i = static_cast<int>(anchor);
  return axis == 0 ? static_cast<float>(i % 3) * 0.5f : static_cast<float>(i / 3) * 0.5f;
}

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

}  // namespace engine
