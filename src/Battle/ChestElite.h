#pragma once
// The weapon chest a chest-carrying monster leaves: it opens when the hero
// comes within 5 units and turns into a chest weapon (or experience) through
// the player manager. An open chest stays until the battle is left.

#include "Engine/GameObject.h"

class ChestElite : public engine::Component {
 public:
  static constexpr float kOpenDistance = 5.f;

  engine::WeakRef<engine::GameObject> openVisual;
  engine::WeakRef<engine::GameObject> closeVisual;

  void SetOpen(bool open);
  bool isOpen() const { return isOpen_; }

 protected:
  void Update() override;

 private:
  bool isOpen_ = false;
};
