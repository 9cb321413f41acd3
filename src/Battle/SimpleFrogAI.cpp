/*
 * Runs a cycle on two timers: idleTimer counts down with the mover stopped, its end picks a random
 * goal around the hero and arms hopTimer, and the end of hopTimer arms idleTimer again. The mover
 * keeps its destination while stopped, so a goal chosen at the end of the idle waits for Resume.
 */
#include "Battle/SimpleFrogAI.h"

#include <limits>

#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Battle/UnitVisual.h"
#include "Engine/Rng.h"

void SimpleFrogAI::Update() {
  if (!targetFound) FindTarget();
  if (const DonViChienDau* u = unit.get(); u && !u->IsAlive()) return;
  SimpleMove* m = mover();
  UnitVisual* look = visual.get();
  const float dt = static_cast<float>(QuanlyManchoi::FrameTime());
  if (idleTimer > 0) {
    idleTimer -= dt;
    if (m) m->Stop();
    if (look) look->SetRunning(false);
    if (idleTimer > 0) return;
    hopTimer = kHopSeconds;
    // hopTimer is already set, so without a target the hop still plays, with the destination the
    // mover had before.
    if (!target) return;
    const glm::vec2 c = Random().InsideUnitCircle();
    const glm::vec3 hero = TargetPosition();
    const glm::vec3 goal(hero.x + kHopSpread * c.x, hero.y + kHopSpread * c.y, hero.z);
    if (m) {
      const glm::vec3 d = goal - m->GetDestination();
      if (d.x * d.x + d.y * d.y + d.z * d.z > std::numeric_limits<float>::denorm_min()) m->SetDestination(goal);
    }
    if (look) {
      const float dx = goal.x - transform().position().x;
      if (dx > 0 && look->IsFlipped()) {
        look->SetFlipped(false);
      } else if (dx < 0 && !look->IsFlipped()) {
        look->SetFlipped(true);
      }
    }
  } else if (hopTimer <= 0) {
    idleTimer = IdleTime;
  } else {
    hopTimer -= dt;
    if (look) look->SetRunning(true);
    if (hopTimer < kHopMoveSeconds && m) m->Resume();
  }
}
