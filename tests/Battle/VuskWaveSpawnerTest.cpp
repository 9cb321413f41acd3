/*
 * Runs the wave spawner through whole battles, frame by frame, and checks when, where and in what
 * order units appear and when the battle is won. Wave turns short Entry values into wave data, and
 * Play registers the unit templates, builds the battle and starts it. The tests then call
 * FirstMove, which sets the waves going, and step until enough units stand in spawned. The
 * templates fill times and Play empties it, so its entries belong to the battle started last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "Battle/BattleFixture.h"
#include "Battle/VuskWaveSpawner.h"

namespace {

// The defaults describe one unit exactly 20 away, because minDis and maxDis are equal and leave no
// spread. The unit comes first so that {"ZomA"} alone is a full entry, and the designated
// initialisers in the tests must follow this field order.
struct Entry {
  std::string unit;
  int num = 1;
  float interval = 0;
  int intervalNum = 1;
  int intervalRadius = 0;
  float minDis = 20, maxDis = 20;
  SpawnPosMode mode = SpawnPosMode::Map;
  bool chest = false;
};

class VuskWaveSpawnerTest : public BattleFixture {
 protected:
  static Ref<WaveData> Wave(float spawnTime, std::vector<Entry> entries) {
    auto wave = New<WaveData>();
    wave->SpawnTime = spawnTime;
    wave->Units = NewList<Ref<WaveUnitData>>();
    for (const Entry& e : entries) {
      auto u = New<WaveUnitData>();
      u->Unit = e.unit;
      u->Num = e.num;
      u->Interval = e.interval;
      u->IntervalNum = e.intervalNum;
      u->IntervalRadius = e.intervalRadius;
      u->MinDis = e.minDis;
      u->MaxDis = e.maxDis;
      u->SpawnPosMode = static_cast<int32_t>(e.mode);
      u->HaveVkChest = e.chest;
      wave->Units->push_back(u);
    }
    return wave;
  }
  // Starts a battle of the waves; every unit is a template that notes the
  // battle time it appeared at.
  void Play(std::vector<Ref<WaveData>> waves, std::vector<std::string> units = {"ZomA", "ZomB", "BossZomA"}) {
    times.clear();
    // The callback reads manager when a unit appears, not here, so it gets the clock of the
    // running battle. An empty units list registers no templates.
    for (const std::string& id : units)
      MonsterTemplate(id, Stats(100, 10), [this](engine::GameObject&) { times.push_back(manager->dayElapsed()); });
    Ref<BattleData> battle = MakeBattle(90);
    battle->waves = NewList<Ref<WaveData>>(std::move(waves));
    Start(battle);
  }
  std::vector<double> times;
};

TEST_F(VuskWaveSpawnerTest, WavesStartStrictlyAfterTheirTimeOneAFrameInOrder) {
  Play({Wave(0, {{"ZomA"}}), Wave(0, {{"ZomB"}})});
  Step(30);
  EXPECT_TRUE(spawner->startedWaves().empty()) << "nothing before the first move";
  FirstMove();
  EXPECT_TRUE(spawner->startedWaves().empty()) << "not at the moment of the move";
  // A wave with time 0 needs a clock beyond 0, which the first frame after the move brings. Both
  // waves are due then, yet a frame starts one wave, so wave 1 waits for the next.
  Step();
  EXPECT_EQ(spawner->startedWaves(), std::vector<int>{0});
  Step();
  EXPECT_EQ(spawner->startedWaves(), (std::vector<int>{0, 1})) << "the next one in the next frame";
}

TEST_F(VuskWaveSpawnerTest, SlotsComeAtLeastASummonApartAndIntervalApartWhenLonger) {
  struct Case {
    // gap is the larger of the interval and the 1.2 s between summons: 0.5 gives 1.2, and 2 gives
    // 2.0.
    float interval;
    double gap;
  } cases[] = {{0.5f, 1.2}, {2.f, 2.0}};
  for (const Case& c : cases) {
    Fresh();
    Play({Wave(0, {{.unit = "ZomA", .num = 3, .interval = c.interval}})});
    FirstMove();
    ASSERT_TRUE(StepUntil([&] { return times.size() == 3; }, 600));
    EXPECT_NEAR(times[0], 1.2, 0.05) << "after the summon";
    EXPECT_NEAR(times[1] - times[0], c.gap, 0.05) << c.interval;
    EXPECT_NEAR(times[2] - times[1], c.gap, 0.05) << c.interval;
    EXPECT_EQ(CountEvents(BattleEventKind::Summoned), 3);
  }
}

TEST_F(VuskWaveSpawnerTest, ARingOfFiveAroundTheHeroFromStraightUpClockwise) {
  Play({Wave(0, {{.unit = "ZomA", .num = 2, .intervalNum = 5, .intervalRadius = 2, .minDis = 0, .maxDis = 0,
                   .mode = SpawnPosMode::AroundPlayer}})});
  FirstMove();
  // Two slots of five units make 10; the loop checks the first slot, spawned[0] to spawned[4].
  ASSERT_TRUE(StepUntil([&] { return spawned.size() == 10; }, 600));
  for (int k = 0; k < 5; ++k) {
    // Steps of 72 degrees (360 / 5) in radians, with sine on x and cosine on y, so k = 0 lands at
    // (0, 2) and k = 1 at about (1.90, 0.62). No offset is added, which holds while the hero
    // stands at the origin.
    const float theta = static_cast<float>(k) * 72.f * 3.14159265f / 180.f;
    const glm::vec2 at = spawned[static_cast<std::size_t>(k)]->Position();
    EXPECT_NEAR(at.x, 2 * std::sin(theta), 1e-4f) << k;
    EXPECT_NEAR(at.y, 2 * std::cos(theta), 1e-4f) << k;
  }
  // A ring inside 1.5 of the hero: every member moves 4 away from it.
  Fresh();
  Play({Wave(0, {{.unit = "ZomA", .intervalNum = 5, .intervalRadius = 1, .minDis = 0, .maxDis = 0,
                   .mode = SpawnPosMode::AroundPlayer}})});
  FirstMove();
  ASSERT_TRUE(StepUntil([&] { return spawned.size() == 5; }, 600));
  for (DonViChienDau* unit : spawned) EXPECT_NEAR(glm::length(unit->Position()), 4, 1e-4f);
}

TEST_F(VuskWaveSpawnerTest, ChestCarriersAndClampedSlots) {
  // A point 20 away has a coordinate of at least 14.1 in size, beyond the 10 allowed here, so
  // clamping applies whatever the direction: (14.1, 14.1) becomes (10, 10) and (20, 0) becomes
  // (10, 0).
  spawner->spawnBounds.extents = glm::vec3(10, 10, 0);
  Play({Wave(0, {{.unit = "ZomA", .mode = SpawnPosMode::Map, .chest = true},
                 {.unit = "ZomB", .num = 2, .chest = true}})});
  FirstMove();
  ASSERT_TRUE(StepUntil([&] { return spawned.size() == 3; }, 600));
  EXPECT_TRUE(spawned[0]->IsChestCarrier());
  EXPECT_FALSE(spawned[1]->IsChestCarrier()) << "a chest only for a single monster";
  const std::vector<BattleEvent> summons = EventsOf(BattleEventKind::Summoned);
  ASSERT_EQ(summons.size(), 3u);
  EXPECT_EQ(summons[0].a, 1) << "the chest's summon effect";
  EXPECT_EQ(summons[1].a, 0);
  for (DonViChienDau* unit : spawned) {
    const glm::vec2 p = unit->Position();
    EXPECT_NEAR(std::max(std::fabs(p.x), std::fabs(p.y)), 10, 1e-4f) << "20 away, clamped to the border";
  }
}

TEST_F(VuskWaveSpawnerTest, OnlyTheLastWaveToFinishBringsVictory) {
  // Wave 0 ends at about 1.2 s, wave 1 at about 5.2 s; every monster dies at once.
  Play({Wave(0, {{"ZomA"}}), Wave(0, {{.unit = "ZomB", .num = 3, .interval = 2}})});
  FirstMove();
  std::size_t killed = 0;
  double end = 0;
  for (int frame = 0; frame < 600 && end == 0; ++frame) {
    Step();
    // killed keeps its value across frames, so each monster is hit once, in the frame it appears
    // in. That is why the end time can match times.back() to 1e-9.
    for (; killed < spawned.size(); ++killed)
      manager->ApplyDamage(HitFrom(hero, *spawned[killed], 100000), spawned[killed]);
    if (manager->State() == BattleState::Ended) end = manager->dayElapsed();
  }
  ASSERT_EQ(spawned.size(), 4u);
  EXPECT_GT(times.back() - times[0], 3.0) << "wave 0 finished long before wave 1's last monster";
  EXPECT_NEAR(end, times.back(), 1e-9) << "won with the last wave's last kill, not before";
}

TEST_F(VuskWaveSpawnerTest, ADisabledSpawnerCancelsItsWavesWithoutBlockingVictory) {
  Play({Wave(0, {{.unit = "ZomA", .num = 3}})});
  FirstMove();
  ASSERT_TRUE(StepUntil([&] { return spawned.size() == 1; }, 200));
  ASSERT_EQ(spawner->runningWaves().size(), 1u);
  spawner->SetEnabled(false);
  EXPECT_TRUE(spawner->runningWaves().empty());
  EXPECT_TRUE(spawner->AllWavesDone());
  // The state is read with no Step in between, so the win has to be settled inside ApplyDamage.
  manager->ApplyDamage(HitFrom(hero, *spawned[0], 100000), spawned[0]);
  EXPECT_EQ(manager->State(), BattleState::Ended) << "won: nothing runs and nothing lives";
}

TEST_F(VuskWaveSpawnerTest, SpawnByNameAndListedUnits) {
  Play({}, {});
  FirstMove();
  engine::Templates::Register(std::string(VuskWaveSpawner::kUnitTemplatePrefix) + "ZomShipped",
                            MonsterTemplate("ZomShipped", Stats(300, 10)));
  // Has to come after MonsterTemplate has run above; with the name gone from PreloadZombie, the
  // lookup must use the template registered under the prefix.
  spawner->PreloadZombie.erase("ZomShipped");
  DonViChienDau* unit = spawner->SpawnByName("ZomShipped", glm::vec3(3, 4, 0));
  ASSERT_NE(unit, nullptr) << "from the game's templates";
  EXPECT_EQ(unit->Position(), glm::vec2(3, 4));
  EXPECT_EQ(unit->CurrentHP, 300);
  EXPECT_GT(unit->UnitID, 0);
  EXPECT_EQ(spawner->SpawnByName("NoSuchZombie", glm::vec3(0)), nullptr);
  spawner->SetEnabled(false);
  EXPECT_EQ(spawner->SpawnByName("ZomShipped", glm::vec3(0)), nullptr) << "an inactive spawner makes nothing";
  // A listed unit: one of its ids, trimmed.
  Fresh();
  // Either id of the list may be picked, so the check below accepts both, but not " ZomB" with its
  // space kept.
  Play({Wave(0, {{.unit = "ZomA, ZomB"}})});
  FirstMove();
  ASSERT_TRUE(StepUntil([&] { return spawned.size() == 1; }, 200));
  const std::string name = spawned[0]->gameObject().name();
  EXPECT_TRUE(name == "ZomA" || name == "ZomB") << name;
}

}  // namespace
