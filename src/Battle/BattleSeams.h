#pragma once
// What the battle core asks of the parts that fight inside it: the monsters'
// mover, the hero's skills and the hero's weapon slots. The weapons, skills
// and movement system derive from these and sit on the same objects as the
// combat units; until they are there a unit simply has none.

#include <string>

#include <glm/vec2.hpp>

#include "Engine/GameObject.h"

class DonViChienDau;

// A monster's mover.
class UnitMover : public engine::Component {
 public:
  // Radius of the body: knock-back keeps it this far inside the map.
  virtual float GetBodyRadius() const { return 0.f; }
  // It moves at speed x (1 + speedMod).
  virtual void SetMoveSpeed(float speed, float speedMod) = 0;
  // The monster's own time factor (night speed-up).
  virtual void SetTimeScale(float scale) = 0;
  // The monster stops for good where it stands (it died).
  virtual void ClearPath() = 0;
  // Where a push from start along displacement ends inside the map, margin
  // away from its border; the whole displacement when there is no map.
  virtual glm::vec2 ClipToMap(glm::vec2 start, glm::vec2 displacement, float /*margin*/) const {
    return start + displacement;
  }
};

// The hero's skill holder (TuyetKyNhanVat): told of the battle's turns;
// the battle screen's skill button and the automatic skill use read it.
class HeroSkillHolder : public engine::Component {
 public:
  virtual void OnEnemyKilled(DonViChienDau& /*unit*/) {}
  // The hero has fallen.
  virtual void OnOwnerDied() {}
  // The revive blast went off.
  virtual void OnRevive() {}
  // A hero weapon is about to fire at the unit (null: a weapon without a target).
  virtual void OnBeforeWeaponFire(DonViChienDau* /*target*/) {}
  virtual bool HasActiveSkill() const { return false; }
  // Of the skill at the index; 0 without one.
  virtual float GetCooldownLeft(int /*index*/) const { return 0.f; }
  virtual float GetCooldown(int /*index*/) const { return 0.f; }
  virtual int GetCharges(int /*index*/) const { return 0; }
  virtual void ActivateSkill(int /*index*/) {}

  // The share of the cooldown still to run, 0 (ready) to 1 (just used); 0
  // without a cooldown.
  float CooldownFraction(int index) const {
    const float cooldown = GetCooldown(index), left = GetCooldownLeft(index);
    if (!(cooldown > 0) || !(left > 0)) return 0.f;
    return left >= cooldown ? 1.f : left / cooldown;
  }
  // The skill button would use the skill now: an active skill is held, and
  // the one at the index has no cooldown left and a charge.
  bool CanActivate(int index) const {
    return HasActiveSkill() && GetCooldownLeft(index) <= 0 && GetCharges(index) > 0;
  }
};

// What the monsters' side reads of the hero unit: its slow spell.
class HeroSlowSpell : public engine::Component {
 public:
  // Percent by which every monster moves slower; 0 without the power-up.
  virtual float SlowMovePercent() const { return 0.f; }
  // Percent by which monster projectiles fly slower; 0 without the power-up.
  virtual float SlowProjectilePercent() const { return 0.f; }
};

// The hero's weapon slots, as weapon chests fill them.
class HeroWeaponSlots : public engine::Component {
 public:
  virtual int SlotCount() const = 0;
  virtual bool HasWeapon(int slot) const = 0;
  // Shows the weapon flying out of the chest and places it in the slot.
  virtual void SpawnWeaponFromChest(const std::string& weapon, int slot, glm::vec2 chestPosition) = 0;
};
