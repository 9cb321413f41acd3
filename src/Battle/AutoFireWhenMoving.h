#pragma once
// A monster's weapon that fires at the hero while the monster walks: each
// frame the monster's mover is moving and the weapon is ready, it fires at
// the hero's body (0.7 up), scattered by up to randomRadius, turning the
// weapon to the target first when asked. Without a hero it fires nothing.
//
// Scatter comes from the battle's "weapons" stream. Main thread only.

#include "Engine/GameObject.h"

class SimpleMove;
class VukhiCls;

class AutoFireWhenMoving : public engine::Component {
 public:
  static constexpr float kAimHeight = 0.7f;

  engine::WeakRef<VukhiCls> vuKhi;     // found on the object when not set
  engine::WeakRef<SimpleMove> mover;   // found on the object or a parent when not set
  bool aimTargetBeforeFire = true;
  float randomRadius = 0;

 protected:
  void Awake() override;
  void Update() override;
};
