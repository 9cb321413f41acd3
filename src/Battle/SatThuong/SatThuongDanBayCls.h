#pragma once
// The plain bullet: flies straight, in the direction it was fired, at the
// record's speed, hurts what it touches and ends after its life time, its
// reach (its distance with the owner's range bonus) or its first hit. A
// monster's bullet flies slower while the hero holds the slow spell. Where
// it ends it may leave an explosion object: a dealer activated with its
// record, or a weapon that fires at the hero.

#include <glm/vec2.hpp>

#include "Engine/Templates/Templates.h"
#include "Battle/SatThuong/SatThuongCls.h"

class SatThuongDanBayCls : public SatThuongCls {
 public:
  // ---- Template data ---------------------------------------------------------------
  float LifeTime = 2;
  float TravelMaxDistance = 10;
  engine::TemplatePtr DestroyEff;  // the hit effect, or none
  bool FixRotate = false;  // the sprite keeps its rotation as the bullet flies
  bool deactiveOnHit = true;
  engine::TemplatePtr expObj;      // left where the bullet ends, or none

  // ---- State ------------------------------------------------------------------------
  float elapsed = 0;
  float speed = 0;
  float reach = 0;

  DealerKind Kind() const override { return DealerKind::SatThuongDanBayCls; }
  void Activate(const SatThuongDT& record) override;
  void Deactivate() override;
  void Tick(float dt) override;
  void OnHit(DonViChienDau& unit) override;
  void Explode();

  float GetTravelled() const { return travelled_; }
  void SetTravelled(float value) { travelled_ = value; }

 protected:
  // Moves by speed x dt along the direction it was fired in.
  void Fly(float dt);
  glm::vec2 direction() const { return direction_; }

 private:
  float travelled_ = 0;
  glm::vec2 direction_{1.f, 0.f};  // the right vector it was fired along
};
