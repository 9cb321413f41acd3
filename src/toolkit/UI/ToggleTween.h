#pragma once
// Plays its tweens forward when the toggle on the same object is switched
// on and in reverse when it is switched off, each from where it stands;
// with updateWhenEnabled the toggle's state is applied on every enable.

#include <vector>

#include "Engine/GameObject.h"

class UITweener;

namespace engine {
class Toggle;
}

class ToggleTween : public engine::Component {
 public:
  std::vector<engine::WeakRef<UITweener>> tweeners;
  bool updateWhenEnabled = false;

  void OnTogleValueChanged(bool on);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::WeakRef<engine::Toggle> toggle_;
  int listener_ = 0;
};
