#pragma once
// What the simple monster brains share (SimpleAI, SimpleBlindAI,
// SimpleFrogAI, SimpleMaCayAI, SimpleRandomMoveAI): a brain sits beside
// the monster's mover and combat unit, finds the hero once the battle has
// one, and every frame sets the mover's destination; the movement system
// moves it after the frame's updates.
//
// The chase step heads for the point 0.3 from the hero on the monster's own
// side of the hero; the facing step turns the visual the way the mover
// last stepped and shows the walk while it moves.
//
// Random draws come from the battle's "behavior" stream, on the main thread
// only. FindTarget and ChaseStep read the hero and write only the brain and
// its mover: SimpleAI calls them on a worker, in the parallel phase.

#include <glm/vec3.hpp>

#include "Engine/GameObject.h"

class DonViChienDau;
class SimpleMove;
class UnitVisual;
namespace engine {
class Rng;
}

class SimpleBrain : public engine::Component {
 public:
  static constexpr float kChaseGap = 0.3f;  // how far from the hero a chase ends
  static constexpr float kNightTurnRate = 120;

  // ---- Template data ---------------------------------------------------------------
  engine::WeakRef<UnitVisual> visual;
  engine::WeakRef<DonViChienDau> unit;  // found on the object when not set

  // ---- State ---------------------------------------------------------------------------
  engine::WeakRef<engine::GameObject> target;  // the hero's object once found
  bool targetFound = false;

  SimpleMove* mover() const { return mover_.get(); }

 protected:
  // Takes the mover and the unit, forgets the target and looks for it.
  void OnEnable() override;
  // When the battle has a hero: it becomes the target (then OnTargetFound).
  void FindTarget();
  virtual void OnTargetFound() {}

  bool UnitAlive() const;
  // Head for the hero (kChaseGap on the monster's side of the hero).
  void ChaseStep();
  // The night's chase: turn rate kNightTurnRate and avoidance on.
  void NightChaseStep();
  // The walk flag, the facing from the last step, the walk's pace (while
  // moving): the mover's speed with its modifier, or its plain Speed.
  void FacingStep(bool plainSpeed = false);
  static bool IsNight();
  static engine::Rng& Random();
  glm::vec3 TargetPosition() const;
  DonViChienDau* Hero() const;

  engine::WeakRef<SimpleMove> mover_;
};
