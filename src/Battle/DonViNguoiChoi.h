#pragma once
// The hero unit: sits beside the hero's combat unit. It gives the hero its
// stats (the hero's row of the unit stats plus the battle's modifiers),
// holds the weapons in fixed slots around the hero and keeps each weapon's
// damage at its attack scale x the hero's ATK, turns the weapon-build,
// weapon-master, one-weapon and standing-still power-ups into effects on
// the hero, and fires: every frame each weapon looks for the nearest
// monster in its range (from the hero or from the weapon), aims and fires
// when it is ready, telling the hero's skills of each shot. It also places
// new weapons, directly or flying out of a weapon chest, and adds the skill
// holder (TuyetKyNhanVat) when the hero's object has none.
//
//   auto* hero = heroObject->GetComponent<DonViNguoiChoi>();
//   hero->SetStats(mods);
//   hero->SpawnWeapon("VkRiu", 0);
//
// Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "Battle/BattleSeams.h"
#include "Engine/GameObject.h"
#include "Engine/Routine.h"
#include "ShareClientServer/Config/GameConfig.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

class DonViChienDau;
class PlayerMovement;
class VukhiCls;

class DonViNguoiChoi : public HeroWeaponSlots {
 public:
  // Resource paths: these followed by the weapon's name.
  static constexpr std::string_view kWeaponPrefix = "Weapons/";
  static constexpr std::string_view kWeaponVisualPrefix = "WeaponVisuals/";
  static constexpr std::string_view kWeaponGlow = "Effects/WeaponGlow";
  static constexpr double kShowWeaponVisualMs = 250;
  static constexpr float kBuildEffectSeconds = 300;
  static constexpr int kWeaponChestSorting = 301;

  std::string heroName;  // the hero's configuration name and unit stats row
  engine::WeakRef<DonViChienDau> playerUnit;    // found on the object when not set
  engine::WeakRef<PlayerMovement> playerMove;  // found on the object when not set
  engine::WeakRef<HeroSkillHolder> tuyetKy;    // the skill holder; found on the object when not set
  std::vector<engine::WeakRef<engine::GameObject>> wpSlots;  // the weapon slots around the hero
  std::vector<engine::WeakRef<VukhiCls>> vukhi;              // the weapon of each slot, or none
  float slowSpellValue2 = 0;   // SLOW_SPELL Params[1] once taken
  float SlowSpellPercent = 0;  // SLOW_SPELL Params[0] once taken: monster projectiles fly slower

  // The hero's row of the unit stats with the modifiers; full HP; the
  // weapons' damage and the move speed follow.
  void SetStats(std::span<const StatMod> modifiers);
  // Places the weapon of the template named after vkName in the slot.
  // False (a warning logged) without such a template, or outside the slots.
  bool SpawnWeapon(const std::string& vkName, int slot);
  // The weapon's visual flies out of the chest to its slot (on real time),
  // then the weapon is placed.
  void SpawnWeaponFromChest(const std::string& vkName, int slot, glm::vec2 chestPos) override;

  // Placed weapons that have every bit of the tags.
  int CountWeaponsWithTags(int32_t tags) const;
  // names[i] = the name of the weapon in slot i with the tags, else empty;
  // answers how many were filled.
  int ListWeaponsWithTags(int32_t tags, std::span<std::string> names) const;
  // The distinct kinds among the placed weapons (slot order), the largest
  // count of one kind, the first weapon's name of each kind, and in each
  // slot the name of its weapon when it is of the most common kind (the
  // earliest seen of the largest count).
  void CountWeaponKinds(int& kinds, int& largest, std::span<std::string> kindNames,
                        std::span<std::string> sameKindNames) const;
  // The build power-ups' bonuses for the weapons placed now.
  void RefreshBuildEffects();
  // Every weapon's damage from the hero's ATK, then the move speed.
  void RefreshWeapons();
  void SetWeaponDamage(VukhiCls& weapon) const;

  const std::string& GetHeroName() const { return heroName; }
  DonViChienDau* GetUnit() const;
  VukhiCls* WeaponAt(int slot) const;

  int SlotCount() const override { return static_cast<int>(wpSlots.size()); }
  bool HasWeapon(int slot) const override { return WeaponAt(slot) != nullptr; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnBuffTaken(const BuffData& buff);
  void StandStill();
  void FireWeapons();
  void GrowWeaponList();
  engine::Routine ChestRoutine(std::string vkName, int slot, glm::vec2 chestPos);

  int statsListener_ = 0;
  int buffListener_ = 0;
};

// What the monsters' side reads of the hero's slow spell, from the hero unit
// beside it (added with it).
class DonViNguoiChoiSlowSpell : public HeroSlowSpell {
 public:
  float SlowMovePercent() const override;
  float SlowProjectilePercent() const override;
};
