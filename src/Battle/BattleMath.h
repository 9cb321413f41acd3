#pragma once
// The rounding and comparisons the battle rules spell out.

#include <cstdint>

#include <glm/vec3.hpp>

#include "Engine/GameObject.h"
#include "Engine/Math.h"

namespace battle {

using engine::math::Approximately;
using engine::math::RoundHalfEven;

// percent x 1000 as a modifier value (halves to even), cut to 32 bits.
inline int64_t ModifierValue(float percent) {
  return static_cast<int32_t>(static_cast<int64_t>(RoundHalfEven(static_cast<double>(percent) * 1000.0)));
}

// The world position, for a root object without its matrices: the very
// bits of Transform::position(), whose sums turn a -0 into +0 as adding 0
// does (for finite positions).
inline glm::vec3 WorldPosition(const engine::Transform& t) {
  return t.gameObject().parent() ? t.position() : t.localPosition + glm::vec3(0.f);
}

}  // namespace battle
