/*
 * Gives the monster brains their target, chase and facing steps. OnEnable looks up the mover and
 * the unit and tries to find the hero; while that fails targetFound stays false, and the brains
 * call FindTarget again later. ChaseStep and FacingStep both work through the mover: one sets its
 * destination, the other reads its last direction for the visual.
 */
#include "Battle/SimpleBrain.h"

#include <cmath>
#include <limits>

#include "Battle/BattleRandom.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Battle/UnitVisual.h"

void SimpleBrain::OnEnable() {
  mover_ = gameObject().GetComponent<SimpleMove>();
  if (!unit) unit = gameObject().GetComponent<DonViChienDau>();
  // A monster enabled again must look for the hero anew, which also runs OnTargetFound again.
  targetFound = false;
  FindTarget();
}

void SimpleBrain::FindTarget() {
  DonViChienDau* hero = Hero();
  if (!hero) return;
  target = &hero->gameObject();
  targetFound = true;
  OnTargetFound();
}

DonViChienDau* SimpleBrain::Hero() const {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  return manager ? manager->GetHero() : nullptr;
}

bool SimpleBrain::UnitAlive() const {
  const DonViChienDau* u = unit.get();
  return u && u->IsAlive();
}

bool SimpleBrain::IsNight() {
  const QuanlyManchoi* manager = QuanlyManchoi::instance();
  // Without a manager it counts as day.
  return manager && manager->GetDayTimeLeft() <= 0;
}

engine::Rng& SimpleBrain::Random() {
  static engine::Rng fallback;
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  return manager ? manager->Random().Stream(BattleRandom::kBehavior) : fallback;
}

glm::vec3 SimpleBrain::TargetPosition() const {
  const engine::GameObject* t = target.get();
  return t ? t->transform().position() : glm::vec3(0.f);
}

void SimpleBrain::ChaseStep() {
  SimpleMove* m = mover_.get();
  const engine::GameObject* t = target.get();
  if (!m || !t) return;
  const glm::vec3 hero = t->transform().position();
  const glm::vec3 self = transform().position();
  float dx = self.x - hero.x, dy = self.y - hero.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Standing exactly on the hero gives no direction to divide out; the goal is then the hero's own
  // position.
  if (length > 0.00001f) {
    dx /= length;
    dy /= length;
  } else {
    dx = dy = 0;
  }
  // The goal lies kChaseGap from the hero on the monster's side. Hero at (0, 0) and monster at (3,
  // 4): length 5, direction (0.6, 0.8), goal (0.6, 0.8) times the gap.
  const glm::vec3 goal(hero.x + dx * kChaseGap, hero.y + dy * kChaseGap, hero.z);
  const glm::vec3 d = goal - m->GetDestination();
  // Skips the call when the goal has not moved; practically any other difference sets a new
  // destination.
  if (d.x * d.x + d.y * d.y + d.z * d.z > std::numeric_limits<float>::denorm_min()) m->SetDestination(goal);
}

void SimpleBrain::NightChaseStep() {
  if (SimpleMove* m = mover_.get()) {
    m->TurnRate = kNightTurnRate;
    m->IgnoreAvoidance = false;
  }
  ChaseStep();
}

void SimpleBrain::FacingStep(bool plainSpeed) {
  UnitVisual* look = visual.get();
  const SimpleMove* m = mover_.get();
  if (!look || !m) return;
  const bool moving = m->IsMoving();
  look->SetRunning(moving);
  // A heading of exactly zero matches neither branch, so a monster moving straight up or down
  // keeps its last facing.
  const float heading = m->GetLastDir().x;
  if (heading > 0 && look->IsFlipped()) {
    look->SetFlipped(false);
  } else if (heading < 0 && !look->IsFlipped()) {
    look->SetFlipped(true);
  }
  if (moving) look->SetRunSpeed(plainSpeed ? m->Speed : m->GetSpeed());
}
