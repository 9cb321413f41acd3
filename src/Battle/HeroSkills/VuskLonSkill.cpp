/*
 * Runs the dash as a countdown on dashTimer. Activate picks an end point, starts a tween towards
 * it and raises IsDashing on the movement component; Tick counts the same number of seconds down,
 * lowers the flag and applies the buff that Init prepared. Init has to run first, because Activate
 * refuses without the movement reference and the charges set there.
 */
#include "Battle/HeroSkills/VuskLonSkill.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/DonViChienDau.h"
#include "Battle/PlayerMovement.h"
#include "Battle/SimpleMoveSystem.h"
#include "Battle/UnitVisual.h"
#include "Engine/Tween/Tween.h"
#include "ShareClientServer/UnitStatSystem/StatKind.h"

void VuskLonSkill::Init() {
  Setup(TuyetKyKind::ChuDong, kHeroName);
  Cooldown = Thousandths(0);
  buffEffect = EffectConfig{EffectType::Eff_BuffStat, Thousandths(4)};
  buffEffect.Param1 = Thousandths(3);
  buffEffect.Param2 = static_cast<float>(StatKind::ATK);
  DonViChienDau* owner = Owner.get();
  movement = owner ? owner->gameObject().GetComponent<PlayerMovement>() : nullptr;
  Charges = kCharges;
  dashTimer = 0;
}

float VuskLonSkill::DashSeconds(float length, float distance, float time) {
  // With distance 3 and time 0.3 the speed is 10, so a dash clipped to 1.5 lasts 0.15 s, and one
  // clipped to 0.2 is raised from 0.02 to 0.05 s.
  const float speed = distance / time;
  // A speed of 0 or less (or none at all) comes from a missing distance or
  // time: the dash must not hold the stick for long.
  const float seconds = speed > 0 && std::isfinite(speed) ? length / speed : kMinDashSeconds;
  return std::isfinite(seconds) && seconds > kMinDashSeconds ? seconds : kMinDashSeconds;
}

bool VuskLonSkill::Activate() {
  PlayerMovement* move = movement.get();
  DonViChienDau* owner = Owner.get();
  if (CooldownLeft > 0 || Charges <= 0 || !move || !owner) return false;
  CooldownLeft = Cooldown;
  const float distance = Thousandths(1), time = Thousandths(2);
  const glm::vec2 input = move->MoveInput;
  const float length = glm::length(input);
  // Only the stick's direction counts, so a half-pushed stick still dashes the full distance. An
  // idle one gives a zero vector instead of a division by zero.
  const glm::vec2 direction = length > 1e-5f ? input / length : glm::vec2(0.f);
  const glm::vec2 from = owner->Position();
  glm::vec2 to;
  float seconds;
  if (const SimpleMoveSystem* system = SimpleMoveSystem::instance()) {
    to = system->ClipToMap(from, direction * distance, kMapMargin);
    seconds = DashSeconds(glm::length(to - from), distance, time);
  } else {
    to = from + direction * distance;
    seconds = time > kMinDashSeconds ? time : kMinDashSeconds;
  }
  move->IsDashing = true;
  engine::Tween::Move(owner->transform(), glm::vec3(to, 0.f), seconds);
  dashTimer = seconds;
  // Both branches above keep seconds at kMinDashSeconds or more, so the rate stays finite: a 0.25
  // s dash plays at 4.
  if (UnitVisual* visual = owner->gameObject().GetComponentInChildren<UnitVisual>()) visual->PlaySkill(1.f / seconds);
  Publish(TuyetKyAct::Activated, to);
  return true;
}

void VuskLonSkill::Tick(float dt) {
  if (CooldownLeft > 0) CooldownLeft -= dt;
  PlayerMovement* move = movement.get();
  if (dashTimer > 0) {
    dashTimer -= dt;
    if (dashTimer > 0) return;
    // Reached once per dash, on the tick that uses up the timer. The flag drops even when the
    // owner is dead or gone; the buff needs a living one.
    if (move) move->IsDashing = false;
    DonViChienDau* owner = Owner.get();
    if (owner && owner->IsAlive()) {
      owner->GetEffects().Apply(BattleEffect(buffEffect));
      Publish(TuyetKyAct::Ended);
    }
  } else if (move && move->IsDashing) {
    // Init zeroes dashTimer without touching the flag, so a flag left raised with no timer running
    // is lowered here.
    move->IsDashing = false;
  }
}
