#pragma once
// Plane geometry of the damage dealers: directions as right vectors, turns
// about z in degrees, and moving a point towards another.

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "Engine/GameObject.h"

namespace dealer {

inline constexpr float kDegToRad = 0.017453292f;

// The rotation about z that points the right vector along d.
inline glm::quat Facing(float degrees) { return glm::angleAxis(degrees * kDegToRad, glm::vec3(0.f, 0.f, 1.f)); }
// The signed angle of d from the world right vector, in degrees.
inline float DegreesOf(glm::vec2 d) { return std::atan2(d.y, d.x) / kDegToRad; }
inline glm::quat FacingAlong(glm::vec2 d) { return Facing(DegreesOf(d)); }

inline glm::vec2 Rotated(glm::vec2 d, float degrees) {
  const float a = degrees * kDegToRad;
  const float c = std::cos(a), s = std::sin(a);
  return {d.x * c - d.y * s, d.x * s + d.y * c};
}

inline glm::vec2 RightOf(const engine::Transform& t) {
  const glm::vec3 r = t.rotation() * glm::vec3(1.f, 0.f, 0.f);
  return {r.x, r.y};
}

// d normalised, or zero when it is (nearly) zero.
inline glm::vec2 NormalizedOrZero(glm::vec2 d) {
  const float len = glm::length(d);
  return len > 0.00001f ? d / len : glm::vec2(0.f);
}

// The point a fraction t (0..1) of the way from a to b.
inline glm::vec2 Toward(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }

inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

inline float SqrDistance(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = b - a;
  return d.x * d.x + d.y * d.y;
}

inline glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.y}; }

}  // namespace dealer
