/*
 * Fires a weapon at the hero on frames when its mover is moving and the weapon is ready. Awake
 * fills the links that were left unset, and Update does nothing while a link, the manager or the
 * hero is missing.
 */
#include "Battle/AutoFireWhenMoving.h"

#include "Battle/BattleRandom.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Battle/VukhiCls.h"

namespace {

// The x and y of a point drawn uniformly inside the unit ball.
glm::vec2 InsideUnitSphere(engine::Rng& rng) {
  // Points of the enclosing cube are redrawn until one falls in the ball, so the number of values
  // taken from the stream varies.
  for (;;) {
    const float x = rng.Range(-1.f, 1.f), y = rng.Range(-1.f, 1.f), z = rng.Range(-1.f, 1.f);
    if (x * x + y * y + z * z <= 1.f) return {x, y};
  }
}

}  // namespace

void AutoFireWhenMoving::Awake() {
  if (!vuKhi) vuKhi = gameObject().GetComponent<VukhiCls>();
  if (!mover) mover = gameObject().GetComponentInParent<SimpleMove>(true);
}

void AutoFireWhenMoving::Update() {
  VukhiCls* weapon = vuKhi.get();
  const SimpleMove* move = mover.get();
  if (!weapon || !move || !move->IsMoving() || !weapon->IsReady()) return;
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (!hero) return;
  glm::vec2 target = hero->Position() + glm::vec2(0.f, kAimHeight);
  // A zero radius draws nothing and leaves the shared stream untouched.
  if (randomRadius != 0) target += InsideUnitSphere(manager->Random().Stream(BattleRandom::kWeapons)) * randomRadius;
  if (aimTargetBeforeFire) {
    const glm::vec3 p = weapon->transform().position();
    const glm::vec2 d = target - glm::vec2(p.x, p.y);
    if (d != glm::vec2(0.f)) weapon->SetDirection(d);
  }
  weapon->Fire(target, hero);
}
