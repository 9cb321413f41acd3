#pragma once
// The pets that shoot: once per appearance after atkStartDelayTime, or in
// volleys of up to maxShots shots.
//
// - PetLon, PetTegiac: one shot at their own position, without a target.
// - PetCavoi: one slowing shot (DURATION s, SLOW %) at the nearest monster
//   within its weapon's range, its effect at itself, and it hides
//   hideVisualDelayTime (real) seconds later; with no monster in range it
//   keeps looking until its life time ends.
// - PetNhim: shots at random monsters in its weapon's range, a punch of its
//   visual per shot; with none in range it only waits.
// - PetVoi: shots at random points around itself (minRange to maxRange,
//   kept inside the spawn bounds).
// - PetKhi: throws of a healing pick-up (HP % of the hero's maximum) at
//   random points around itself; its weapon does no damage.
// A volley hides hideVisualDelayTime (real) seconds after its last shot.
// PetCavoi, PetNhim, PetVoi and PetKhi stay shown for their whole cooldown.

#include "Battle/BattleEffect/EffectConfig.h"
#include "Battle/Pets/PetWeaponCls.h"

// Shown for the whole cooldown, also after the hero's stats change.
class PetLongShownCls : public PetWeaponCls {
 public:
  float hideVisualDelayTime = 1;  // real seconds from the last shot to hiding
  int shots = 0;

  void Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> config, int level) override;
  void OnOwnerStatsChanged() override;

 protected:
  void HideLater();
};

class PetSingleShotCls : public PetWeaponCls {
 public:
  bool shotDone = false;

  void Appear() override;
  void Step(float dt) override;
};

class PetLon : public PetSingleShotCls {
 public:
  PetKind Kind() const override { return PetKind::PetLon; }
};

class PetTegiac : public PetSingleShotCls {
 public:
  PetKind Kind() const override { return PetKind::PetTegiac; }
};

class PetCavoi : public PetLongShownCls {
 public:
  EffectConfig slowConfig;

  PetKind Kind() const override { return PetKind::PetCavoi; }
  void Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> config, int level) override;
  void Appear() override;
  void Step(float dt) override;
};

class PetVolleyCls : public PetLongShownCls {
 public:
  int maxShots = 10;
  float minRange = 1, maxRange = 4;

  void Appear() override;
  void Step(float dt) override;

 protected:
  // One shot when the kind can: true when it fired.
  virtual bool Shoot() = 0;
};

class PetNhim : public PetVolleyCls {
 public:
  static constexpr float kPunch = 0.3f;
  static constexpr float kPunchSeconds = 0.2f;

  PetKind Kind() const override { return PetKind::PetNhim; }
  void Appear() override;

 protected:
  bool Shoot() override;
};

class PetVoi : public PetVolleyCls {
 public:
  PetKind Kind() const override { return PetKind::PetVoi; }
  void Appear() override;

 protected:
  bool Shoot() override;
};

class PetKhi : public PetVolleyCls {
 public:
  float atkAnimDelay = 0.3f;
  bool animationStarted = false;

  PetKhi() { maxShots = 2; }
  PetKind Kind() const override { return PetKind::PetKhi; }
  void Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> config, int level) override;
  void Appear() override;

 protected:
  bool ScalesWithAtk() const override { return false; }
  bool Shoot() override;
};
