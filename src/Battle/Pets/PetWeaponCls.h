#pragma once
// The pets that act with a weapon of their own (a child of the pet's
// object): at set-up the weapon's owner is the hero, its unit id in damage
// records 1 (so hits count as a pet's, with the hero's PET_DMG bonus), and
// its attack scale the pet's ATK / 100; at each appearance its damage is
// that scale x the hero's current ATK.
//
// A kind that needs its dealer tuned (a slow, a heal) fires a copy of the
// weapon's dealer template made for this pet (TuneDealer), so no other
// weapon's dealers change.

#include <functional>

#include "Battle/Pets/PetCls.h"

class VukhiCls;

class PetWeaponCls : public PetCls {
 public:
  engine::WeakRef<VukhiCls> vk;
  float atkStartDelayTime = 0;  // seconds after appearing before acting

  void Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> config, int level) override;
  VukhiCls* Weapon() const;

 protected:
  // The healing pet's weapon does no damage: its scale stays 0.
  virtual bool ScalesWithAtk() const { return true; }
  // Damage = attack scale x the owner's ATK, whole, 0 when negative.
  void SetDamageFromOwner();
  void TuneDealer(std::function<void(engine::GameObject& dealer)> tune);
  // Shown for longer than its delay (the moment a kind may act).
  bool PastDelay() const { return isShown && shownTime > atkStartDelayTime; }
};
