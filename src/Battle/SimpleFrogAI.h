#pragma once
// A monster that hops: it stands still for IdleTime seconds, then hops
// toward a point within 3 of the hero: 0.85 s of the hop animation, of
// which the first 0.3 s stand and the last 0.55 s move. A dead frog does
// nothing more (its mover stays stopped).

#include "Battle/SimpleBrain.h"

class SimpleFrogAI : public SimpleBrain {
 public:
  static constexpr float kHopSeconds = 0.85f;
  static constexpr float kHopMoveSeconds = 0.55f;
  static constexpr float kHopSpread = 3;

  float IdleTime = 3;

  float idleTimer = 3;
  float hopTimer = 1;

 protected:
  void OnTargetFound() override { idleTimer = IdleTime; }
  void Update() override;
};
