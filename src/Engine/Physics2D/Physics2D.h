#pragma once
// Queries of the 2D collision world of the current runtime, its layer
// matrix, and the shape tests it is built on.
//
// The world keeps a snapshot of every collider's shape, rebuilt at each fixed
// step (before contacts are reported) and, for queries, at the first query
// of a frame or after a collider was enabled or disabled. A query thus sees
// positions as of the last fixed step or of its frame's first query;
// SyncTransforms takes a new snapshot now.
//
// Query results are ordered by distance from the query (collider centres),
// then by collider id; a buffer too small for every hit keeps the nearest.
// Triggers are found as well as solid colliders.

#include <span>

#include <glm/vec2.hpp>

#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Layers.h"

namespace engine {

struct RayHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0.f};
  glm::vec2 normal{0.f};
  float distance = 0.f;  // 0 when the ray starts inside
  float fraction = 0.f;  // distance / the ray's length
};

class Physics2D {
 public:
  // Colliders overlapping the circle; answers how many were written.
  static int OverlapCircle(glm::vec2 center, float radius, LayerMask mask, std::span<Collider2D*> results);
  // Colliders overlapping the box of the given size turned by angleDegrees.
  static int OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees, LayerMask mask,
                        std::span<Collider2D*> results);
  // Colliders crossed by the ray within `distance`, nearest first (ties by
  // id). A zero direction finds nothing.
  static int RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask,
                        std::span<RayHit2D> results);

  // The layer matrix of the current runtime's world: every pair of layers
  // collides until told otherwise.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Whether the two colliders overlap at their current placement (the
  // narrow test of the contact step, without layers or triggers).
  static bool Overlaps(const Collider2D& a, const Collider2D& b);
  static void SyncTransforms();
};

// The shape tests. Touching counts as overlapping.
bool ShapesOverlap(const Shape2D& a, const Shape2D& b);
// The ray (origin, unit direction) against the shape within maxDistance:
// the entry distance (0 when the origin is inside) and the surface normal
// there (minus the direction when inside).
bool RaycastShape(const Shape2D& shape, glm::vec2 origin, glm::vec2 direction, float maxDistance,
                  float& distance, glm::vec2& normal);

}  // namespace engine
