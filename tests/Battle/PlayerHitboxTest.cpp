#include <gtest/gtest.h>

#include "Battle/BattleFixture.h"
#include "Battle/PlayerHitbox.h"
#include "Engine/Time.h"

namespace {

// The tutorial chapter (0) gives the hero no pause between hits: every
// contact that hurts shows as a hit.
class PlayerHitboxTest : public BattleFixture {
 protected:
  void SetUp() override {
    Start(MakeBattle(90, 0), Stats(1000000, 10));
    FirstMove();
    hero->HitBox.get()->isTrigger = true;
    hitbox = hero->gameObject().AddComponent<PlayerHitbox>();
  }
  // Times (s since the start) of the hits on the hero, over `frames` frames.
  std::vector<double> HitTimes(int frames) {
    std::vector<double> times;
    int seen = 0;
    for (int i = 0; i < frames; ++i) {
      Step();
      const int n = CountEvents(BattleEventKind::DamageNumber);
      for (; seen < n; ++seen) times.push_back(engine::Time::time());
    }
    return times;
  }
  PlayerHitbox* hitbox = nullptr;
};

TEST_F(PlayerHitboxTest, AMonsterHurtsOnEnteringThenAtMostEveryTenthOfASecond) {
  MakeMonster({0.2f, 0}, Stats(100, 30));
  const std::vector<double> times = HitTimes(60);
  ASSERT_GE(times.size(), 8u);
  EXPECT_LE(times.size(), 11u);
  for (std::size_t i = 2; i < times.size(); ++i)
    EXPECT_GE(times[i] - times[i - 1], 0.1 - 1e-6) << "stays hurt at most every 0.1 s (" << i << ")";
  EXPECT_EQ(EventsOf(BattleEventKind::Hit).front().a, 30) << "with the monster's ATK";
}

TEST_F(PlayerHitboxTest, MonstersStayingTogetherShareThePause) {
  MakeMonster({0.2f, 0}, Stats(100, 30));
  MakeMonster({-0.2f, 0}, Stats(100, 30));
  const std::vector<double> times = HitTimes(60);
  // Two entering hits, then one stay hit per pause for both.
  ASSERT_GE(times.size(), 9u);
  EXPECT_LE(times.size(), 12u);
  EXPECT_EQ(times[0], times[1]) << "each one's entering hit";
  for (std::size_t i = 3; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.1 - 1e-6) << i;
}

TEST_F(PlayerHitboxTest, WhatCannotHurtDoesNotHurt) {
  struct Case {
    std::string what;
    std::function<void(DonViChienDau&)> make;
  } cases[] = {
      {"no ATK", [](DonViChienDau& m) { m.SetBaseStats(Stats(100, 0), {}); }},
      {"hidden", [this](DonViChienDau& m) { manager->HideUnit(m); }},
      {"dead", [](DonViChienDau& m) { m.CurrentHP = 0; }},
      {"the hero's side", [](DonViChienDau& m) { m.TeamID = 0; }},
  };
  for (const Case& c : cases) {
    DonViChienDau* monster = MakeMonster({0.2f, 0}, Stats(100, 30));
    c.make(*monster);
    EXPECT_TRUE(HitTimes(30).empty()) << c.what;
    engine::GameObject::Destroy(&monster->gameObject());
    Step();
  }
  // Nor does anything touch a dead hero.
  MakeMonster({0.2f, 0}, Stats(100, 30));
  hero->CurrentHP = 0;
  EXPECT_TRUE(HitTimes(30).empty()) << "a dead hero";
}

}  // namespace
