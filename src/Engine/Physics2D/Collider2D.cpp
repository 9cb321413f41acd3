#include "Engine/Physics2D/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "Engine/Physics2D/Physics2DWorld.h"
#include "Engine/Runtime.h"

namespace engine {

Collider2D::Collider2D() : world_(&Runtime::Current().Service<Physics2DWorld>()) { id_ = world_->NextId(); }

Collider2D::~Collider2D() {
  // Teardown disables a collider before freeing it; this covers a collider
  // freed by other means.
  if (inWorld_) world_->Remove(this);
}

void Collider2D::OnEnable() { world_->Add(this); }

void Collider2D::OnDisable() { world_->Remove(this); }

Shape2D Collider2D::shape() const {
  Shape2D s = LocalShape();
  // Walk up the hierarchy placing the centre, as the transforms' matrices
  // would, and gathering rotation and scale. Turns about z alone (nearly
  // every object of a 2D scene) take the plane's short way.
  glm::vec3 p(s.center + offset, 0.f);
  glm::vec2 turn(1.f, 0.f);  // cos and sin of the rotation about z
  glm::vec2 scale(1.f);
  bool planar = true;
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    const Transform& t = o->transform();
    const glm::quat& q = t.localRotation;
    if (q.x != 0.f || q.y != 0.f) {
      planar = false;
      break;
    }
    const float c = q.w * q.w - q.z * q.z, sn = 2.f * q.w * q.z;
    const float x = t.localScale.x * p.x, y = t.localScale.y * p.y;
    p = {c * x - sn * y + t.localPosition.x, sn * x + c * y + t.localPosition.y,
         t.localScale.z * p.z + t.localPosition.z};
    turn = {c * turn.x - sn * turn.y, sn * turn.x + c * turn.y};
    scale *= glm::vec2(t.localScale);
  }
  if (!planar) {
    p = glm::vec3(s.center + offset, 0.f);
    glm::quat rotation(1.f, 0.f, 0.f, 0.f);
    scale = glm::vec2(1.f);
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
      const Transform& t = o->transform();
      p = t.localRotation * (t.localScale * p) + t.localPosition;
      rotation = t.localRotation * rotation;
      scale *= glm::vec2(t.localScale);
    }
    const glm::vec3 ax = rotation * glm::vec3(1.f, 0.f, 0.f);
    turn = {ax.x, ax.y};
  }
  s.center = glm::vec2(p);
  if (s.kind == Shape2D::Kind::Circle) {
    s.radius = std::fabs(s.radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    s.bounds = {s.center - glm::vec2(s.radius), s.center + glm::vec2(s.radius)};
    return s;
  }
  const float len = std::sqrt(turn.x * turn.x + turn.y * turn.y);
  s.axisX = len > 1e-6f ? turn / len : glm::vec2(1.f, 0.f);
  s.axisY = {-s.axisX.y, s.axisX.x};
  s.half = glm::abs(s.half * scale);
  const glm::vec2 extent(std::fabs(s.axisX.x) * s.half.x + std::fabs(s.axisY.x) * s.half.y,
                         std::fabs(s.axisX.y) * s.half.x + std::fabs(s.axisY.y) * s.half.y);
  s.bounds = {s.center - extent, s.center + extent};
  return s;
}

Shape2D CircleCollider2D::LocalShape() const {
  Shape2D s;
  s.kind = Shape2D::Kind::Circle;
  s.radius = radius;
  return s;
}

Shape2D BoxCollider2D::LocalShape() const {
  Shape2D s;
  s.kind = Shape2D::Kind::Box;
  s.half = size * 0.5f;
  return s;
}

}  // namespace engine
