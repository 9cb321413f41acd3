/*
 * Derives the view size and a clamping box from the screen's aspect, and moves the camera after
 * the frame's updates. LateUpdate relies on the bounds and rotation that ApplyView wrote, so
 * ApplyView must run again after a change to the map, zoom, dif or aspect.
 */
#include "Battle/CameraFollowing.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "Engine/Log.h"
#include "Engine/Render/Camera.h"

namespace {

// The rotation whose forward (+z) is the direction, with y as close to up as it can be.
glm::quat LookRotation(glm::vec3 forward) {
  const glm::vec3 z = glm::normalize(forward);
  glm::vec3 up(0.f, 1.f, 0.f);
  // For a nearly vertical direction the cross product with y would be close to zero and could not
  // be normalised, so z serves as up.
  if (std::abs(glm::dot(z, up)) > 0.9999f) up = glm::vec3(0.f, 0.f, 1.f);
  const glm::vec3 x = glm::normalize(glm::cross(up, z));
  const glm::vec3 y = glm::cross(z, x);
  return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace

glm::vec3 BattleBox::ClosestPoint(glm::vec3 p) const {
  return glm::clamp(p, center - extents, center + extents);
}

void CameraFollowing::StartFollowing() {
  if (!target) return;
  isFollowing_ = true;
  SetEnabled(true);
  // Needed for a component that was already enabled, where OnEnable does not run again.
  ApplyView();
}

void CameraFollowing::OnEnable() { ApplyView(); }

void CameraFollowing::Start() { ApplyView(); }

void CameraFollowing::ApplyView() {
  engine::Camera* camera = cam.get();
  if (!camera) return;
  const float aspect = camera->aspect();
  float size;
  if (aspect < minAspect) {
    // With the defaults and an aspect of 0.5 this is 0.5625 x 19.5 / 0.5 = 21.94, so the width
    // stays 21.94, as at 0.5625.
    size = minAspect * zoomScale * refSize / aspect;
  } else {
    size = refSize * zoomScale;
    if (aspect > maxAspect) size = maxAspect * size / aspect;
  }
  camera->orthographicSize = size;
  // A zero dif has no direction to look along, so the rotation is left alone.
  if (glm::dot(dif, dif) > 1e-4f) camera->transform().SetRotation(LookRotation(-dif));
  const glm::vec2 centre = MapRegion.center();
  followBounds_.center = glm::vec3(centre, 0.f);
  // With the default map and an aspect of 0.5625, size is 19.5 and the half-extents are (40 -
  // 21.94) / 2 = 9.03 and (60 - 39) / 2 = 10.5. The max with 0 keeps the clamp's lower bound from
  // passing its upper one.
  followBounds_.extents = glm::vec3(std::max(MapRegion.width - 2 * size * aspect, 0.f) / 2,
                                    std::max(MapRegion.height - 2 * size, 0.f) / 2, 0.f);
}

void CameraFollowing::LateUpdate() {
  engine::GameObject* followed = target.get();
  engine::Camera* camera = cam.get();
  if (!isFollowing_ || !followed || !camera) return;
  const glm::vec3 p = followBounds_.ClosestPoint(followed->transform().position());
  camera->transform().SetPosition(glm::vec3(p.x + dif.x, p.y + dif.y, dif.z));
}

glm::vec3 CameraFollowing::ViewportPointOnPlane(glm::vec2 viewport, const BattlePlane& plane) const {
  if (const engine::Camera* camera = cam.get()) {
    const engine::Ray ray = camera->ViewportPointToRay(viewport);
    const float along = glm::dot(ray.direction, plane.normal);
    if (std::abs(along) > 1e-6f) {
      // Solves dot(normal, origin + t x direction) + distance = 0 for t. From z = -10 looking
      // along +z at the ground plane, t = -10 / -1 = 10. A ray parallel to the plane was ruled out
      // above, and t <= 0 means the plane is not in front.
      const float t = (-glm::dot(ray.origin, plane.normal) - plane.distance) / along;
      if (t > 0) return ray.GetPoint(t);
    }
  }
  engine::Log::Error("CameraFollowing: the view does not meet the ground");
  return glm::vec3(0.f);
}

void CameraFollowing::GetViewCorners(std::array<glm::vec3, 4>& corners) const {
  const glm::vec2 viewport[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) corners[static_cast<std::size_t>(i)] = ViewportPointOnPlane(viewport[i], GroundPlane);
}
