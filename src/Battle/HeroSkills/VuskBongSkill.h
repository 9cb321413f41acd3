#pragma once
// The shadow hero's passive skill: +v[4] / 1000 % evasion from the start,
// and after each evaded attack a string of strikes at the monsters around
// the attacker (or the hero, when the attacker is gone): those found within
// v[1] / 1000 when it evades, at most v[0] / 1000 (whole) of them, one
// every v[2] ms (game time), each hit for v[3] x ATK / 100000 with a strike
// effect on it. Strings run side by side, one per evade, until their list
// is done or the hero dies or falls.

#include <cstdint>
#include <memory>
#include <string_view>

#include "Engine/Templates/Templates.h"
#include "Battle/HeroSkills/TuyetKy.h"
#include "Engine/Routine.h"
#include "Engine/Task.h"

class VuskBongSkill : public TuyetKy {
 public:
  static constexpr std::string_view kHeroName = "HeroMeoDen";
  // The strike effect's template, when none is set.
  static constexpr std::string_view kStrikeEffectPath = "Effects/SkillBongStrike";
  static constexpr int kMaxColliders = 100;
  static constexpr float kEffectSeconds = 0.5f;

  engine::TemplatePtr SkillEff;  // the strike effect; none: strikes without one
  std::unique_ptr<engine::CancellationSource> strikeCancel;  // of the running strings

  void Init() override;
  void OnOwnerDied() override;
  void OnEvade(DonViChienDau* attacker) override;
  TuyetKyId Id() const override { return TuyetKyId::Bong; }

  // One string of strikes (started, not awaited, by OnEvade).
  engine::Routine ProcessAtk(engine::WeakRef<DonViChienDau> attacker, float radius, int64_t limit, double delayMs,
                             engine::CancellationToken token);
};
