/*
 * Checks that battle::WorldPosition returns exactly the floats of Transform::position(), using
 * signed zeros, subnormal and large coordinates, rotations and a mirrored scale.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "Battle/BattleMath.h"
#include "Engine/Runtime.h"

namespace {

// Compares bytes because == calls -0 and +0 equal, which would hide a difference in sign.
bool SameBits(glm::vec3 a, glm::vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(BattleMathTest, WorldPositionHasTheBitsOfTheTransformsOwn) {
  engine::Runtime runtime;
  struct Case {
    glm::vec3 at;
    float degrees;
    glm::vec3 scale;
  } cases[] = {
      {{0.f, 0.f, 0.f}, 0, {1, 1, 1}},
      {{-0.f, -0.f, -0.f}, 0, {1, 1, 1}},  // the matrices' sums give +0
      {{-0.f, 3.5f, 0.f}, 37, {2, 2, 1}},
      {{1e-38f, -1e-38f, 0.f}, 180, {1, -1, 1}},
      {{123456.7f, -0.1f, 2.f}, -90, {0.5f, 3, 1}},
  };
  engine::GameObject* parent = engine::GameObject::Create("parent");
  parent->transform().localPosition = glm::vec3(1.5f, -2.f, 0.f);
  parent->transform().localRotation = glm::angleAxis(0.3f, glm::vec3(0, 0, 1));
  for (const Case& c : cases) {
    // Each case runs once as a root object and once below the moved and rotated parent, where the
    // parent's transform enters the result too.
    for (engine::GameObject* under : {static_cast<engine::GameObject*>(nullptr), parent}) {
      engine::Transform& t = engine::GameObject::Create("unit", under)->transform();
      t.localPosition = c.at;
      t.localRotation = glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 0, 1));
      t.localScale = c.scale;
      EXPECT_TRUE(SameBits(battle::WorldPosition(t), t.position()))
          << c.at.x << "," << c.at.y << " under a parent: " << (under != nullptr);
    }
  }
}

}  // namespace
