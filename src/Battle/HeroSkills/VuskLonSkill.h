#pragma once
// The one active hero skill: the hero dashes v[1] / 1000 in the stick's
// direction over v[2] / 1000 s (shortened where the map ends, 0.5 inside
// it), the stick not moving it meanwhile, and when the dash ends gains
// +v[3] / 1000 % ATK for v[4] / 1000 s. Cooldown v[0] / 1000 s from each
// use; its charges (10,000) are never spent.

#include <string_view>

#include "Battle/BattleEffect/EffectConfig.h"
#include "Battle/HeroSkills/TuyetKy.h"

class PlayerMovement;

class VuskLonSkill : public TuyetKy {
 public:
  static constexpr std::string_view kHeroName = "HeroMeoTrang";
  static constexpr int kCharges = 10000;
  static constexpr float kMapMargin = 0.5f;
  // The shortest dash: an idle stick, a dash cut off by the map's edge, or
  // a missing distance or time still ends (and gives the buff) at once.
  static constexpr float kMinDashSeconds = 0.05f;

  engine::WeakRef<PlayerMovement> movement;
  float dashTimer = 0;  // seconds left of the running dash
  EffectConfig buffEffect;

  void Init() override;
  void Tick(float dt) override;
  bool Activate() override;
  TuyetKyId Id() const override { return TuyetKyId::Lon; }

  // How long a dash of `length` lasts when the whole distance takes `time`:
  // in proportion to the distance, at least kMinDashSeconds.
  static float DashSeconds(float length, float distance, float time);
};
