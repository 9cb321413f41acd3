#pragma once
// Carries a unit to a point in a straight line over a time, its mover
// switched off on the way and on again at the end. The carry is part of the
// simulation: it steps on game time with the frame.

#include <glm/vec3.hpp>

#include "Engine/GameObject.h"

class SimpleMove;

class Dashable : public engine::Component {
 public:
  engine::WeakRef<SimpleMove> mover;  // found on the object when not set

  // To the point in `duration` seconds; the speed is not used.
  void Dash(glm::vec3 point, float speed, float duration);
  bool IsDashing() const { return left_ > 0 || pending_; }

 protected:
  void Update() override;

 private:
  void Finish();

  glm::vec3 from_{0.f}, to_{0.f};
  double duration_ = 0, left_ = 0;
  bool pending_ = false;  // a dash of no length ends at the next step
};
