#pragma once
// The monster side of a combat unit, on every monster and boss: its
// configuration name (the key of its stats and of its zombie-index entry),
// its weapons and its mover.
//
// It gives the monster its stats (the configuration's row plus the wave's
// modifiers), sets its weapons' damage and its mover's speed, takes an HP
// bar for elites and bosses, stops the mover while the monster is stunned
// or rooted (and for good when it dies), hands the unit's time factor (the
// night's speed-up) to the mover every frame, records the monster as seen
// and as killed in the zombie-index counters, and runs its counter-attack:
// a shot of its first weapon at the hero when it dies, or, after a wind-up
// of 0.6 s that roots it, when it is hit (also when healed: both change its
// HP), at most once per cooldown.
//
// The HP bar and the chain of a lightning are presentation: they are
// published in the battle's event log.
//
// Its per-frame bookkeeping (the time factor handed to the mover, the
// counter-attack's countdown) writes only its own monster: it runs in the
// battle frame's parallel phase, after every Update.

#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Battle/BattleParallelPhase.h"
#include "Engine/GameObject.h"
#include "Engine/JsonEnum.h"
#include "Engine/Routine.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

class DonViChienDau;
class SimpleMove;
class VukhiCls;

enum class CounterAttackTrigger : int32_t { None = 0, OnDie = 1, OnHit = 2 };
ENGINE_ENUM_NAMES(CounterAttackTrigger, None, OnDie, OnHit)

class DonViQuai : public engine::Component, public ParallelPart {
 public:
  static constexpr float kWindupSeconds = 0.6f;
  static constexpr float kWindupRootSeconds = 1.f;

  // ---- Template data ----------------------------------------------------------------
  std::string unitName;
  engine::WeakRef<DonViChienDau> unit;     // found on the object when not set
  engine::WeakRef<SimpleMove> moveAgent;   // found on the object when not set
  std::vector<engine::WeakRef<VukhiCls>> vukhis;  // the first one counter-attacks
  glm::vec2 hpBarOffset{0.f, 250.f};
  CounterAttackTrigger ActiveVkPhanDon = CounterAttackTrigger::None;
  float PhanDonCd = 0;  // seconds between counter-attacks

  // ---- State ------------------------------------------------------------------------
  float counterCooldown = 0;  // counts down every frame, below 0 too

  // Stats from the wave (SetStats), time factor 1, and seen in the zombie index.
  void SetupFromWave(std::span<const StatMod> mods);
  void SetStats(std::span<const StatMod> mods);
  // A shot of the first weapon at the hero unless the cooldown runs; the
  // cooldown restarts even without a weapon or a hero.
  void CounterAttack();
  // A lightning's chain from this monster to the target plus the offset (1 s).
  void ShowChainTo(const engine::Transform& target, glm::vec2 offset);
  void MarkKilled();
  bool HasEliteBar() const { return eliteBar_; }
  const std::string& GetUnitName() const { return unitName; }
  SimpleMove* GetMoveAgent() const;

  // The frame's bookkeeping (on a worker); nothing to apply.
  bool Decide() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  DonViChienDau* Unit();
  void OnCrowdControl();
  void OnHPChanged(const DonViChienDau& u);
  engine::Routine CounterAttackWindup();

  bool eliteBar_ = false;
  int hpListener_ = 0;
  int crowdListener_ = 0;
};
