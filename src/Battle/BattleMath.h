#pragma once
// The rounding and comparisons the battle rules spell out.

#include <cstdint>

#include "Engine/Math.h"

namespace battle {

using engine::math::Approximately;
using engine::math::RoundHalfEven;

// percent x 1000 as a modifier value (halves to even), cut to 32 bits.
inline int64_t ModifierValue(float percent) {
  return static_cast<int32_t>(static_cast<int64_t>(RoundHalfEven(static_cast<double>(percent) * 1000.0)));
}

}  // namespace battle
