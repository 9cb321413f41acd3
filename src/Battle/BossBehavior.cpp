#include "Battle/BossBehavior.h"

#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"

void BossChaseBehavior::Update() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  SimpleMove* mover = gameObject().GetComponent<SimpleMove>();
  if (!hero || !mover) return;
  mover->SetDestination(hero->transform().position());
}
