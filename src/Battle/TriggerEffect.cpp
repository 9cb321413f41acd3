/*
 * Contact events maintain the list of units inside, and Update works from that list at intervals
 * to renew the slow. A unit gets the effect with its damage on entry and with zero damage on each
 * renewal. Two durations are in play: Duration is the life of the zone, while Effect.Duration is
 * the time of the effect on a unit and also the interval between renewals.
 */
#include "Battle/TriggerEffect.h"

#include <algorithm>

#include "Battle/BattleEffect/BattleEffect.h"
#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattlePool.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Engine/Physics2D/Collider2D.h"

void TriggerEffect::Setup(const EffectConfig& effect, engine::LayerMask mask, float duration, int sourceTeam) {
  Effect = effect;
  TargetMask = mask;
  Duration = duration;
  SourceTeamID = sourceTeam;
}

void TriggerEffect::ResetState() {
  age = 0;
  renewalTimer = -0.0001f;
  occupants_.clear();
}

bool TriggerEffect::IsOccupant(const DonViChienDau& unit) const {
  return std::any_of(occupants_.begin(), occupants_.end(), [&](const auto& o) { return o.get() == &unit; });
}

void TriggerEffect::OnDisable() { occupants_.clear(); }

void TriggerEffect::Give(DonViChienDau& unit, bool withDamage) {
  BattleEffect effect(Effect);
  if (!withDamage) effect.Config.Damage = 0;
  effect.TimeLeft = Effect.Duration;
  effect.Source = &gameObject();
  unit.GetEffects().Apply(effect);
}

void TriggerEffect::OnContactEnter(engine::Collider2D&, engine::Collider2D& other) {
  if (!engine::Layers::Contains(TargetMask, other.layer())) return;
  DonViChienDau* unit = DonViChienDau::Of(other);
  // A unit already listed is skipped, so a second collider of the same unit brings no second dose.
  if (!unit || IsOccupant(*unit)) return;
  occupants_.emplace_back(unit);
  if (Effect.Type == EffectType::Slow) Give(*unit, true);
}

void TriggerEffect::OnContactExit(engine::Collider2D&, engine::Collider2D& other) {
  if (!engine::Layers::Contains(TargetMask, other.layer())) return;
  DonViChienDau* unit = DonViChienDau::Of(other);
  if (!unit) return;
  occupants_.erase(std::remove_if(occupants_.begin(), occupants_.end(), [&](const auto& o) { return o.get() == unit; }),
                   occupants_.end());
}

void TriggerEffect::Update() {
  const float dt = static_cast<float>(QuanlyManchoi::FrameTime());
  tickTimer += dt;
  if (tickTimer >= kCheckSeconds) {
    // The whole time since the last check is passed on, not kCheckSeconds, so long frames do not
    // stretch the renewal interval.
    const float elapsed = tickTimer;
    tickTimer = 0;
    if (!occupants_.empty() && Effect.Type == EffectType::Slow) Renew(elapsed);
  }
  age += dt;
  if (Duration > 0 && age >= Duration) {
    if (BattlePool* pool = QuanlyManchoi::GetPool()) {
      pool->Unspawn(&gameObject());
    } else {
      gameObject().SetActive(false);
    }
  }
}

void TriggerEffect::Renew(float elapsed) {
  // The negative start is lifted to a full interval. With Effect.Duration 2, a first check after
  // 0.1 s reaches 2.1 and renews at once; after that the count runs from 0 up to 2 again.
  if (renewalTimer < 0) renewalTimer = Effect.Duration;
  renewalTimer += elapsed;
  if (renewalTimer < Effect.Duration) return;
  renewalTimer = 0;
  // Walking backwards keeps the indices still to be visited valid when an entry is erased.
  for (std::size_t i = occupants_.size(); i-- > 0;) {
    DonViChienDau* unit = occupants_[i].get();
    if (unit && unit->gameObject().activeInHierarchy() && unit->IsAlive()) {
      Give(*unit, false);
    } else {
      occupants_.erase(occupants_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}
