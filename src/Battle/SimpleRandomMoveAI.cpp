/*
 * Finds a target when there is none, then chases at night or gives an idle mover its next roaming
 * point, and turns the facing last.
 */
#include "Battle/SimpleRandomMoveAI.h"

#include "Battle/SimpleMove.h"
#include "Battle/SimpleMoveSystem.h"
#include "Engine/Rng.h"

void SimpleRandomMoveAI::Update() {
  if (!targetFound) FindTarget();
  SimpleMove* m = mover();
  // With the chase on, a night without a target does nothing here; it does not fall back to
  // roaming.
  if (IsNight() && chasePlayerAtNight) {
    if (m && target) NightChaseStep();
  } else if (m && target && !m->HasPath()) {
    if (SimpleMoveSystem* system = SimpleMoveSystem::instance()) {
      // The zero point RandomPointNear answers when nothing fits is taken as it is.
      glm::vec2 p;
      if (randomQuanhSelf) {
        const glm::vec3 self = transform().position();
        p = system->RandomPointNear(true, glm::vec2(self.x, self.y), Random().Range(minDistance, maxDistance));
      } else {
        p = system->RandomPointInRegion(true);
      }
      m->SetDestination(glm::vec3(p, 0.f));
    }
  }
  FacingStep();
}
