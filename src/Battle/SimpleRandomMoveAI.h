#pragma once
// A monster that roams: by day it walks to a random point of the smaller
// combat region (or one minDistance to maxDistance away from itself) and,
// once there, to the next; at night it walks at the hero unless told not to.

#include "Battle/SimpleBrain.h"

class SimpleRandomMoveAI : public SimpleBrain {
 public:
  bool randomQuanhSelf = true;  // points around itself rather than anywhere
  float minDistance = 8;
  float maxDistance = 10;
  bool chasePlayerAtNight = true;

 protected:
  void Update() override;
};
