#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Render/Camera.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Screen;

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    Screen::SetSize(1080, 1920);
    camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->orthographicSize = 8;
    camera->transform().localPosition = {3, -2, -10};
  }
  ~CameraTest() override { Screen::Reset(); }
  engine::Runtime runtime;
  Camera* camera;
};

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CameraTest, ViewportScreenAndWorldConversions) {
  // 16 units high, 9 wide on a 1080 x 1920 portrait screen.
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5625f);
  ExpectNear(camera->WorldToViewportPoint({3, -2, 0}), {0.5f, 0.5f, 10});
  ExpectNear(camera->WorldToViewportPoint({3 - 4.5f, -2 - 8, 5}), {0, 0, 15});
  ExpectNear(camera->WorldToScreenPoint({3 + 4.5f, -2 + 8, 0}), {1080, 1920, 10});
  ExpectNear(camera->ScreenToWorldPoint({540, 960 + 120, 10}), {3, -2 + 1, 0});
  for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(-7.5f, 13, 2), glm::vec3(100, -50, 40)})
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p);

  const engine::Ray ray = camera->ViewportPointToRay({1, 0});
  ExpectNear(ray.origin, {3 + 4.5f, -2 - 8, -10 + camera->nearClipPlane});
  ExpectNear(ray.direction, {0, 0, 1});

  // A camera on the right half of the screen: its viewport spans that half.
  camera->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(camera->pixelRect(), (engine::Rect{540, 0, 540, 1920}));
  ExpectNear(camera->WorldToScreenPoint({3, -2, 0}), {810, 960, 10});
  ExpectNear(camera->ScreenToViewportPoint({540, 0, 0}), {0, 0, 0});
}

TEST_F(CameraTest, RotatedCameraLooksAlongItsForwardAxis) {
  // Tilted 30 degrees about x: the ray keeps the view direction, and the
  // viewport centre stays on the line of sight.
  camera->transform().localRotation = glm::angleAxis(glm::radians(30.f), glm::vec3(1, 0, 0));
  const engine::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f});
  ExpectNear(ray.direction, camera->forward());
  ExpectNear(camera->WorldToViewportPoint(ray.GetPoint(20)), {0.5f, 0.5f, 20 + camera->nearClipPlane});
}

// The battle camera picks its orthographic size from the screen's aspect:
// between the two ratios the view is 2 x 19.5 units high; outside them it
// keeps the width of the nearer ratio. The engine camera must then show
// exactly that width and height.
TEST_F(CameraTest, BattleCameraAspectTable) {
  constexpr float refSize = 19.5f, minAspect = 0.45f, maxAspect = 1.8f;
  struct Case {
    int w, h;
    float size;        // the battle camera's choice
    float worldWidth;  // what the screen then shows
  };
  const Case cases[] = {
      {1080, 1920, 19.5f, 2 * 19.5f * 0.5625f},   // phone portrait, within the ratios
      {1500, 1000, 19.5f, 2 * 19.5f * 1.5f},      // aspect 1.5
      {2000, 1000, 17.55f, 2 * 19.5f * 1.8f},     // aspect 2.0, past the widest ratio
      {900, 2400, 23.4f, 2 * 19.5f * 0.45f},      // aspect 0.375, past the narrowest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::SetSize(c.w, c.h);
    const float aspect = camera->aspect();
    float size = aspect < minAspect ? minAspect * refSize / aspect : refSize;
    if (aspect > maxAspect) size = maxAspect * size / aspect;
    EXPECT_NEAR(size, c.size, 1e-4f);
    camera->orthographicSize = size;
    const engine::Rect view = camera->WorldBounds();
    EXPECT_NEAR(view.width, c.worldWidth, 1e-3f);
    EXPECT_NEAR(view.height, 2 * c.size, 1e-3f);
    EXPECT_NEAR(view.center().x, 3, 1e-4f);
  }
}

TEST_F(CameraTest, MainAndDrawingOrder) {
  auto* second = GameObject::Create("ui")->AddComponent<Camera>();
  second->depth = -1;
  EXPECT_EQ(Camera::main(), camera);  // the first made, none marked
  second->isMain = true;
  EXPECT_EQ(Camera::main(), second);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{second, camera}));
  second->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{camera}));
}

}  // namespace
