#pragma once
// The pets that go at the monsters.
//
// Chargers (PetBohuc, PetNgua): atkStartDelayTime after appearing the pet
// charges in a straight line at MOV_SPD, at the nearest monster within
// findRange of it or, with none, in a random direction (it may leave the
// map); its weapon fires at every live unit of the other team its collider
// touches. PetBohuc reacts to touches while hidden too; PetNgua only while
// shown.
//
// The jumper (PetOng): sits on the nearest monster within findRange of the
// hero (at its position + offset), strikes it once after 0.5 s and hides
// 0.5 s later; with no monster it follows the hero and looks again every
// 1.5 s. It stays shown for its whole cooldown.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Battle/Pets/PetWeaponCls.h"
#include "Engine/Routine.h"

class PetChargerCls : public PetWeaponCls {
 public:
  float findRange = 6;

  float chargeSpeed = 0;
  glm::vec2 chargeDirection{0.f};
  bool charging = false;

  void Appear() override;
  void Step(float dt) override;
  void Hide() override;
  void Charge();

 protected:
  virtual bool ReactsWhileHidden() const = 0;
  void OnContactEnter(engine::Collider2D& self, engine::Collider2D& other) override;

 private:
  engine::Routine ChargeRoutine();
  engine::RoutineHandle chargeWait_;
};

class PetBohuc : public PetChargerCls {
 public:
  PetKind Kind() const override { return PetKind::PetBohuc; }

 protected:
  bool ReactsWhileHidden() const override { return true; }
};

class PetNgua : public PetChargerCls {
 public:
  PetKind Kind() const override { return PetKind::PetNgua; }

 protected:
  bool ReactsWhileHidden() const override { return false; }
};

class PetOng : public PetWeaponCls {
 public:
  static constexpr double kStrikeDelay = 0.5;
  static constexpr double kRetrySeconds = 1.5;

  float findRange = 6;
  glm::vec3 offset{0.f, 0.5f, 0.f};

  engine::WeakRef<DonViChienDau> target;
  bool attackDone = false;
  glm::vec2 lastOwnerPosition{0.f};

  PetKind Kind() const override { return PetKind::PetOng; }
  void Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> config, int level) override;
  void OnOwnerStatsChanged() override;
  void Appear() override;
  void Step(float dt) override;
  void Hide() override;
  void FindTarget(bool placeWhenNone);
  void Strike();

 private:
  engine::Routine AttackRoutine();
  engine::Routine RetryRoutine();
};
