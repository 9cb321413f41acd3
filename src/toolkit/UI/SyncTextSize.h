#pragma once
// Gives a group of best-fit labels one common font size: the smallest size
// any of them used for best fit, in canvas units (rounded up), becomes
// every label's largest best-fit size (never below its own smallest). It
// checks timeDelaySync seconds of real time after it starts and then every
// cycleResizeOnUpdate seconds when that is above 0. A label's largest size
// is only ever set to the current common size, so labels do not grow back
// when their texts get shorter.

#include <vector>

#include "Engine/GameObject.h"

namespace engine {
class UiText;
}

class SyncTextSize : public engine::Component {
 public:
  std::vector<engine::WeakRef<engine::UiText>> texts;
  float timeDelaySync = 0.1f;
  float cycleResizeOnUpdate = 0;  // 0: no periodic check
  int curMinSize = 10000;

  void RecalculateSize();
  // The common size the labels ask for now; the current one when there is
  // nothing to measure by (no labels, no canvas, a canvas scale of 0).
  int GetMinSize();
  void ApplySize();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine SyncAfterDelay();
  float cycleCheck_ = 0;
};
