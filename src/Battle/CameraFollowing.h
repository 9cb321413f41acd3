#pragma once
// The battle camera: an orthographic camera that follows the hero without
// showing anything outside the map.
//
// The view's half-height is refSize x zoomScale between minAspect and
// maxAspect (width / height); outside them the view keeps the width it has
// at the nearer of the two. The followed point is held inside followBounds,
// the part of MapRegion where the view still fits; on an axis where the map
// is narrower than the view the camera stays at the map's centre. The camera
// sits at dif from the followed point and looks back along it.

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/GameObject.h"
#include "Engine/Rect.h"

namespace engine {
class Camera;
}

// A plane: the points p with dot(normal, p) + distance = 0.
struct BattlePlane {
  glm::vec3 normal{0.f, 0.f, -1.f};
  float distance = 0;
};

// An axis-aligned box by centre and half-extents.
struct BattleBox {
  glm::vec3 center{0.f};
  glm::vec3 extents{0.f};
  glm::vec3 ClosestPoint(glm::vec3 p) const;
};

class CameraFollowing : public engine::Component {
 public:
  static constexpr BattlePlane GroundPlane{{0.f, 0.f, -1.f}, 0.f};

  engine::WeakRef<engine::Camera> cam;
  float refSize = 19.5f;
  // A 9:16 phone and narrower ones see the same width; wide screens up to 1.8.
  float minAspect = 0.5625f;
  float maxAspect = 1.8f;
  engine::Rect MapRegion{-20, -30, 40, 60};
  engine::WeakRef<engine::GameObject> target;
  glm::vec3 dif{0.f, 0.f, -10.f};
  float zoomScale = 1;

  // Follows the target from now on (nothing without one).
  void StartFollowing();
  // Sizes the view to the screen and works out the follow bounds.
  void ApplyView();
  // The view's corners on the ground, viewport (0,0), (1,0), (1,1), (0,1).
  void GetViewCorners(std::array<glm::vec3, 4>& corners) const;
  // Where the camera's ray through the viewport point meets the plane; the
  // zero vector (logged) when it does not.
  glm::vec3 ViewportPointOnPlane(glm::vec2 viewport, const BattlePlane& plane) const;

  bool isFollowing() const { return isFollowing_; }
  const BattleBox& followBounds() const { return followBounds_; }

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  bool isFollowing_ = false;
  BattleBox followBounds_;
};
