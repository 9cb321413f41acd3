/*
 * Checks how a damaged monster is replaced by smaller copies that share its HP. Splitter builds
 * the template and spawns one monster, Hit lowers its HP through the battle manager, and HPs reads
 * the children from the spawned list. That list accumulates, so it is cleared before each new
 * generation is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/BattleFixture.h"
#include "Battle/DonViQuai.h"
#include "Battle/TachUnitKhiMatMau.h"

namespace {

class TachUnitKhiMatMauTest : public BattleFixture {
 protected:
  // A monster that splits into copies of itself at 50 % (2 at 70 % scale)
  // and 20 % (3 at 50 % scale).
  DonViChienDau* Splitter(int64_t hp, std::string child = "ZomTach") {
    MonsterTemplate("ZomTach", Stats(hp, 10), [child](engine::GameObject& root) {
      auto* split = root.AddComponent<TachUnitKhiMatMau>();
      split->childUnitName = child;
      // Entry i of these three lists describes step i; a child carries the step on, so GetStep
      // tells which entry applies next.
      split->cacMocTachTheoMau = {50, 20};
      split->soUnitTach = {2, 3};
      split->mocScaleUnit = {70, 50};
      root.GetComponent<DonViQuai>()->hpBarOffset = {0, 200};
    });
    DonViChienDau* unit = spawner->SpawnByName("ZomTach", {0, 0, 0});
    Step();
    // Drops the monster's own spawn, so the list will hold only children.
    spawned.clear();
    return unit;
  }
  void Hit(DonViChienDau* unit, int64_t atk) { manager->ApplyDamage(HitFrom(hero, *unit, atk), unit); }
  std::vector<std::pair<int64_t, int64_t>> HPs() const {
    std::vector<std::pair<int64_t, int64_t>> hp;
    for (const DonViChienDau* u : spawned) hp.emplace_back(u->CurrentHP, u->MaxHP());
    return hp;
  }
};

TEST_F(TachUnitKhiMatMauTest, AMonsterSplitsAtItsThresholdsSharingItsHP) {
  StartDefault();
  FirstMove();
  DonViChienDau* monster = Splitter(100);
  Hit(monster, 40);
  EXPECT_TRUE(spawned.empty()) << "60 % is above the first threshold";
  Hit(monster, 15);
  ASSERT_EQ(spawned.size(), 2u) << "45 %: two children";
  // 45 HP halves to 22 with 1 left over, which the first child gets; the maximum of 100 halves
  // evenly.
  EXPECT_EQ(HPs(), (std::vector<std::pair<int64_t, int64_t>>{{23, 50}, {22, 50}}));
  EXPECT_FALSE(monster->IsAlive()) << "the monster is removed";
  for (const DonViChienDau* child : spawned) {
    EXPECT_FLOAT_EQ(child->transform().localScale.x, 0.7f);
    EXPECT_NEAR(glm::length(child->Position()), 1, 1e-4f) << "around it at a distance of 1";
    EXPECT_GT(child->UnitID, 0) << "registered";
    EXPECT_EQ(child->gameObject().GetComponent<TachUnitKhiMatMau>()->GetStep(), 1);
    EXPECT_NEAR(child->gameObject().GetComponent<DonViQuai>()->hpBarOffset.y, 140, 1e-3f);
  }
  EXPECT_NEAR(glm::dot(spawned[0]->Position(), spawned[1]->Position()), -1, 1e-4f) << "on opposite sides";
  // A child at 20 % of its own maximum splits again, from the step it inherited.
  DonViChienDau* child = spawned[0];
  spawned.clear();
  Step();  // the children listen from their first frame
  // 23 - 13 leaves 10 of 50, exactly 20 %, so reaching a threshold is enough.
  Hit(child, 13);
  ASSERT_EQ(spawned.size(), 3u);
  // 10 / 3 is 3 with 1 over and 50 / 3 is 16 with 2 over; each whole remainder goes to the first
  // child.
  EXPECT_EQ(HPs(), (std::vector<std::pair<int64_t, int64_t>>{{4, 18}, {3, 16}, {3, 16}}));
  // The scale is set from the list, not multiplied down the generations: 0.5, not 0.7 x 0.5.
  for (const DonViChienDau* grandchild : spawned) EXPECT_FLOAT_EQ(grandchild->transform().localScale.x, 0.5f);
  // No further step: the grandchildren stay whole.
  DonViChienDau* last = spawned[0];
  spawned.clear();
  Step();
  Hit(last, 3);
  EXPECT_TRUE(spawned.empty());
}

TEST_F(TachUnitKhiMatMauTest, RemaindersGoToTheFirstChild) {
  StartDefault();
  FirstMove();
  DonViChienDau* monster = Splitter(202);
  Hit(monster, 101);
  ASSERT_EQ(spawned.size(), 2u);
  EXPECT_EQ(HPs(), (std::vector<std::pair<int64_t, int64_t>>{{51, 101}, {50, 101}}));
}

TEST_F(TachUnitKhiMatMauTest, NoSplitOutsideTheRunningBattleOrWithoutAChildTemplate) {
  Start(MakeBattle());  // set up, waiting for the first move
  DonViChienDau* early = Splitter(100);
  Hit(early, 60);
  EXPECT_TRUE(spawned.empty()) << "before the first act";

  Fresh();
  StartDefault();
  FirstMove();
  DonViChienDau* orphan = Splitter(100, "ZomMissing");
  // 40 of 100 HP is below the first threshold and the battle runs, so only the missing template
  // prevents the split.
  Hit(orphan, 60);
  EXPECT_TRUE(spawned.empty());
  EXPECT_TRUE(orphan->IsAlive()) << "left whole";
}

}  // namespace
