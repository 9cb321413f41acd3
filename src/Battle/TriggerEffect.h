#pragma once
// An effect zone: a trigger collider of its template that puts its effect
// on every unit of the target layers entering it and renews the effect
// while the unit stays (a battle pet's slowing area). Only slows are given;
// a zone of another effect only tracks who is inside. A zone with a
// Duration returns itself to the battle pool when it runs out.
//
// A spawner takes the zone from the pool, then calls ResetState and Setup.

#include <vector>

#include "Battle/BattleEffect/EffectConfig.h"
#include "Engine/GameObject.h"
#include "Engine/Physics2D/Layers.h"

class DonViChienDau;

class TriggerEffect : public engine::Component {
 public:
  static constexpr float kCheckSeconds = 0.1f;

  EffectConfig Effect;
  engine::LayerMask TargetMask = 0;
  float Duration = 0;  // seconds; 0 or less: until something else removes it
  int SourceTeamID = -1;

  float tickTimer = kCheckSeconds;
  float age = 0;
  float renewalTimer = -0.0001f;  // negative: no renewal yet, the first one is due at once

  void Setup(const EffectConfig& effect, engine::LayerMask mask, float duration, int sourceTeam);
  void ResetState();
  bool IsOccupant(const DonViChienDau& unit) const;
  int OccupantCount() const { return static_cast<int>(occupants_.size()); }

 protected:
  void OnDisable() override;
  void Update() override;
  void OnContactEnter(engine::Collider2D& self, engine::Collider2D& other) override;
  void OnContactExit(engine::Collider2D& self, engine::Collider2D& other) override;

 private:
  void Renew(float elapsed);
  void Give(DonViChienDau& unit, bool withDamage);
  std::vector<engine::WeakRef<DonViChienDau>> occupants_;
};
