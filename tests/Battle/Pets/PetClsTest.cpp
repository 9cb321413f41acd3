// The pet frame and the controller: when pets appear, how the hero's
// pet-cooldown stat shortens their cooldowns, where they appear, and which
// pets a battle brings.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "Battle/Pets/PetFixture.h"
#include "Engine/Log.h"

namespace {

// The inside of a JSON object without its braces, so that a test can append more fields; AddPet
// puts the braces around it.
constexpr const char* kBuffRow = R"("kind": "PetCho", "lifeTime": 0.5)";

class PetClsTest : public PetFixture {};

TEST_F(PetClsTest, APetAppearsOnItsCooldownAndNeverBeforeTheClockRuns) {
  struct Case {
    bool startAtBegining;
    double first;  // battle seconds of the first appearance
  } cases[] = {{true, 0.0}, {false, 2.0}};
  for (const Case& c : cases) {
    NewBattle();
    AddPet("Pet_T", std::string(kBuffRow) + ", \"startAtBegining\": " + (c.startAtBegining ? "true" : "false"),
           {{StatKind::COOLDOWN, 2000}});
    // The battle is built by hand because StartWith makes the first move itself, and this test has
    // to step while the clock still stands.
    Ref<BattleData> battle = MakeBattle();
    battle->pets = NewMap<std::string, int32_t>();
    battle->pets->insert_or_assign("Pet_T", 1);
    Start(battle);
    Step(120);
    EXPECT_EQ(Count(BattleEventKind::PetAppeared), 0) << "the clock stands until the first move";
    FirstMove();
    ASSERT_TRUE(StepUntil([&] { return Count(BattleEventKind::PetAppeared) == 1; }, 600));
    EXPECT_NEAR(manager->dayElapsed(), c.first, 2.5 * kFrame) << c.startAtBegining;
    // The second appearance is timed from the moment the first was seen, so a frame or two of lag
    // in the first does not count against the cooldown.
    const double first = manager->dayElapsed();
    ASSERT_TRUE(StepUntil([&] { return Count(BattleEventKind::PetAppeared) == 2; }, 600));
    EXPECT_NEAR(manager->dayElapsed() - first, 2.0, 1.5 * kFrame) << "then once per cooldown";
    // The life time of 0.5 s ends well inside the 2 s cooldown, so one hiding lies between the two
    // appearances.
    EXPECT_EQ(Count(BattleEventKind::PetHidden), 1) << "hidden after its life time, before the next";
  }
}

TEST_F(PetClsTest, TheHerosPetCooldownStatShortensTheCooldownUpToItsCap) {
  // Differs from the stored values used below, 0 and -3000, so a missing entry stays a case of its
  // own.
  constexpr int64_t kNone = -2;  // no COOLDOWN entry
  // Stored values are thousandths: 10000 is 10 s and 30000 is 30 %, which gives 7 s. A cap of
  // 20000 lets only 20 % count, giving 8 s, and with no cap set the stat counts for nothing.
  // Missing, zero, negative or fully reduced cooldowns come out as 0.5 s.
  struct Case {
    int64_t cooldown;  // stored value
    int64_t reduction;  // the hero's GIAM_PET_CD modifiers
    int64_t cap;        // -1: no cap
    float expected;
  } cases[] = {
      {10000, 30000, 50000, 7.f},   {10000, 30000, 20000, 8.f}, {10000, 30000, -1, 10.f},
      {10000, 0, 50000, 10.f},      {kNone, 30000, 50000, 0.5f}, {0, 0, 50000, 0.5f},
      {-3000, 30000, 50000, 0.5f},  {10000, 200000, 300000, 0.5f},  // shortened to nothing
  };
  for (const Case& c : cases) {
    NewBattle();
    if (c.cap >= 0) SetCaps({{"GIAM_PET_CD", c.cap}});
    PetStats stats;
    if (c.cooldown != kNone) stats.emplace_back(StatKind::COOLDOWN, c.cooldown);
    PetCls* pet = OnePet(kBuffRow, stats);
    ASSERT_NE(pet, nullptr);
    // Added after the pet was made: GetCooldown has to read the hero's stat when it is called.
    hero->AddStatValue(StatKind::GIAM_PET_CD, c.reduction);
    EXPECT_FLOAT_EQ(pet->GetCooldown(), c.expected) << c.cooldown << " " << c.reduction << " cap " << c.cap;
  }
}

TEST_F(PetClsTest, APowerUpTakenInBattleShortensTheNextCooldowns) {
  SetCaps({{"GIAM_PET_CD", 50000}});
  PetCls* pet = OnePet(kBuffRow, {{StatKind::COOLDOWN, 10000}});
  ASSERT_NE(pet, nullptr);
  EXPECT_FLOAT_EQ(pet->GetCooldown(), 10.f);
  // 15 % of 10 s is 1.5 s, hence 8.5 s from the same pet that gave 10 s just before.
  hero->AddBuff(BuffData{BuffType::PET_POWER});  // 15 % in the test rules
  EXPECT_FLOAT_EQ(pet->GetCooldown(), 8.5f);
}

TEST_F(PetClsTest, ACooldownOfNothingIsRaisedSoThePetDoesNotAppearEveryFrame) {
  PetCls* pet = OnePet(kBuffRow, {});
  ASSERT_NE(pet, nullptr);
  // Appearances fall at about 0.5, 1.0, 1.5 and 2.0 s. Stopping at 2.2 s leaves room for frame lag
  // and stays short of the fifth at 2.5 s.
  StepSeconds(2.2);
  EXPECT_EQ(Count(BattleEventKind::PetAppeared), 4) << "every 0.5 s, not every frame";
}

TEST_F(PetClsTest, AClosestEnemyPetAppearsOnTheNearestMonsterInRangeElseNearTheHero) {
  struct Case {
    const char* label;
    std::vector<glm::vec2> monsters;
    bool onMonster;
    glm::vec2 expected;
  } cases[] = {
      {"nearest of two in range", {{3.f, 0.f}, {0.f, 2.f}}, true, {0.f, 2.f}},
      {"none in range", {{0.f, 7.f}}, false, {}},
      {"no monster", {}, false, {}},
  };
  for (const Case& c : cases) {
    NewBattle();
    AddPet("Pet_T", std::string(kBuffRow) + R"(, "targetMode": "ClosestEnemy", "spawnRange": 5, "startAtBegining": true)",
           {{StatKind::COOLDOWN, 5000}});
    StartWith({{"Pet_T", 1}});
    // The monsters go in before the next step, so they already stand there when the pet first
    // appears and picks its place.
    for (const glm::vec2 at : c.monsters) MakeMonster(at);
    ASSERT_TRUE(StepUntil([&] { return Count(BattleEventKind::PetAppeared) == 1; }, 10)) << c.label;
    const glm::vec2 at = controller->pets.front()->Position();
    if (c.onMonster) {
      EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << c.label;
      EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << c.label;
    } else {
      // The fallback point is random, so only its distance from the hero can be checked.
      EXPECT_LE(glm::length(at - hero->Position()), 5.f + 1e-4f) << c.label << ": near the hero instead";
    }
  }
}

TEST_F(PetClsTest, ARandomPointAroundStaysWithinItsDistanceAndInsideTheBoundsWhenClamped) {
  PetCls* pet = OnePet(kBuffRow, {{StatKind::COOLDOWN, 5000}});
  ASSERT_NE(pet, nullptr);
  pet->spawnBounds.center = glm::vec3(0.f);
  pet->spawnBounds.extents = glm::vec3(2.f, 1.f, 0.f);
  // The points are random, hence many draws. The free centre (10, 10) lies far outside the bounds,
  // and around (1.5, 0) a distance of up to 4 could reach x = 5.5, so the limit of 2 holds only
  // through the clamping.
  for (int i = 0; i < 200; ++i) {
    const glm::vec2 free = pet->RandomPointAround(false, {10.f, 10.f}, 1, 4);
    EXPECT_LE(glm::length(free - glm::vec2(10.f, 10.f)), 4.f + 1e-4f);
    const glm::vec2 kept = pet->RandomPointAround(true, {1.5f, 0.f}, 1, 4);
    EXPECT_LE(std::abs(kept.x), 2.f);
    EXPECT_LE(std::abs(kept.y), 1.f);
  }
}

TEST_F(PetClsTest, TheBattleBringsItsPetsOrTheScenesDefaultsAndLeavesOutPetsItCannotMake) {
  struct Case {
    const char* label;
    bool withMap;
    std::vector<std::pair<std::string, int32_t>> map;
    std::vector<std::pair<std::string, int>> expected;  // name, level
  } cases[] = {
      {"the battle's pets with their levels", true, {{"Pet_A", 3}, {"Pet_B", 1}}, {{"Pet_A", 3}, {"Pet_B", 1}}},
      {"an empty list: no pets", true, {}, {}},
      {"no list: the scene's, at level 1", false, {}, {{"Pet_A", 1}, {"Pet_B", 1}}},
      {"no template, no configuration: left out", true, {{"Pet_A", 2}, {"Pet_NoTemplate", 1}, {"Pet_NoRow", 1}},
       {{"Pet_A", 2}}},
  };
  for (const Case& c : cases) {
    NewBattle();
    AddPet("Pet_A", kBuffRow, {{StatKind::COOLDOWN, 3000}});
    AddPet("Pet_B", kBuffRow, {{StatKind::COOLDOWN, 3000}});
    AddPet("Pet_NoRow", kBuffRow, {});
    // AddPet registers a template and a configuration. Erasing the configuration here and adding
    // one without a template below gives one pet for each way of being incomplete.
    ConfigManager::Pets->erase("Pet_NoRow");
    ConfigManager::Pets->insert_or_assign("Pet_NoTemplate", Config({}));
    controller->petNames = {"Pet_A", "Pet_B"};
    engine::ScopedLogCapture log;
    Ref<BattleData> battle = MakeBattle();
    // Without the map the battle's pet list is left as MakeBattle made it, which is the case for
    // the scene's names; an empty map is a list that brings no pets.
    if (c.withMap) {
      battle->pets = NewMap<std::string, int32_t>();
      for (const auto& [name, level] : c.map) battle->pets->insert_or_assign(name, level);
    }
    Start(battle);
    Step();
    ASSERT_EQ(controller->pets.size(), c.expected.size()) << c.label;
    // Compared index by index, so the order of the pets counts as well as their names and levels.
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const PetCls* pet = controller->pets[i].get();
      EXPECT_EQ(pet->gameObject().name(), c.expected[i].first) << c.label;
      EXPECT_EQ(pet->level, c.expected[i].second) << c.label;
      EXPECT_EQ(pet->GetOwner(), hero) << c.label;
      EXPECT_FALSE(pet->isShown) << c.label << ": hidden at the start";
    }
  }
}

TEST_F(PetClsTest, PetsOfTheFourSlotsEachAppearOnTheirOwnCooldown) {
  const int cooldowns[] = {1000, 2000, 3000, 4000};
  std::vector<std::pair<std::string, int32_t>> slots;
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Pet_" + std::to_string(i + 1);
    AddPet(name, kBuffRow, {{StatKind::COOLDOWN, cooldowns[i]}});
    slots.emplace_back(name, 1);
  }
  StartWith(slots);
  ASSERT_EQ(controller->pets.size(), 4u);
  // At 11.5 s the cooldowns of 1, 2, 3 and 4 s have passed 11, 5, 3 and 2 times. For all four the
  // next appearance is due at 12 s, which leaves half a second against frame lag.
  StepSeconds(11.5);
  for (const auto& ref : controller->pets) {
    const PetCls* pet = ref.get();
    // Each appearance comes in the first frame past the cooldown.
    const int expected = static_cast<int>(11.5 / pet->GetCooldown());
    // The list index picks out this pet's events; without it the count would take in all four
    // pets.
    EXPECT_EQ(Count(BattleEventKind::PetAppeared, pet->listIndex), expected) << pet->gameObject().name();
  }
}

}  // namespace
