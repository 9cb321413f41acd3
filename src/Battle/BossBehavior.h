#pragma once
// What drives a boss: its behaviour tree, which the boss driver (BossAI)
// starts once the battle has a hero (by enabling this component), slows and
// speeds with the boss's own time factor every frame (TimeScale) and stops
// when the boss dies (by disabling it). While enabled it ticks the tree once
// a frame on game time, after the frame's updates.
//
// A boss's template names its tree (treePath, read when the boss first
// wakes) or gives it one (SetTree); a boss without one, or whose tree cannot
// be read, runs the small fixed tree of ChaseTree: walk at the hero, for as
// long as it runs.

#include <memory>
#include <string>

#include "Engine/Behavior/BehaviorTree.h"
#include "Engine/GameObject.h"

class BossBehavior : public engine::Component {
 public:
  float TimeScale = 1;
  std::string treePath;  // "Behavior/<name>" under data/; empty: none

  // The tree to run (replacing the one it had; the chasing one by default).
  void SetTree(std::unique_ptr<engine::BehaviorTree> tree);
  engine::BehaviorTree* tree() const { return tree_.get(); }

  // One task, never done: the boss's mover walks to where the hero stands.
  static std::unique_ptr<engine::BehaviorTree> ChaseTree(engine::GameObject& boss);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // After every update (the driver's time factor of this frame included).
  void LateUpdate() override;

 private:
  void EnsureTree();

  std::unique_ptr<engine::BehaviorTree> tree_;
};
