#pragma once
// The boss driver: connects a boss's behaviour (BossBehavior) to the
// battle. It starts the behaviour at the first frame (or enable) at which
// the battle has a hero, keeps the behaviour's time factor equal to the
// boss unit's own every frame (so the night speeds the behaviour up too),
// stops it when the boss's HP falls to 0, and keeps the boss's visual
// facing and running in step with its mover.

#include <glm/vec2.hpp>

#include "Engine/GameObject.h"

class BossBehavior;
class DonViChienDau;
class SimpleMove;
class UnitVisual;

class BossAI : public engine::Component {
 public:
  engine::WeakRef<UnitVisual> visual;
  engine::WeakRef<BossBehavior> behavior;

  void TryStartTree();
  // Turns the visual towards the point (nothing when it lies straight above or below).
  void FaceTowards(glm::vec2 point);
  UnitVisual* GetVisual() const { return visual.get(); }
  bool TreeStarted() const { return treeStarted_; }
  // The hero's object once the behaviour has started.
  engine::GameObject* Target() const { return target_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnHPChanged();

  engine::WeakRef<engine::GameObject> target_;
  engine::WeakRef<SimpleMove> mover_;
  engine::WeakRef<DonViChienDau> unit_;
  bool treeStarted_ = false;
  int hpListener_ = 0;
};
