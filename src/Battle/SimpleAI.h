#pragma once
// The plainest monster brain: it walks at the hero every frame while it
// lives, and faces the way it walks. It decides in the battle frame's
// parallel phase (after every Update, before the movement step): the
// destination on a worker, the facing on the main thread in creation order.

#include "Battle/BattleParallelPhase.h"
#include "Battle/SimpleBrain.h"

class SimpleAI : public SimpleBrain, public ParallelPart {
 public:
  // Finds the hero, heads for it (the mover's destination); then its
  // visual, when it has one, is to face.
  bool Decide() override;
  // The facing and the walk of the visual.
  void Apply() override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
};
