#pragma once
// Behaviour tasks that call monsters onto the field through the battle's
// wave spawner, by unit id: one at a point, a ring around the hero, or a
// ring around a centre while the boss itself hides until the pack is dead
// (the boss turns into a swarm). Ring point k of n lies at k x 360 / n
// degrees clockwise from straight up, clamped into the spawn area. Without
// a battle, a spawner or a hero they fail.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "Battle/BehaviorTasks/BattleTask.h"

class DonViChienDau;
class VuskWaveSpawner;

namespace battle_task {
// Point k of a ring of n around the centre, clamped into the spawner's area.
glm::vec3 RingPoint(const VuskWaveSpawner& spawner, glm::vec2 center, float radius, int k, int n);
}  // namespace battle_task

// One monster of unitName where spawnPos (or the unit) stands.
class SummonZom : public engine::ActionTask {
 public:
  engine::SharedString unitName;
  engine::SharedObject spawnPos;
  engine::TaskStatus OnUpdate() override;
};

// A ring of num monsters of radius `radius` around the hero (untracked).
class SummonZomBaoVay : public engine::ActionTask {
 public:
  engine::SharedString unitName;
  engine::SharedInt num;
  engine::SharedFloat radius;
  engine::TaskStatus OnUpdate() override;
};

// Hides the boss and spawns the pack at start; Running while any of the
// pack lives; then the boss stands where the member nearest to the hero
// was, and succeeds. Whenever it ends, also when aborted, the boss shows
// again.
class HoaThanThanhBayQuai : public engine::ActionTask {
 public:
  engine::SharedObject unitObject;  // the boss; empty: the tree's object
  engine::SharedString unitName;
  engine::SharedObject centerPos;   // the ring's centre; empty: the tree's object
  engine::SharedInt num;
  engine::SharedFloat radius;

  void OnLoad() override;
  void OnStart() override;
  engine::TaskStatus OnUpdate() override;
  void OnEnd() override;
  // Drops the pack's list; the next start makes a new one.
  void OnReset() override;

  // The pack of the last start (empty entries for failed spawns); null before.
  const std::vector<engine::WeakRef<DonViChienDau>>* pack() const { return listUnits_.get(); }

 private:
  void SpawnQuai();

  engine::WeakRef<engine::GameObject> centerTran_;
  engine::WeakRef<DonViChienDau> myUnit_;
  // Owned by the task alone: no other code can hold the list it fills.
  std::unique_ptr<std::vector<engine::WeakRef<DonViChienDau>>> listUnits_;
};
