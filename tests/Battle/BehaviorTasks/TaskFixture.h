#pragma once
// One behaviour task as the root of a tree on a unit, in a battle with the
// hero at the origin: set its fields, run it for a tick (or a few), look
// at what it did.

#include <functional>
#include <memory>

#include "Battle/MonsterFixture.h"
#include "Engine/Behavior/BehaviorTree.h"

class TaskFixture : public MonsterFixture {
 protected:
  // The task as the root of a new tree on the object (its fields set by
  // `setUp` before it loads).
  template <class T>
  T& Grow(engine::GameObject& owner, const std::function<void(T&)>& setUp = {}) {
    tree = std::make_unique<engine::BehaviorTree>(&owner);
    auto task = std::make_unique<T>();
    T& t = *task;
    if (setUp) setUp(t);
    tree->SetRoot(std::move(task));
    return t;
  }
  // One tick of a frame; the root starts again when it had finished.
  engine::TaskStatus Run(double dt = kFrame) {
    tree->Start();
    return tree->Tick(dt);
  }
  // A frame of the battle, then a tick of the tree (as the boss's tree runs).
  engine::TaskStatus StepAndRun() {
    Step();
    return Run();
  }
  // A fighting battle with a plain monster (mover, visual) at the point.
  Monster Unit(glm::vec2 at) {
    StartFighting();
    return MakeThinker(at);
  }

  std::unique_ptr<engine::BehaviorTree> tree;
};
