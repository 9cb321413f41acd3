#pragma once
// What drives a boss: its behaviour, which the boss driver (BossAI) starts
// once the battle has a hero, slows and speeds with the boss's own time
// factor every frame and stops when the boss dies. The behaviour runs while
// its component is enabled; TimeScale is the factor its timed steps follow.
//
// The behaviour trees of the bosses derive from this. BossChaseBehavior is
// the small fixed one a boss has without a tree: it walks at the hero.

#include "Engine/GameObject.h"

class BossBehavior : public engine::Component {
 public:
  float TimeScale = 1;
};

// Sets the boss's mover walking to wherever the hero is, every frame.
class BossChaseBehavior : public BossBehavior {
 protected:
  void Update() override;
};
