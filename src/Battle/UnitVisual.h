#pragma once
// How a battle unit shows itself, as the simulation drives it: facing left
// or right, running or standing, the run's pace, the warning look while a
// skill winds up. The simulation calls these and reads only the facing
// back; the skeletal and sprite visuals derive from this and draw. The
// screens play the rest (a hit's flash, the death, the revive, a tint).
//
// The base keeps the facing of a visual that has no renderer of its own,
// and draws nothing.

#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Render/Color.h"

enum class VisualState : int { Normal = 0, PrepareSkill = 1 };

class UnitVisual : public engine::Component {
 public:
  float refRunSpeed = 3.5f;  // the move speed at which the run plays at its normal pace
  // The figure is animated on request (UpdateManually) instead of by its own timing.
  bool manualUpdate = false;
  bool updatedThisFrame = false;  // a manual update ran this frame
  bool Flipped = false;
  // The bones that can carry headgear (skeletal visuals); none on others.
  std::vector<engine::WeakRef<engine::GameObject>> headgearBones;

  virtual void UpdateManually() { updatedThisFrame = true; }
  virtual void FinishManualUpdate() { updatedThisFrame = false; }
  // Facing opposite to the visual's first facing.
  virtual bool IsFlipped() const { return Flipped; }
  virtual void SetFlipped(bool value) { Flipped = value; }
  virtual void SetRunning(bool /*running*/) {}
  virtual void SetRunSpeed(float /*speed*/) {}
  virtual void SetVisualState(VisualState /*state*/) {}
  virtual void PlayHit() {}
  virtual void PlayDie() {}
  virtual void PlayRevive() {}
  virtual void HideVisual() {}
  // The resting tint, which every flash and glow returns to.
  virtual void SetTint(const engine::Color& /*color*/, float /*amount*/) {}
  // The hero's skill animation at that speed (skeletal visuals); nothing here.
  virtual void PlaySkill(float /*speed*/) {}
};
