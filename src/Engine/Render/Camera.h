#pragma once
// Orthographic cameras. A camera looks along its object's forward axis
// (local +z); its view is 2 * orthographicSize world units high and as wide
// as its pixel rectangle's aspect makes it. Viewport coordinates run from
// (0, 0) at the lower-left corner of the camera's rectangle to (1, 1) at the
// upper right, with z the distance in front of the camera; screen
// coordinates are pixels from the lower-left corner of the screen.
//
// Cameras draw in order of depth (then creation); a camera that clears fills
// its rectangle with its background colour first.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/GameObject.h"
#include "Engine/Ray.h"
#include "Engine/Rect.h"
#include "Engine/Render/Color.h"

namespace engine {

enum class CameraClear : uint8_t { SolidColor, Nothing };

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 5.f;
  int depth = 0;
  uint32_t cullingMask = ~0u;  // bit n: objects on layer n are drawn
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor = Color::FromHex(0x1e2a3a);
  Rect rect{0, 0, 1, 1};  // part of the screen, as fractions
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;

  uint64_t cameraId() const { return id_; }
  // The camera's rectangle on the screen in pixels (lower-left origin).
  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  float aspect() const;
  glm::vec3 forward() const;

  // World to camera space: x right, y up, z along the view.
  glm::mat4 worldToCameraMatrix() const;
  // World to backend pixels (top-left origin) for a surface of the given
  // height; the renderer's vertex transform.
  glm::mat4 WorldToPixelMatrix(float surfaceHeight) const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // The ray through a viewport point, from the near plane along the view.
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  // The world rectangle the camera sees (for an unrotated camera).
  Rect WorldBounds() const;

  // The main camera: the first enabled one marked main or tagged
  // "MainCamera", else the first enabled camera made; null when none.
  static Camera* main();
  bool isMain = false;
  // Enabled cameras of the current runtime by depth, then creation.
  static std::vector<Camera*> allCameras();
  static std::vector<Camera*> allCameras(const Runtime& runtime);

 private:
  uint64_t id_;
};

}  // namespace engine
