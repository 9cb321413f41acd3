#pragma once
// 2D colliders: circles and (rotated) boxes on the plane z = 0, without
// dynamics. They report contacts to the components of their object
// (Component::OnContactEnter / Stay / Exit) and are found by the queries of
// Physics2D.
//
// A collider's shape follows its object's transform: the centre is the
// offset placed by the transform, a circle's radius is scaled by the larger
// of |scale.x| and |scale.y|, a box's size by |scale.x| and |scale.y|, and a
// box turns with the rotation about z. Ids grow in creation order per
// runtime; contacts and queries are ordered by them, never by address.

#include <cstdint>

#include <glm/vec2.hpp>

#include "Engine/GameObject.h"

namespace engine {

struct Bounds2D {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};
  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  bool Overlaps(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

// A collider's shape in world space.
struct Shape2D {
  enum class Kind : uint8_t { Circle, Box };
  Kind kind = Kind::Circle;
  glm::vec2 center{0.f};
  float radius = 0.f;              // circle
  glm::vec2 half{0.f};             // box half size along its axes
  glm::vec2 axisX{1.f, 0.f};       // box axes (unit vectors)
  glm::vec2 axisY{0.f, 1.f};
  Bounds2D bounds;
};

class Physics2DWorld;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger = false;
  glm::vec2 offset{0.f};

  int id() const { return id_; }
  int layer() const { return gameObject().layer; }
  // The shape and its bounds at the transform's current placement.
  Shape2D shape() const;
  Bounds2D bounds() const { return shape().bounds; }
  // Whether the collider takes part in contacts and queries (enabled and
  // active in the hierarchy).
  bool inWorld() const { return inWorld_; }

 protected:
  Collider2D();
  void OnEnable() override;
  void OnDisable() override;
  // The shape before placement: centre, radius or half size in local units.
  virtual Shape2D LocalShape() const = 0;

 private:
  friend class Physics2DWorld;
  int id_;
  bool inWorld_ = false;
  // Its first contact in the world's list (the contacts link on to the
  // next of each side), valid while contactStep_ is the world's step.
  int firstContact_ = -1;
  uint32_t contactStep_ = 0;
  Physics2DWorld* world_ = nullptr;
};

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float r) : radius(r) {}
  float radius = 0.5f;

 protected:
  Shape2D LocalShape() const override;
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(glm::vec2 s) : size(s) {}
  glm::vec2 size{1.f, 1.f};

 protected:
  Shape2D LocalShape() const override;
};

}  // namespace engine
