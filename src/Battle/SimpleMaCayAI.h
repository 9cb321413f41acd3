#pragma once
// A rooted monster with two forms. It starts weak in its first form with
// FisrtVisualHPScale of its HP (at least 1, so it never arrives dead); after
// TransformTime seconds alive it turns into its second form with its full
// HP back and from then on shoots the hero whenever the hero is within its
// weapon's range: a wind-up (the warning look, the attack animation), a
// shot at a point around the hero and the animation's end. Its attacks stop
// when it dies.

#include <cstdint>

#include "Battle/SimpleBrain.h"
#include "Engine/Routine.h"

class VukhiCls;

class SimpleMaCayAI : public SimpleBrain {
 public:
  // The animator triggers of the second form's attack.
  static constexpr const char* kAttackTrigger = "attack";
  static constexpr const char* kAttackEndTrigger = "attackEnd";

  engine::WeakRef<UnitVisual> visual1;  // the first form
  engine::WeakRef<UnitVisual> visual2;  // the second form
  engine::WeakRef<VukhiCls> vk;
  float FisrtVisualHPScale = 0.2f;
  float TransformTime = 6;

  float formTimer = 0;
  engine::WeakRef<UnitVisual> currentVisual;
  int64_t savedHP = 100;
  float attackRange = 10;
  bool transformed = false;
  float attackTimer = 1;

 protected:
  // Only forgets the target: the first frame finds it and sets the first form up.
  void OnEnable() override;
  void OnDisable() override;
  void OnTargetFound() override;
  void Update() override;

 private:
  void Transform();
  void OnHPChanged();
  engine::Routine Attack();

  int hpListener_ = 0;
};
