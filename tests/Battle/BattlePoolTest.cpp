#include <gtest/gtest.h>

#include "Battle/BattleFixture.h"

namespace {

class BattlePoolTest : public BattleFixture {
 protected:
  void SetUp() override {
    StartDefault();
    spark = engine::Templates::Make("Spark", [](engine::GameObject& root) { root.AddComponent<TestMover>(); });
  }
  engine::TemplatePtr spark;
};

// An idle copy destroyed in the frame of the spawn is still there until the
// frame ends: the pool must pass over it, not hand it out.
TEST_F(BattlePoolTest, AnIdleCopyDestroyedThisFrameIsPassedOver) {
  engine::GameObject* first = pool->Spawn(spark.get(), nullptr);
  pool->Unspawn(first);
  engine::GameObject::Destroy(first);
  engine::GameObject* next = pool->Spawn(spark.get(), nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(next->isDestroyed());
  Step();
  // The copy handed out goes back and comes out again as before.
  pool->Unspawn(next);
  EXPECT_EQ(pool->Spawn(spark.get(), nullptr), next);
}

}  // namespace
