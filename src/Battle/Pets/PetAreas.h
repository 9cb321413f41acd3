#pragma once
// The pets that hold an area.
//
// PetDaibang: after atkStartDelayTime it shows its weapon and its range
// visual (scaled to RANGE) and strikes everything within RANGE / 2 around
// itself whenever the weapon is ready, slowing by SLOW % until the next
// strike.
//
// PetCu: after atkStartDelayTime it lays one slowing zone (scaled to
// RANGE, SLOW %) at its position, on the target layers, for the rest of its
// life time (at least kMinZoneSeconds: a zone of duration 0 would stay for
// good, one more at every appearance).

#include "Battle/BattleEffect/EffectConfig.h"
#include "Battle/Pets/PetWeaponCls.h"
#include "Engine/Physics2D/Layers.h"

class PetDaibang : public PetWeaponCls {
 public:
  engine::WeakRef<engine::GameObject> effectVisual;
  bool shownOnce = false;

  PetKind Kind() const override { return PetKind::PetDaibang; }
  void Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> config, int level) override;
  void Appear() override;
  void Step(float dt) override;
  void Hide() override;

 private:
  void ShowWeapon(bool shown);
};

class TriggerEffect;

class PetCu : public PetCls {
 public:
  static constexpr float kMinZoneSeconds = 0.1f;

  EffectConfig slowConfig{EffectType::Slow, 1.f};
  engine::TemplatePtr slowAoe;  // the zone: a trigger collider with a TriggerEffect
  engine::LayerMask targetMask = 0;
  float atkStartDelayTime = 0;
  bool zonePlaced = false;
  engine::WeakRef<TriggerEffect> zone;  // the last one laid

  PetKind Kind() const override { return PetKind::PetCu; }
  void Appear() override;
  void Step(float dt) override;
  float ZoneSeconds() const;

 private:
  float zoneScale_ = 1;
};
