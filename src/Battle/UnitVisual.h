#pragma once
// How a battle unit shows itself, as the simulation drives it: facing left
// or right, running or standing, the run's pace, the warning look while a
// skill winds up. The simulation calls these and reads only the facing
// back; the skeletal and sprite visuals derive from this and draw.
//
// The base keeps the facing of a visual that has no renderer of its own.

#include <vector>

#include "Engine/GameObject.h"

enum class VisualState : int { Normal = 0, PrepareSkill = 1 };

class UnitVisual : public engine::Component {
 public:
  float refRunSpeed = 3.5f;  // the move speed at which the run plays at its normal pace
  bool Flipped = false;
  // The bones that can carry headgear (skeletal visuals); none on others.
  std::vector<engine::WeakRef<engine::GameObject>> headgearBones;

  // Facing opposite to the visual's first facing.
  virtual bool IsFlipped() const { return Flipped; }
  virtual void SetFlipped(bool value) { Flipped = value; }
  virtual void SetRunning(bool /*running*/) {}
  virtual void SetRunSpeed(float /*speed*/) {}
  virtual void SetVisualState(VisualState /*state*/) {}
  // The hero's skill animation at that speed (skeletal visuals); nothing here.
  virtual void PlaySkill(float /*speed*/) {}
};
