#pragma once
// A battle whose hero comes from a template, as in the game: a combat unit
// on the hero's hit layer with its hit box, the stick's movement and the
// hero unit (which adds the skill holder), under a hero name picked per
// test. The hero-skill entries are the test's own.

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/BattleFixture.h"
#include "Battle/HeroSkills/TuyetKy.h"
#include "Battle/HeroSkills/TuyetKyNhanVat.h"
#include "Battle/PlayerMovement.h"

class SkillFixture : public BattleFixture {
 protected:
  static constexpr int64_t kHeroHP = 1000;
  static constexpr int64_t kHeroAtk = 100;

  // The entry of a hero's skill (values as stored, x1000).
  static void SkillValues(const std::string& heroName, std::vector<int64_t> values);
  // A battle with the named hero, two frames in: the holder has started.
  void StartHero(const std::string& heroName, UnitStat stats = Stats(kHeroHP, kHeroAtk));
  // The first skill of the hero's holder (null without one).
  TuyetKy* Skill() const { return holder ? holder->GetSkill(0) : nullptr; }
  template <class T>
  T& SkillAs() const {
    auto* skill = dynamic_cast<T*>(Skill());
    EXPECT_NE(skill, nullptr);
    return *skill;
  }
  int SkillEvents(TuyetKyAct act) const;

  TuyetKyNhanVat* holder = nullptr;
  PlayerMovement* movement = nullptr;
};
