#pragma once
// The pets that help the hero: atkStartDelayTime (0.7 s) after appearing
// each gives its buff once (for DURATION s) and shows its effect object on
// the hero; PetCuu heals HP % of the hero's maximum instead. A value of 0 or
// less gives nothing. A buff given again while the last one still runs
// follows the effects' own stacking rules.
//
//   PetCao, PetTho  speed-up by MOV_SPD %
//   PetCho          CRIT (whole)
//   PetChon         EVASION (whole)
//   PetGautruc      REGEN (whole) every INTERVAL (whole) s
//   PetHo           ATK %, its effect on the hero for the buff's duration
//   PetRua          BLOCK_DMG %, its effect on the hero likewise
//   PetSutu         CRIT and CRIT_DMG, its effect higher up
//   PetCuu          heal, its effect at the hero's feet for 1 s

#include <glm/vec3.hpp>

#include "Battle/Pets/PetCls.h"

class PetBuffCls : public PetCls {
 public:
  static constexpr float kAboveSeconds = 2;
  static constexpr glm::vec3 kAbove{0.f, 3.9f, 0.f};
  static constexpr glm::vec3 kHigher{0.f, 4.9f, 0.f};

  float atkStartDelayTime = 0.7f;
  bool given = false;

  void Appear() override;
  void Step(float dt) override;

 protected:
  // Gives the kind's buff to the hero and shows its effect.
  virtual void Give(DonViChienDau& hero) = 0;
  // The effect object from the battle pool on the hero (at the local point),
  // back to the pool after the seconds.
  void ShowEffectOn(DonViChienDau& hero, glm::vec3 local, float seconds);
};

// Speed-up kinds.
class PetCao : public PetBuffCls {
 public:
  PetKind Kind() const override { return PetKind::PetCao; }

 protected:
  void Give(DonViChienDau& hero) override;
};

class PetTho : public PetCao {
 public:
  PetKind Kind() const override { return PetKind::PetTho; }
};

class PetCho : public PetBuffCls {
 public:
  PetKind Kind() const override { return PetKind::PetCho; }

 protected:
  void Give(DonViChienDau& hero) override;
};

class PetChon : public PetBuffCls {
 public:
  PetKind Kind() const override { return PetKind::PetChon; }

 protected:
  void Give(DonViChienDau& hero) override;
};

class PetGautruc : public PetBuffCls {
 public:
  PetKind Kind() const override { return PetKind::PetGautruc; }

 protected:
  void Give(DonViChienDau& hero) override;
};

class PetHo : public PetBuffCls {
 public:
  PetKind Kind() const override { return PetKind::PetHo; }

 protected:
  void Give(DonViChienDau& hero) override;
};

class PetRua : public PetBuffCls {
 public:
  PetKind Kind() const override { return PetKind::PetRua; }

 protected:
  void Give(DonViChienDau& hero) override;
};

class PetSutu : public PetBuffCls {
 public:
  PetKind Kind() const override { return PetKind::PetSutu; }

 protected:
  void Give(DonViChienDau& hero) override;
};

class PetCuu : public PetBuffCls {
 public:
  PetKind Kind() const override { return PetKind::PetCuu; }

 protected:
  void Give(DonViChienDau& hero) override;
};
