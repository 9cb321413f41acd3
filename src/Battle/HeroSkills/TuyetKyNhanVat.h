#pragma once
// The hero's skill holder: sits on the hero's object (the hero unit adds it
// when the template has none). When the hero is created it makes the hero's
// skill by the hero's name and listens to the hero unit's damaged and evade
// events and to the battle's nightfall and daybreak; when it starts it
// initialises its skills; every frame it ticks them. The battle manager, the
// hero unit and the revive blast tell it of kills, the hero's fall, each
// shot and the revive; it forwards every event to each skill it holds, the
// last first. The skill button and the automatic skill use ask it for
// cooldowns and charges and use the skill through it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Battle/BattleSeams.h"
#include "Battle/HeroSkills/TuyetKy.h"
#include "Engine/GameObject.h"

class DonViChienDau;
class DonViNguoiChoi;
class QuanlyManchoi;

class TuyetKyNhanVat : public HeroSkillHolder {
 public:
  engine::WeakRef<DonViNguoiChoi> hero;
  engine::WeakRef<DonViChienDau> heroUnit;
  std::vector<std::unique_ptr<TuyetKy>> skills;

  // The skill of the hero of that name (its kind and owner set), or none.
  static std::unique_ptr<TuyetKy> MakeSkill(std::string_view heroName, DonViChienDau* owner);

  // ---- Forwarders -----------------------------------------------------------------------
  void OnNightStart();
  void OnDayStart();
  void OnEvade(DonViChienDau* attacker);
  // Only an amount above 0 reaches the skills.
  void OnDamaged(int64_t amount);
  void OnBeforeWeaponFire(DonViChienDau* target) override;
  void OnEnemyKilled(DonViChienDau& unit) override;
  void OnOwnerDied() override;
  void OnRevive() override;

  // ---- The skill button and the automatic use ---------------------------------------
  // Activate of the skill at the index, when there is one.
  void ActivateSkill(int index) override;
  float GetCooldownLeft(int index) const override;
  float GetCooldown(int index) const override;
  int GetCharges(int index) const override;
  TuyetKy* GetSkill(int index) const;
  bool HasActiveSkill() const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  template <class F>
  void ForEach(F&& f);

  engine::WeakRef<QuanlyManchoi> manager_;
  int damagedListener_ = 0;
  int evadeListener_ = 0;
  int dayListener_ = 0;
  int nightListener_ = 0;
};
