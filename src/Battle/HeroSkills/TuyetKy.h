#pragma once
// A hero skill: a plain object held by the hero's skill holder
// (TuyetKyNhanVat), which creates it by the hero's name, initialises it when
// the holder starts, ticks it every frame and forwards the battle's events
// to its hooks. A skill knows its configuration entry, whether it is used by
// hand (active) or works on its own (passive), its owner (the hero's combat
// unit), its cooldown and its charges.
//
// Every number a skill uses is v[i] of its configuration entry
// (ConfigManager::GetHeroSkillValue), stored x1000 unless the kind says
// otherwise; a missing value reads 0.
//
// Main thread only.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>

#include "Battle/BattleEffect/EffectConfig.h"
#include "Engine/GameObject.h"
#include "Engine/JsonEnum.h"
#include "ShareClientServer/UnitStatSystem/StatKind.h"

class DonViChienDau;
class TuyetKyNhanVat;

enum class TuyetKyKind : int32_t {
  BiDong = 0,   // passive
  ChuDong = 1,  // active: the skill button or the automatic use
};
ENGINE_ENUM_NAMES(TuyetKyKind, BiDong, ChuDong)

// Which of the eight skills; the number the battle's event log records.
enum class TuyetKyId : int32_t { Bong, Can, Dien, Hen, Lon, Thu, Trainer, Vampire };
ENGINE_ENUM_NAMES(TuyetKyId, Bong, Can, Dien, Hen, Lon, Thu, Trainer, Vampire)

// What a skill did, as the event log records it (SkillFired's b).
enum class TuyetKyAct : int32_t {
  Started = 0,    // its effect at the battle's start
  Reacted = 1,    // an answer to an event: a hit taken, an evade, dusk or dawn, a heal
  Activated = 2,  // the active skill was used
  Struck = 3,     // it hit a monster (x, y: where)
  Ended = 4,      // a timed part ended (the dash) and its follow-up began
};

class TuyetKy {
 public:
  TuyetKy() = default;
  virtual ~TuyetKy() = default;
  TuyetKy(const TuyetKy&) = delete;
  TuyetKy& operator=(const TuyetKy&) = delete;

  // ---- Hooks, told by the holder ------------------------------------------------------
  // The hero has fallen.
  virtual void OnOwnerDied() {}
  virtual void OnEnemyKilled(DonViChienDau& /*unit*/) {}
  // A hero weapon is about to fire at the target (null: a weapon without one).
  virtual void OnBeforeWeaponFire(DonViChienDau* /*target*/) {}
  // An effect a kind may hand out; all zero here. The battle does not ask for it.
  virtual EffectConfig GetEffectConfig() const { return EffectConfig{}; }
  // Once, when the holder starts: CooldownLeft = 0.
  virtual void Init() { CooldownLeft = 0; }
  // Hooks a kind may answer; the battle does not call them.
  virtual void OnTransformHook(engine::Transform& /*transform*/) {}
  virtual void OnPointHook(glm::vec2 /*point*/) {}
  // The revive blast went off.
  virtual void OnRevive() {}
  // The hero evaded an attack (the attacker may be missing).
  virtual void OnEvade(DonViChienDau* /*attacker*/) {}
  // The skill button or the automatic use: false when nothing happened.
  virtual bool Activate() { return false; }
  // The hero took damage above 0.
  virtual void OnDamaged(int64_t /*amount*/) {}
  virtual void OnDayStart() {}
  virtual void OnNightStart() {}
  // Every frame, with the frame's game time.
  virtual void Tick(float dt);

  // ---- Properties -------------------------------------------------------------------------
  const std::string& GetConfigId() const { return ConfigId; }
  void SetConfigId(std::string id) { ConfigId = std::move(id); }
  TuyetKyKind GetKind() const { return Kind; }
  void SetKind(TuyetKyKind kind) { Kind = kind; }
  DonViChienDau* GetOwner() const { return Owner.get(); }
  void SetOwner(DonViChienDau* owner);
  float GetCooldownLeft() const { return CooldownLeft; }
  void SetCooldownLeft(float seconds) { CooldownLeft = seconds; }
  float GetCooldown() const { return Cooldown; }
  void SetCooldown(float seconds) { Cooldown = seconds; }
  int GetCharges() const { return Charges; }
  void SetCharges(int charges) { Charges = charges; }
  void ResetCooldown() { CooldownLeft = 0; }

  virtual TuyetKyId Id() const = 0;
  // Where the skill runs its routines: the holder that made it.
  void SetHolder(TuyetKyNhanVat* holder) { holder_ = holder; }

 protected:
  // What every kind's Init does first: CooldownLeft = 0, the kind and the entry.
  void Setup(TuyetKyKind kind, std::string_view configId);
  // For each (i, stat): +v[i] / 1000 % of the stat on the owner; then the
  // start's record. Nothing without an owner.
  void AddStatsAtStart(std::initializer_list<std::pair<int, StatKind>> values);
  // v[i] of the skill's entry, as stored.
  int64_t Value(int i) const;
  // v[i] / 1000.
  float Thousandths(int i) const;
  // v[i] / 1000, whole division.
  int64_t Whole(int i) const { return Value(i) / 1000; }
  // The record of what the skill did in the battle's event log, at the
  // owner's position unless told where.
  void Publish(TuyetKyAct act) const;
  void Publish(TuyetKyAct act, glm::vec2 at) const;
  TuyetKyNhanVat* holder() const { return holder_; }

  std::string ConfigId;
  TuyetKyKind Kind = TuyetKyKind::BiDong;
  engine::WeakRef<DonViChienDau> Owner;
  float CooldownLeft = 0;
  float Cooldown = 0;
  int Charges = 0;

 private:
  TuyetKyNhanVat* holder_ = nullptr;
};
