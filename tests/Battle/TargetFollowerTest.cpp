/*
 * Checks that a follower moves with its target while keeping the offset measured by Attach, on
 * both axes or on x alone.
 */
#include <gtest/gtest.h>

#include "Battle/TargetFollower.h"
#include "Engine/Runtime.h"

namespace {

TEST(TargetFollowerTest, AFollowerKeepsItsOffsetOnTheAxesItFollows) {
  engine::Runtime runtime;
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform().SetPosition({2, 3, 0});
  struct Case {
    bool vertical;
    // Offset (0, 1) gives y = -4 + 1 = -3 when height is followed; otherwise y stays at 4.
    glm::vec3 after;  // once the target has moved to (5, -4)
  } cases[] = {{true, {5, -3, 0}}, {false, {5, 4, 0}}};
  for (const Case& c : cases) {
    // The previous case left the target at (5, -4), which would make the offset (-3, 8).
    target->transform().SetPosition({2, 3, 0});
    engine::GameObject* object = engine::GameObject::Create("Follower");
    object->transform().SetPosition({2, 4, 0});
    auto* follower = object->AddComponent<TargetFollower>();
    follower->followVertical = c.vertical;
    follower->Attach();
    EXPECT_FALSE(follower->isAttached()) << "nothing to attach to";
    follower->target = target;
    follower->Attach();
    EXPECT_EQ(follower->offset, glm::vec3(0, 1, 0)) << "frozen when it attaches";
    target->transform().SetPosition({5, -4, 0});
    runtime.RunFrames(1, 1.0 / 60);
    EXPECT_EQ(object->transform().position(), c.after) << (c.vertical ? "follows" : "keeps its own height");
    engine::GameObject::Destroy(object);
  }
}

}  // namespace
