/*
 * Turns 2D overlap requests into a query shape with world bounds and hands them, like rays, to the
 * current runtime's Physics2DWorld, which gathers candidates and orders the hits. The world calls
 * back into ShapesOverlap and RaycastShape for the exact tests once bounds have matched. Both work
 * from their arguments alone and rely on unit box axes and non-negative sizes.
 */
#include "Engine/Physics2D/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "Engine/Physics2D/Physics2DWorld.h"
#include "Engine/Runtime.h"

namespace engine {
namespace {

float Dot(glm::vec2 a, glm::vec2 b) { return a.x * b.x + a.y * b.y; }

Physics2DWorld& World() { return Runtime::Current().Service<Physics2DWorld>(); }

bool CircleBox(const Shape2D& circle, const Shape2D& box) {
  const glm::vec2 d = circle.center - box.center;
  const float lx = Dot(d, box.axisX);
  const float ly = Dot(d, box.axisY);
  // The clamped point is the box's nearest to the circle's centre. With half (1, 1), centre (2,
  // 1.5) and radius 1.2 it is (1, 1), and 1.25 <= 1.44 overlaps. Clamping needs half >= 0.
  const float cx = std::clamp(lx, -box.half.x, box.half.x);
  const float cy = std::clamp(ly, -box.half.y, box.half.y);
  const float ex = lx - cx, ey = ly - cy;
  return ex * ex + ey * ey <= circle.radius * circle.radius;
}

// Separated along the axis?
bool Apart(const Shape2D& a, const Shape2D& b, glm::vec2 axis) {
  // Half the box's shadow on the axis: a unit square seen at 45 degrees gives 0.5 * 0.707 twice,
  // about 0.707.
  const float ra = a.half.x * std::fabs(Dot(a.axisX, axis)) + a.half.y * std::fabs(Dot(a.axisY, axis));
  const float rb = b.half.x * std::fabs(Dot(b.axisX, axis)) + b.half.y * std::fabs(Dot(b.axisY, axis));
  return std::fabs(Dot(b.center - a.center, axis)) > ra + rb;
}

// Two rectangles are disjoint exactly when one of their side directions separates them, so these
// four axes suffice.
bool BoxBox(const Shape2D& a, const Shape2D& b) {
  return !Apart(a, b, a.axisX) && !Apart(a, b, a.axisY) && !Apart(a, b, b.axisX) && !Apart(a, b, b.axisY);
}

}  // namespace

bool ShapesOverlap(const Shape2D& a, const Shape2D& b) {
  using K = Shape2D::Kind;
  if (a.kind == K::Circle && b.kind == K::Circle) {
    const glm::vec2 d = b.center - a.center;
    const float r = a.radius + b.radius;
    return Dot(d, d) <= r * r;
  }
  if (a.kind == K::Circle) return CircleBox(a, b);
  if (b.kind == K::Circle) return CircleBox(b, a);
  return BoxBox(a, b);
}

bool RaycastShape(const Shape2D& s, glm::vec2 origin, glm::vec2 dir, float maxDistance, float& distance,
                  glm::vec2& normal) {
  if (s.kind == Shape2D::Kind::Circle) {
    const glm::vec2 m = origin - s.center;
    const float c = Dot(m, m) - s.radius * s.radius;
    if (c <= 0.f) {
      distance = 0.f;
      normal = -dir;
      return true;
    }
    const float b = Dot(m, dir);
    if (b > 0.f) return false;  // outside and pointing away
    // Solves t² + 2bt + c = 0, which holds only for a unit dir. From (-3, 0) along +x to a unit
    // circle at the origin, b = -3 and c = 8, so disc = 1 and t = 2.
    const float disc = b * b - c;
    if (disc < 0.f) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = std::max(t, 0.f);
    normal = (origin + dir * distance - s.center) / s.radius;
    return true;
  }
  // Slabs in the box's own frame.
  const glm::vec2 rel = origin - s.center;
  const float o[2] = {Dot(rel, s.axisX), Dot(rel, s.axisY)};
  const float d[2] = {Dot(dir, s.axisX), Dot(dir, s.axisY)};
  const float h[2] = {s.half.x, s.half.y};
  const glm::vec2 axes[2] = {s.axisX, s.axisY};
  if (std::fabs(o[0]) <= h[0] && std::fabs(o[1]) <= h[1]) {
    distance = 0.f;
    normal = -dir;
    return true;
  }
  float enter = -INFINITY, leave = INFINITY;
  int enterAxis = 0;
  for (int i = 0; i < 2; ++i) {
    // A ray parallel to this slab stays inside or outside it for its whole length; dividing by
    // zero is avoided.
    if (d[i] == 0.f) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside the box only once it has entered both slabs, so the later entry is the hit
    // and its axis gives the face.
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
    }
    leave = std::min(leave, t2);
  }
  // The origin is known to be outside here, so a negative entry means the box lies behind it.
  if (enter > leave || enter < 0.f || enter > maxDistance) return false;
  distance = enter;
  normal = d[enterAxis] > 0.f ? -axes[enterAxis] : axes[enterAxis];
  return true;
}

int Physics2D::OverlapCircle(glm::vec2 center, float radius, LayerMask mask, std::span<Collider2D*> results) {
  Shape2D q;
  q.kind = Shape2D::Kind::Circle;
  q.center = center;
  q.radius = std::fabs(radius);
  q.bounds = {center - glm::vec2(q.radius), center + glm::vec2(q.radius)};
  return World().Overlap(q, mask, results);
}

int Physics2D::OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees, LayerMask mask,
                          std::span<Collider2D*> results) {
  Shape2D q;
  q.kind = Shape2D::Kind::Box;
  q.center = center;
  q.half = glm::abs(size) * 0.5f;
  const float a = angleDegrees * 0.017453292519943295f;
  q.axisX = {std::cos(a), std::sin(a)};
  q.axisY = {-q.axisX.y, q.axisX.x};
  // Half size of the upright rectangle around the turned box: half (2, 1) at 90 degrees becomes
  // (1, 2). The grid search uses these bounds, so too small a value would lose hits.
  const glm::vec2 extent(std::fabs(q.axisX.x) * q.half.x + std::fabs(q.axisY.x) * q.half.y,
                         std::fabs(q.axisX.y) * q.half.x + std::fabs(q.axisY.y) * q.half.y);
  q.bounds = {center - extent, center + extent};
  return World().Overlap(q, mask, results);
}

int Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask,
                          std::span<RayHit2D> results) {
  // The direction may have any length: the world normalises it, and distance stays in world units.
  return World().Raycast(origin, direction, distance, mask, results);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { World().SetLayersCollide(a, b, !ignore); }

// A layer outside 0..31 never collides, so it is reported as ignored.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !World().LayersCollide(a, b); }

bool Physics2D::Overlaps(const Collider2D& a, const Collider2D& b) {
  const Shape2D sa = a.shape(), sb = b.shape();
  // Shapes are computed afresh from the transforms, so the answer can differ from a query's
  // snapshot; the bounds test spares the exact one.
  return sa.bounds.Overlaps(sb.bounds) && ShapesOverlap(sa, sb);
}

void Physics2D::SyncTransforms() { World().Sync(); }

}  // namespace engine
