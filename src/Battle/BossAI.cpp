/*
 * Links the boss unit, its mover, its visual and its behaviour through weak references, which are
 * checked at each use. OnEnable hooks the HP event and tries to start the tree; Update retries
 * while that has not worked, then passes on the time factor and the mover's state.
 */
#include "Battle/BossAI.h"

#include "Battle/BossBehavior.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"
#include "Battle/UnitVisual.h"

void BossAI::OnEnable() {
  mover_ = gameObject().GetComponent<SimpleMove>();
  if (!unit_) unit_ = gameObject().GetComponent<DonViChienDau>();
  // The callback captures this, so OnDisable has to remove it by the id kept here.
  if (DonViChienDau* unit = unit_.get()) hpListener_ = unit->OnHPChanged.Add([this] { OnHPChanged(); });
  treeStarted_ = false;
  TryStartTree();
}

void BossAI::OnDisable() {
  if (DonViChienDau* unit = unit_.get()) unit->OnHPChanged.Remove(hpListener_);
  hpListener_ = 0;
}

void BossAI::TryStartTree() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!manager || treeStarted_) return;
  DonViChienDau* hero = manager->GetHero();
  if (!hero) return;
  target_ = &hero->gameObject();
  if (DonViChienDau* unit = unit_.get()) unit->TimeScale = 1;
  if (BossBehavior* tree = behavior.get()) {
    tree->TimeScale = 1;
    tree->SetEnabled(true);
  }
  treeStarted_ = true;
}

void BossAI::OnHPChanged() {
  const DonViChienDau* unit = unit_.get();
  // treeStarted_ stays true, so Update does not start the tree again for a dead boss.
  if (unit && unit->CurrentHP <= 0)
    if (BossBehavior* tree = behavior.get()) tree->SetEnabled(false);
}

void BossAI::FaceTowards(glm::vec2 point) {
  UnitVisual* look = visual.get();
  if (!look) return;
  const float x = transform().position().x;
  // Unflipped means facing right. The flag is checked first so the visual is touched only on a
  // real change.
  if (point.x > x && look->IsFlipped()) {
    look->SetFlipped(false);
  } else if (point.x < x && !look->IsFlipped()) {
    look->SetFlipped(true);
  }
}

void BossAI::Update() {
  if (!treeStarted_) TryStartTree();
  const DonViChienDau* unit = unit_.get();
  if (BossBehavior* tree = behavior.get(); tree && unit) tree->TimeScale = unit->TimeScale;
  SimpleMove* mover = mover_.get();
  UnitVisual* look = visual.get();
  if (!mover || !look) return;
  const bool moving = mover->IsMoving();
  look->SetRunning(moving);
  if (!moving) return;
  // The heading of its last step is where it walks.
  const float vx = mover->GetLastDir().x;
  // A heading with x = 0, straight up or down, keeps the last facing.
  if (vx > 0 && look->IsFlipped()) {
    look->SetFlipped(false);
  } else if (vx < 0 && !look->IsFlipped()) {
    look->SetFlipped(true);
  }
  look->SetRunSpeed(mover->GetSpeed());
}
