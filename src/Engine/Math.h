#pragma once
// Small numeric helpers shared by the UI framework and the battle.
//
// Everything here is plain IEEE arithmetic (no fused multiply-add, see the
// engine's build flags), so the battle gets the same results everywhere.

#include <limits>

#include <glm/vec2.hpp>

namespace engine::math {

// The smallest positive float (a denormal).
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// a and b differ by less than max(1e-6 * max(|a|, |b|), 8 * kEpsilon).
bool Approximately(float a, float b);

// One step of a critically damped spring from current towards target.
// smoothTime (seconds to about reach the target) is raised to at least
// 0.0001; velocity is read and updated. There is no speed limit. A step that
// would pass the target stops on it with velocity 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// current turned towards target by at most maxRadiansDelta (never past it)
// and its length moved towards target's by at most maxMagnitudeDelta.
// Opposite directions always turn counter-clockwise. When either vector is
// zero the point simply moves towards target by maxMagnitudeDelta.
glm::vec2 RotateTowards(glm::vec2 current, glm::vec2 target, float maxRadiansDelta, float maxMagnitudeDelta);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2), whatever the floating-point rounding mode.
double RoundHalfEven(double value);

}  // namespace engine::math
