/*
 * Converts points between world, viewport, screen and backend pixels, and finds a runtime's
 * enabled cameras through a registry that the constructor and destructor maintain. Viewport space
 * is the hub: world points pass through camera space to reach it, and pixelRect() carries them on
 * to the screen. Nothing is cached, so each conversion follows the current transform, size and
 * screen dimensions.
 */
#include "Engine/Render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Runtime.h"
#include "Engine/Screen.h"

namespace engine {
namespace {

uint64_t g_nextCameraId = 1;

std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera::Camera() : id_(g_nextCameraId++) { Registry().push_back(this); }

// The registry holds raw pointers, so a camera must leave it before its memory goes, or the
// lookups below would read a dead object.
Camera::~Camera() { std::erase(Registry(), this); }

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Both edges are clamped, not the width, so a rectangle hanging off the screen loses just the
  // outside part: x -0.25 with width 0.5 on an 800-pixel screen gives x 0 and width 200.
  const float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
  const float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f), y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
  return {x0 * w, y0 * h, std::max(x1 - x0, 0.f) * w, std::max(y1 - y0, 0.f) * h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  // A rectangle without height would divide by zero; it counts as square instead.
  return r.height > 0 ? r.width / r.height : 1.f;
}

glm::vec3 Camera::forward() const { return transform().rotation() * glm::vec3(0, 0, 1); }

glm::mat4 Camera::worldToCameraMatrix() const {
  // Built from position and rotation alone, so scaling the camera's object does not zoom the view.
  const glm::mat4 placement =
      glm::translate(glm::mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(placement);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 c = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.f));
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // Camera space spans -halfW..halfW, shifted and halved to 0..1: with size 5 and aspect 2, halfW
  // is 10 and a camera-space x of 5 becomes 0.75.
  return {(c.x / halfW + 1.f) * 0.5f, (c.y / halfH + 1.f) * 0.5f, c.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  const glm::vec4 c{(viewport.x * 2.f - 1.f) * halfW, (viewport.y * 2.f - 1.f) * halfH, viewport.z, 1.f};
  // This is the matrix that worldToCameraMatrix() inverts; change both together or the round trip
  // between world and viewport breaks.
  const glm::mat4 placement =
      glm::translate(glm::mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::vec3(placement * c);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const Rect r = pixelRect();
  // A collapsed rectangle answers 0 on that axis rather than dividing by zero.
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0.f, r.height > 0 ? (screen.y - r.y) / r.height : 0.f,
          screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  // In an orthographic view the rays are parallel: the viewport point moves the origin, never the
  // direction.
  return {ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane}), glm::normalize(forward())};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0.f});
  return ViewportPointToRay({v.x, v.y});
}

glm::mat4 Camera::WorldToPixelMatrix(float surfaceHeight) const {
  const Rect r = pixelRect();
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // camera space -> screen pixels (lower-left origin) -> backend pixels (top-left).
  glm::mat4 toScreen(1.f);
  // Scales world units to pixels about the rectangle's centre: 800 pixels across a halfW of 10 is
  // 40 pixels a unit. glm indexes by column, so toScreen[3] is the translation.
  toScreen[0][0] = r.width * 0.5f / halfW;
  toScreen[1][1] = r.height * 0.5f / halfH;
  toScreen[3][0] = r.x + r.width * 0.5f;
  toScreen[3][1] = r.y + r.height * 0.5f;
  glm::mat4 flip(1.f);
  flip[1][1] = -1.f;
  // Together with the -1 above this gives y = surfaceHeight - y, turning the lower-left origin
  // into a top-left one.
  flip[3][1] = surfaceHeight;
  return flip * toScreen * worldToCameraMatrix();
}

Rect Camera::WorldBounds() const {
  // Opposite corners may swap order when the camera is turned, hence the min and max of both.
  const glm::vec3 lo = ViewportToWorldPoint({0, 0, 0}), hi = ViewportToWorldPoint({1, 1, 0});
  return Rect::MinMax(glm::min(glm::vec2(lo), glm::vec2(hi)), glm::max(glm::vec2(lo), glm::vec2(hi)));
}

std::vector<Camera*> Camera::allCameras() {
  if (!Runtime::HasCurrent()) return {};
  return allCameras(Runtime::Current());
}

std::vector<Camera*> Camera::allCameras(const Runtime& runtime) {
  std::vector<Camera*> found;
  const Runtime* current = &runtime;
  for (Camera* c : Registry())
    if (c->isActiveAndEnabled() && &c->gameObject().runtime() == current) found.push_back(c);
  std::sort(found.begin(), found.end(), [](const Camera* a, const Camera* b) {
    // Ids are unique, so equal depths still have one fixed order although std::sort is not stable.
    return a->depth != b->depth ? a->depth < b->depth : a->id_ < b->id_;
  });
  return found;
}

Camera* Camera::main() {
  if (!Runtime::HasCurrent()) return nullptr;
  Runtime* current = &Runtime::Current();
  Camera* first = nullptr;
  for (Camera* c : Registry()) {
    if (!c->isActiveAndEnabled() || &c->gameObject().runtime() != current) continue;
    // The flag and the tag weigh the same: whichever matching camera comes first in the registry
    // wins at once.
    if (c->isMain || c->gameObject().tag == "MainCamera") return c;
    if (!first || c->id_ < first->id_) first = c;
  }
  return first;
}

}  // namespace engine
