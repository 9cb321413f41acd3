#pragma once
// The plainest monster brain: it walks at the hero every frame while it
// lives, and faces the way it walks.

#include "Battle/SimpleBrain.h"

class SimpleAI : public SimpleBrain {
 protected:
  void Update() override;
};
