#pragma once
// Mirrors its own active state onto other objects: while the component is
// enabled and active its targets are shown (hidden with isOpposite), and
// while it is not they get the opposite state.

#include <vector>

#include "Engine/GameObject.h"

class SceneObjectStateSync : public engine::Component {
 public:
  std::vector<engine::WeakRef<engine::GameObject>> Targets;
  bool isOpposite = false;

 protected:
  void OnEnable() override { Apply(!isOpposite); }
  void OnDisable() override { Apply(isOpposite); }

 private:
  void Apply(bool active);
};
