/*
 * Changes the owner's HP and speed from three triggers: Init sets the starting HP, Tick heals on a
 * repeating timer, and the night and day callbacks apply and undo one speed factor.
 */
#include "Battle/HeroSkills/VuskVampireSkill.h"

#include <algorithm>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/DonViChienDau.h"

void VuskVampireSkill::Init() {
  Setup(TuyetKyKind::BiDong, kHeroName);
  regenTimer = kRegenSeconds;
  DonViChienDau* owner = Owner.get();
  if (!owner) return;
  // A missing value (0) would start the hero dead: the share is kept to 1 ... 100 %,
  // and nothing changes without one.
  const int64_t percent = Whole(0);
  if (percent > 0) owner->SetHPPercent(static_cast<int>(std::min<int64_t>(percent, 100)));
  Publish(TuyetKyAct::Started);
}

void VuskVampireSkill::Tick(float dt) {
  if (CooldownLeft > 0) CooldownLeft -= dt;
  if (regenTimer > 0) regenTimer -= dt;
  if (regenTimer > 0) return;
  DonViChienDau* owner = Owner.get();
  if (owner && owner->IsAlive() && owner->GetHPFraction() < 1) {
    owner->HealPercent(Thousandths(1));
    Publish(TuyetKyAct::Reacted);
  }
  // The timer restarts from a full second, so a long frame yields one heal and its excess is
  // dropped. It also restarts at full HP, so a fresh wound may wait up to a second.
  regenTimer = kRegenSeconds;
}

void VuskVampireSkill::OnNightStart() {
  if (DonViChienDau* owner = Owner.get()) {
    owner->GetEffects().MulSpeedUp(Thousandths(2));
    Publish(TuyetKyAct::Reacted);
  }
}

void VuskVampireSkill::OnDayStart() {
  if (DonViChienDau* owner = Owner.get()) {
    // Must pass the same value as OnNightStart, or the speed would not return to what it was.
    owner->GetEffects().UndoSpeedUp(Thousandths(2));
    Publish(TuyetKyAct::Reacted);
  }
}
