/*
 * Two pets that work on an area around themselves. Both wait out a start delay counted from each
 * appearance, then act from Step: the eagle fires its weapon again and again while shown, the owl
 * lays a single zone that runs on its own. Appear resets the per-appearance flags (shownOnce,
 * zonePlaced), so it has to run before Step can act again.
 */
#include "Battle/Pets/PetAreas.h"

#include <algorithm>

#include "Battle/BattlePool.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SatThuong/AreaDealers.h"
#include "Battle/TriggerEffect.h"
#include "Battle/VukhiCls.h"

// ---- Eagle ------------------------------------------------------------------------------------

void PetDaibang::Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> petConfig, int petLevel) {
  PetWeaponCls::Setup(owner, name, std::move(petConfig), petLevel);
  VukhiCls* weapon = Weapon();
  if (!weapon) return;
  EffectConfig slow;
  slow.Type = EffectType::Slow;
  // The slow lasts exactly one strike interval: at 2 strikes a second it is 0.5 s. An attack speed
  // of 0 gives 0 instead of dividing by it.
  slow.Duration = weapon->GetAtkSpd() > 0 ? 1 / weapon->GetAtkSpd() : 0.f;
  slow.Param1 = static_cast<float>(WholeStat(StatKind::SLOW));
  TuneDealer([slow](engine::GameObject& dealer) {
    if (auto* strike = dealer.GetComponent<SatThuongDaibangCls>()) strike->SlowEff = slow;
  });
  const float r = static_cast<float>(WholeStat(StatKind::RANGE));
  if (engine::GameObject* visual = effectVisual.get()) visual->transform().localScale = glm::vec3(r);
  // RANGE is used as a diameter: with RANGE 6 the visual is scaled to 6 and the weapon reaches 3.
  weapon->SetRange(r * 0.5f);
}

void PetDaibang::ShowWeapon(bool shown) {
  if (VukhiCls* weapon = Weapon()) weapon->gameObject().SetActive(shown);
  if (engine::GameObject* visual = effectVisual.get()) visual->SetActive(shown);
}

void PetDaibang::Appear() {
  PetWeaponCls::Appear();
  ShowWeapon(false);
  shownOnce = false;
  if (VukhiCls* weapon = Weapon()) weapon->ResetCooldown();
  SetDamageFromOwner();
}

void PetDaibang::Step(float dt) {
  PetWeaponCls::Step(dt);
  VukhiCls* weapon = Weapon();
  if (!weapon || !PastDelay()) return;
  if (!shownOnce) {
    shownOnce = true;
    ShowWeapon(true);
    FireTrigger(attackTrigger);
  }
  if (!weapon->IsReady()) return;
  weapon->Fire(Position(), nullptr);
  PublishActed(Position());
}

void PetDaibang::Hide() {
  PetWeaponCls::Hide();
  ShowWeapon(false);
}

// ---- Owl ----------------------------------------------------------------------------------------

float PetCu::ZoneSeconds() const { return std::max(lifeTime - atkStartDelayTime, kMinZoneSeconds); }

void PetCu::Appear() {
  PetCls::Appear();
  zonePlaced = false;
  zoneScale_ = static_cast<float>(WholeStat(StatKind::RANGE));
  slowConfig.Param1 = static_cast<float>(WholeStat(StatKind::SLOW));
}

void PetCu::Step(float dt) {
  PetCls::Step(dt);
  if (zonePlaced || !isShown || shownTime <= atkStartDelayTime || !slowAoe) return;
  BattlePool* pool = QuanlyManchoi::GetPool();
  if (!pool) return;
  // Set before the spawn, so a spawn that yields nothing is not tried again until the next
  // appearance, while a missing pool above is retried every frame.
  zonePlaced = true;
  engine::GameObject* object = pool->Spawn(slowAoe.get(), nullptr);
  if (!object) return;
  object->transform().SetPosition(transform().position());
  object->transform().localScale = glm::vec3(zoneScale_);
  FireTrigger(attackTrigger);
  if (auto* effect = object->GetComponent<TriggerEffect>()) {
    zone = effect;
    effect->ResetState();
    const DonViChienDau* owner = GetOwner();
    // With a life time of 4 s and a delay of 0.7 s the zone stays 3.3 s.
    effect->Setup(slowConfig, targetMask, ZoneSeconds(), owner ? owner->TeamID : 0);
  }
  PublishActed(Position());
}
