/*
 * Supplies the shared steps that the battle tasks build on: finding the hero, working out
 * directions and points in the plane, sending a mover off, and reporting to the log or the
 * battle's record. The functions hold no state. Hero and Publish ask for the current battle at
 * each call, so a task copes with a battle that has gone by getting null or doing nothing.
 */
#include "Battle/BehaviorTasks/BattleTask.h"

#include <cmath>
#include <limits>
#include <string>

#include "Battle/BattleEventLog.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Engine/Log.h"

namespace battle_task {

// Answers Failure so that an OnUpdate can warn and leave in one return; the condition checks drop
// the answer and return false themselves.
engine::TaskStatus Warn(const engine::BehaviorTask& task, Missing what) {
  const char* text = "";
  switch (what) {
    case Missing::Component: text = "the object has no component for this task"; break;
    case Missing::Visual: text = "the object has no boss visual"; break;
    case Missing::Object: text = "no object to measure from"; break;
    case Missing::Weapon: text = "the object has no weapon"; break;
  }
  engine::Log::Warning(task.Describe() + ": " + text);
  return engine::TaskStatus::Failure;
}

DonViChienDau* Hero() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  return manager ? manager->GetHero() : nullptr;
}

glm::vec3 PositionOf(const DonViChienDau& unit) { return unit.transform().position(); }

glm::vec3 AimPoint(const DonViChienDau& hero) {
  const glm::vec3 h = PositionOf(hero);
  return {h.x, h.y + 0.7f, h.z};
}

// From (0, 0) to (3, 4) the length is 5 and the result (0.6, 0.8). The threshold keeps nearly
// equal points from dividing by zero, and callers then get no offset at all.
glm::vec2 PlanarDirection(glm::vec3 from, glm::vec3 to) {
  const glm::vec2 d(to.x - from.x, to.y - from.y);
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  return length > 0.00001f ? d / length : glm::vec2(0.f);
}

// All three axes count, so a gap in z alone makes points differ. A gap as tiny as 1e-23 squares to
// below the float range and counts as equal.
bool Differs(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z > std::numeric_limits<float>::denorm_min();
}

engine::TaskStatus HeadFor(SimpleMove& mover, glm::vec3 destination) {
  if (!Differs(mover.transform().position(), destination)) return engine::TaskStatus::Failure;
  mover.SetDestination(destination);
  return engine::TaskStatus::Success;
}

// With the hero at (10, 0), `from` at (4, 0) and distance 2, the direction is (-1, 0) and the
// point (8, 0). When `from` coincides with the hero, the result is the hero's own position.
glm::vec3 NearHero(const DonViChienDau& hero, glm::vec3 from, float distance) {
  const glm::vec3 h = PositionOf(hero);
  const glm::vec2 d = PlanarDirection(h, from);
  return {h.x + d.x * distance, h.y + d.y * distance, h.z};
}

// A tree whose object has no DonViChienDau is still recorded, with 0 for both unit and team.
void Publish(const engine::BehaviorTask& task, TreeAction action, glm::vec3 at) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!manager) return;
  const engine::GameObject* self = task.gameObject();
  const DonViChienDau* unit = self ? self->GetComponent<DonViChienDau>() : nullptr;
  manager->Events().Publish(BattleEventKind::TreeAction, unit ? unit->UnitID : 0, unit ? unit->TeamID : 0,
                            static_cast<int64_t>(action), 0, at.x, at.y);
}

}  // namespace battle_task
