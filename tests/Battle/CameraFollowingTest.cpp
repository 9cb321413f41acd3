/*
 * Checks how the battle camera sizes its view for a screen shape, follows its target within the
 * map and finds the view's corners on the ground. The screen size has to be set before ApplyView
 * or StartFollowing, because the view and the follow bounds are worked out from it. The following
 * tests then move the hero and run one frame at a time.
 */
#include <gtest/gtest.h>

#include "Battle/CameraFollowing.h"
#include "Engine/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"

namespace {

class CameraFollowingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* object = engine::GameObject::Create("BattleCamera");
    camera = object->AddComponent<engine::Camera>();
    follow = object->AddComponent<CameraFollowing>();
    follow->cam = camera;
    hero = engine::GameObject::Create("Hero");
  }
  // The screen size is global, so it is put back for the tests that come after.
  void TearDown() override { engine::Screen::Reset(); }
  void Frame() { runtime.RunFrames(1, 1.0 / 60); }
  void Follow(glm::vec3 at) {
    hero->transform().SetPosition(at);
    Frame();
  }

  engine::Runtime runtime;
  engine::Camera* camera = nullptr;
  CameraFollowing* follow = nullptr;
  engine::GameObject* hero = nullptr;
};

TEST_F(CameraFollowingTest, TheViewKeepsItsHeightBetweenTheRatiosAndItsWidthOutside) {
  struct Case {
    int width, height;
    float zoom;
    float size;
  } cases[] = {
      {2000, 1000, 1, 17.55f},                  // wider than 1.8: the width at 1.8
      {1500, 1000, 1, 19.5f},                   // between the ratios
      {1500, 1000, 2, 39.f},                    // zoomed out
      {900, 2000, 1, 0.5625f * 19.5f / 0.45f},  // narrower than 9:16: the width at 9:16
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    follow->zoomScale = c.zoom;
    follow->ApplyView();
    // The size is half the view's height, 19.5 between the ratios. At 2:1 it shrinks to 19.5 x 1.8
    // / 2 = 17.55, which keeps the width reached at 1.8; at 0.45 it grows to 24.375 to keep the
    // width of 9:16.
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f) << c.width << " x " << c.height << " zoom " << c.zoom;
  }
}

TEST_F(CameraFollowingTest, TheCameraFollowsInsideTheMapAndStaysCentredWhereTheMapIsNarrower) {
  engine::Screen::SetSize(1500, 1000);  // a view 58.5 wide and 39 high
  // The map spans x from -20 to 20 and y from -50 to 50. Half the view is 29.25 x 19.5, so y
  // leaves 50 - 19.5 = 30.5 to move either way, and x would be negative and is held at 0.
  follow->MapRegion = engine::Rect{-20, -50, 40, 100};
  follow->dif = glm::vec3(0, 0, -10);
  // Without a target the call leaves following off; it has to be made again once a target is set.
  follow->StartFollowing();
  EXPECT_FALSE(follow->isFollowing()) << "nothing to follow yet";
  follow->target = hero;
  follow->StartFollowing();
  ASSERT_TRUE(follow->isFollowing());
  EXPECT_FLOAT_EQ(follow->followBounds().extents.x, 0) << "the map is narrower than the view";
  EXPECT_FLOAT_EQ(follow->followBounds().extents.y, 30.5f);
  EXPECT_NEAR(glm::length(camera->forward() - glm::vec3(0, 0, 1)), 0, 1e-6f) << "it looks back along its offset";

  Follow({15, 10, 0});
  EXPECT_EQ(camera->transform().position(), glm::vec3(0, 10, -10)) << "centred on x, following on y";
  Follow({-3, 45, 0});
  EXPECT_EQ(camera->transform().position(), glm::vec3(0, 30.5f, -10)) << "the view stops at the map's top";
  Follow({0, -49, 0});
  EXPECT_EQ(camera->transform().position(), glm::vec3(0, -30.5f, -10));
}

TEST_F(CameraFollowingTest, TheViewCornersLieOnTheGround) {
  engine::Screen::SetSize(1000, 2000);
  follow->refSize = 10;
  // The screen is 0.5 wide for its height. At the 9:16 limit the view would be enlarged to 11.25,
  // so the limit is lowered to keep the half height at 10 and the half width at 5.
  follow->minAspect = 0.5f;
  follow->ApplyView();
  camera->transform().SetPosition({3, 4, -10});
  std::array<glm::vec3, 4> corners;
  follow->GetViewCorners(corners);
  // The camera's (3, 4) plus or minus (5, 10), starting at the bottom left and going
  // counter-clockwise.
  const glm::vec3 expected[4] = {{-2, -6, 0}, {8, -6, 0}, {8, 14, 0}, {-2, 14, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-4f) << i;
    EXPECT_NEAR(corners[i].z, 0, 1e-4f) << i;
  }
  // Looking away from the ground, the ray never meets it.
  follow->dif = glm::vec3(0, 0, 10);
  // ApplyView also turns the camera to face against dif, so from z = -10 it now looks away from z
  // = 0. The lookup then logs an error and returns the origin.
  follow->ApplyView();
  engine::ScopedLogCapture log;
  EXPECT_EQ(follow->ViewportPointOnPlane({0.5f, 0.5f}, CameraFollowing::GroundPlane), glm::vec3(0.f));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ground"));
}

}  // namespace
