#pragma once
// Restarts a set of tweens from their start each time its object is shown.

#include <vector>

#include "toolkit/Tweening/UITweener.h"

class TweenerResetOnShow : public engine::Component {
 public:
  std::vector<engine::WeakRef<UITweener>> tweens;

 protected:
  void OnEnable() override;
};
