#pragma once
// A monster that cannot see the hero by day: it walks in a straight line
// and, at the map's border, stands for a frame and takes a new random
// direction. At night it walks at the hero (turn rate 120, avoidance on).
// With a weapon it attacks on a timer of battle time: the warning look,
// 0.75 s of real time, then one shot from the monster at the hero, only
// while it lives and the hero is there.

#include <glm/vec3.hpp>

#include "Battle/SimpleBrain.h"
#include "Engine/Routine.h"

class VukhiCls;

class SimpleBlindAI : public SimpleBrain {
 public:
  static constexpr double kAttackWindupRealSeconds = 0.75;

  engine::WeakRef<VukhiCls> AutoVk;  // optional
  float AutoVkCd = 6;                // seconds of battle time between attacks

  glm::vec3 wanderDir{0.f};
  float autoVkTimer = 0;

 protected:
  void OnTargetFound() override;
  void Update() override;

 private:
  void NewWanderDir();
  engine::Routine AutoAttack();
};
