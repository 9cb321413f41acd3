#pragma once
// The vampire hero's passive skill: the hero starts at v[0] / 1000 (whole)
// % of its HP and, while hurt, heals v[1] / 1000 % of its maximum HP once a
// second; at nightfall it moves v[2] / 1000 % faster, at daybreak that is
// undone.

#include <string_view>

#include "Battle/HeroSkills/TuyetKy.h"

class VuskVampireSkill : public TuyetKy {
 public:
  static constexpr std::string_view kHeroName = "HeroMeoDo";
  static constexpr float kRegenSeconds = 1;

  float regenTimer = kRegenSeconds;

  void Init() override;
  void Tick(float dt) override;
  void OnDayStart() override;
  void OnNightStart() override;
  TuyetKyId Id() const override { return TuyetKyId::Vampire; }
};
