#pragma once
// The hero's hit box: a monster that touches it hurts the hero with its
// current ATK, at once when it comes into contact, and while it stays at most
// once per 0.1 s, a pause shared by everything staying on the hero (two
// monsters staying together still hurt once per 0.1 s between them, besides
// each one's first touch). Dead and hidden monsters, those without ATK and
// anything of the hero's own side do not hurt.
//
// Sits on the hit box's object; the contacts come from the collision step.

#include "Engine/GameObject.h"

class DonViChienDau;

class PlayerHitbox : public engine::Component {
 public:
  static constexpr float kStayCooldown = 0.1f;

  engine::WeakRef<DonViChienDau> unit;  // the hero; found above the hit box when not set

  // One touch of the collider: a hit on the hero from its unit.
  void HitBy(engine::Collider2D& collider);
  float contactCooldown() const { return contactCooldown_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnContactEnter(engine::Collider2D& self, engine::Collider2D& other) override;
  void OnContactStay(engine::Collider2D& self, engine::Collider2D& other) override;

 private:
  float contactCooldown_ = 0;
};
