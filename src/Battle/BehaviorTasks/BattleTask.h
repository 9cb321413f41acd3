#pragma once
// The frame of the battle's behaviour tasks, the leaves that the trees of
// bosses and monsters name (see BattleTaskKinds for their data names).
//
// A task that acts on one component of a unit resolves its object at every
// start (`targetObject`, or the tree's own object when it is empty) and
// fetches the component only when the object differs from the one of the
// last start, so a component is looked up once per object. An update
// without its component writes a warning and fails, which lets the tree
// take another branch; so does an update while the battle or its hero is
// missing (without a warning). Reset empties `targetObject`.
//
// Directions are taken in the plane: (dx, dy) normalised when longer than
// 0.00001, else the zero vector. Random draws come from the tree's stream.
// Main thread only, inside the tree's tick.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Behavior/BehaviorTask.h"
#include "Engine/Behavior/SharedVariable.h"
#include "Engine/GameObject.h"

class DonViChienDau;
class SimpleMove;
class VukhiCls;

namespace battle_task {

// What a warning says is missing.
enum class Missing { Component, Visual, Object, Weapon };

// Writes the warning of the kind (naming the task) and answers Failure.
engine::TaskStatus Warn(const engine::BehaviorTask& task, Missing what);

// The battle's hero; null without a battle or a hero.
DonViChienDau* Hero();
glm::vec3 PositionOf(const DonViChienDau& unit);
// Where attacks aim at the hero: its position raised by 0.7 along y.
glm::vec3 AimPoint(const DonViChienDau& hero);

glm::vec2 PlanarDirection(glm::vec3 from, glm::vec3 to);
// The squared 3-D distance exceeds the smallest positive float.
bool Differs(glm::vec3 a, glm::vec3 b);
// Sets the mover's destination when it is far enough from where the mover
// stands: Success; else Failure and nothing changes.
engine::TaskStatus HeadFor(SimpleMove& mover, glm::vec3 destination);
// The point `distance` from the hero on the side of `from` (hero z).
glm::vec3 NearHero(const DonViChienDau& hero, glm::vec3 from, float distance);

// A tree action into the battle's record (nothing without a battle).
enum class TreeAction : int { Dash = 0, Jump = 1, Summon = 2, Transform = 3, Reappear = 4 };
void Publish(const engine::BehaviorTask& task, TreeAction action, glm::vec3 at);

}  // namespace battle_task

template <class C, class Base = engine::ActionTask>
class UnitComponentTask : public Base {
 public:
  // The object to act on; empty: the tree's own object. (The attack tasks
  // name it `vukhiObj` in their data.)
  engine::SharedObject targetObject;

  void OnStart() override { Resolve(); }
  void OnReset() override { targetObject.Clear(); }

 protected:
  // Resolves the object; fetches the component only for another object.
  void Resolve() {
    engine::GameObject* object = targetObject.object();
    if (!object) object = this->gameObject();
    if (object == prevObject_.get()) return;
    prevObject_ = object;
    component_ = object ? Fetch(*object) : nullptr;
  }
  virtual C* Fetch(engine::GameObject& object) { return object.GetComponent<C>(); }
  C* component() const { return component_.get(); }
  engine::GameObject* resolvedObject() const { return prevObject_.get(); }

 private:
  engine::WeakRef<engine::GameObject> prevObject_;
  engine::WeakRef<C> component_;
};
