/*
 * Stateless float and vector helpers: a tolerant comparison, a damped step, a limited turn and a
 * rounding. SmoothDamp alone carries something between calls, the velocity its caller keeps.
 */
#include "Engine/Math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::math {

bool Approximately(float a, float b) {
  // The second term keeps the tolerance above zero, so that 0 and 0 pass the strict comparison
  // below.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.f * kEpsilon);
  return std::fabs(b - a) < tolerance;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling exp. With smoothTime 0.1 and deltaTime 0.05, omega is 20,
  // x is 1 and k is about 0.368. A deltaTime of 0 gives k = 1 and leaves position and velocity as
  // they were, up to rounding.
  const float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  float result = target + (change + temp) * k;
  if ((target > current && result > target) || (target < current && result < target)) {
    result = target;
    velocity = 0.f;
  }
  return result;
}

glm::vec2 RotateTowards(glm::vec2 current, glm::vec2 target, float maxRadiansDelta, float maxMagnitudeDelta) {
  const float currentLength = std::sqrt(current.x * current.x + current.y * current.y);
  const float targetLength = std::sqrt(target.x * target.x + target.y * target.y);
  // A zero vector has no direction to turn from or to, so the step is a straight line.
  if (currentLength <= kEpsilon || targetLength <= kEpsilon) {
    const glm::vec2 delta = target - current;
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    if (distance <= maxMagnitudeDelta || distance == 0.f) return target;
    return current + delta / distance * maxMagnitudeDelta;
  }
  // Signed angle to the target in (-pi, pi]: exactly opposite gives +pi.
  const float cross = current.x * target.y - current.y * target.x;
  const float dot = current.x * target.x + current.y * target.y;
  // A negative limit would give std::clamp below a lower bound above its upper one.
  maxRadiansDelta = std::max(maxRadiansDelta, 0.f);
  float length = currentLength;
  if (targetLength > currentLength)
    length = std::min(currentLength + maxMagnitudeDelta, targetLength);
  else
    length = std::max(currentLength - maxMagnitudeDelta, targetLength);
  // Well within the turn (the angle is at most |cross| / dot): no arc
  // tangent needed for the same answer.
  if (dot > 0.f && std::fabs(cross) < dot * maxRadiansDelta * 0.999f) return target / targetLength * length;
  float angle = std::atan2(cross, dot);
  // atan2 answers -pi when cross is -0, which would turn the other way.
  if (cross == 0.f && dot < 0.f) angle = std::numbers::pi_v<float>;
  if (std::fabs(angle) <= maxRadiansDelta) return target / targetLength * length;
  const float turn = std::clamp(angle, -maxRadiansDelta, maxRadiansDelta);
  const float heading = std::atan2(current.y, current.x) + turn;
  return glm::vec2(std::cos(heading), std::sin(heading)) * length;
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction > 0.5) return below + 1.0;
  if (fraction < 0.5) return below;
  // For -3.5, below is -4 and fraction 0.5; -4 is even, so the answer is -4.
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

}  // namespace engine::math
