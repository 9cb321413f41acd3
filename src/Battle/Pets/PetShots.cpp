/*
 * Works out level-dependent values in Setup, resets the shot state in Appear and decides in Step,
 * once per frame, whether the weapon may fire. Setup has to come first, since the life time, the
 * slow and the heal are read from the configuration there and written into the dealers. Each Step
 * runs the base step before its own checks, so these see the shown state and time of the current
 * frame. Volley kinds share one Step that counts shots and leave the shot itself to Shoot, whose
 * false result means "ask again next frame".
 */
#include "Battle/Pets/PetShots.h"

#include "Battle/BattlePool.h"
#include "Battle/BattleScheduler.h"
#include "Battle/DonViChienDau.h"
#include "Battle/LayersMan.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SatThuong/FlyingDealers.h"
#include "Battle/SatThuong/LobbedDealers.h"
#include "Battle/VukhiCls.h"
#include "Engine/Tween/Tween.h"

namespace {

glm::vec2 WeaponPosition(const VukhiCls& weapon) {
  const glm::vec3 p = weapon.transform().position();
  return {p.x, p.y};
}

}  // namespace

// ---- Shown for the whole cooldown -------------------------------------------------------

void PetLongShownCls::Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> petConfig, int petLevel) {
  PetWeaponCls::Setup(owner, name, std::move(petConfig), petLevel);
  // Must follow the base call. lifeTime is a copy of the cooldown, not linked to it, so it is
  // copied again whenever the stats change.
  lifeTime = GetCooldown();
}

void PetLongShownCls::OnOwnerStatsChanged() {
  PetWeaponCls::OnOwnerStatsChanged();
  lifeTime = GetCooldown();
}

void PetLongShownCls::HideLater() {
  // Waits on the real clock, while Step counts game frame time, so game speed does not change this
  // pause.
  BattleScheduler::After(*this, BattleClock::Real, hideVisualDelayTime, [this] { Hide(); });
}

// ---- Single shots -------------------------------------------------------------------------

void PetSingleShotCls::Appear() {
  PetWeaponCls::Appear();
  // The damage is taken once per appearance; a change of the hero's ATK after this counts from the
  // next one.
  SetDamageFromOwner();
  shotDone = false;
}

void PetSingleShotCls::Step(float dt) {
  PetWeaponCls::Step(dt);
  VukhiCls* weapon = Weapon();
  if (!weapon || shotDone || !PastDelay()) return;
  // Set whatever Fire achieves, so a shot is never retried within the same appearance.
  shotDone = true;
  weapon->Fire(Position(), nullptr);
  PublishActed(Position());
}

void PetCavoi::Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> petConfig, int petLevel) {
  PetLongShownCls::Setup(owner, name, std::move(petConfig), petLevel);
  slowConfig.Type = EffectType::Slow;
  // WholeStat drops the fraction: a configured 2500 is 2.5 and becomes 2 seconds here.
  slowConfig.Duration = static_cast<float>(WholeStat(StatKind::DURATION));
  slowConfig.Param1 = static_cast<float>(WholeStat(StatKind::SLOW));
  // A copy for the lambda, which is kept in the dealer's template and runs at its builds; it must
  // not reach back into this pet.
  const EffectConfig slow = slowConfig;
  TuneDealer([slow](engine::GameObject& dealer) {
    if (auto* whale = dealer.GetComponent<SatThuongCaVoiCls>()) whale->slowConfig = slow;
  });
}

void PetCavoi::Appear() {
  PetLongShownCls::Appear();
  SetDamageFromOwner();
  shots = 0;
}

void PetCavoi::Step(float dt) {
  PetLongShownCls::Step(dt);
  VukhiCls* weapon = Weapon();
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!weapon || !manager || shots > 0 || !PastDelay()) return;
  // The range is measured from the weapon, which may sit away from the pet's own position.
  DonViChienDau* target = manager->FindNearestEnemy(WeaponPosition(*weapon), weapon->GetRange());
  if (!target) return;  // again next frame
  const glm::vec2 at = target->GetAimPoint();
  weapon->AimAt(at);
  weapon->Fire(at, target);
  ++shots;
  // The effect is decoration: without a pool or a template the shot still counts and the pet still
  // hides.
  if (BattlePool* pool = QuanlyManchoi::GetPool(); pool && SkillEff)
    if (engine::GameObject* effect = pool->SpawnAutoUnSpawn(SkillEff.get(), 1.f, false, nullptr)) {
      effect->transform().SetPosition(transform().position());
      effect->transform().localScale = glm::vec3(1.f);
    }
  PublishActed(at);
  HideLater();
}

// ---- Volleys --------------------------------------------------------------------------------

void PetVolleyCls::Appear() {
  PetLongShownCls::Appear();
  shots = 0;
}

void PetVolleyCls::Step(float dt) {
  PetLongShownCls::Step(dt);
  // Checks the weapon for every kind, which is why Shoot uses Weapon() without a null test.
  if (!isShown || shots >= maxShots || shownTime <= atkStartDelayTime || !Weapon()) return;
  if (!Shoot()) return;
  // Only successful shots count. With maxShots 2 the second one makes shots 2 and plans the
  // hiding; later frames return above, so it is planned once.
  if (++shots >= maxShots) HideLater();
}

void PetNhim::Appear() {
  PetVolleyCls::Appear();
  SetDamageFromOwner();
  if (VukhiCls* weapon = Weapon()) weapon->ResetCooldown();
}

bool PetNhim::Shoot() {
  VukhiCls* weapon = Weapon();
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  // The weapon's own readiness spaces the shots of the volley; Step itself has no timer between
  // them.
  if (!manager || !weapon->IsReady()) return false;
  DonViChienDau* target = manager->FindRandomEnemy(WeaponPosition(*weapon), weapon->GetRange());
  if (!target) return false;
  const glm::vec2 at = target->GetAimPoint();
  weapon->AimAt(at);
  weapon->Fire(at, target);
  if (engine::GameObject* visual = visualObj.get()) {
    // Ends a punch still running and restores the scale first, or a shot within 0.2 s of the last
    // would punch from a distorted size.
    engine::Tween::KillTarget(*visual);
    visual->transform().localScale = glm::vec3(1.f);
    engine::Tween::PunchScale(visual->transform(), kPunch, kPunchSeconds, 1, 1.f);
  }
  PublishActed(at);
  return true;
}

void PetVoi::Appear() {
  PetVolleyCls::Appear();
  SetDamageFromOwner();
  if (VukhiCls* weapon = Weapon()) weapon->ResetCooldown();
  FaceRandomly();
}

bool PetVoi::Shoot() {
  VukhiCls* weapon = Weapon();
  if (!weapon->IsReady()) return false;
  // No monster is looked for, so the volley goes on at the weapon's pace even on an empty field.
  const glm::vec2 at = RandomPointAround(true, Position(), minRange, maxRange);
  weapon->Fire(at, nullptr);
  FireTrigger(attackTrigger);
  PublishActed(at);
  return true;
}

void PetKhi::Setup(DonViChienDau* owner, const std::string& name, Ref<PetConfig> petConfig, int petLevel) {
  PetVolleyCls::Setup(owner, name, std::move(petConfig), petLevel);
  const float heal = static_cast<float>(WholeStat(StatKind::HP));
  // The pick-up is for the hero to walk into: it lies on the layer the
  // hero's hit box touches.
  TuneDealer([heal](engine::GameObject& dealer) {
    dealer.layer = LayersMan::Enemy();
    if (auto* pickUp = dealer.GetComponent<ChuoiCls>()) pickUp->healPercent = heal;
  });
}

void PetKhi::Appear() {
  PetVolleyCls::Appear();
  animationStarted = false;
  FaceRandomly();
}

bool PetKhi::Shoot() {
  // The first call only starts the throwing animation, once for the whole volley. With
  // atkStartDelayTime 0 and atkAnimDelay 0.3, calls return false until shownTime passes 0.3; then
  // each throw waits only for the weapon.
  if (!animationStarted) {
    animationStarted = true;
    FireTrigger(attackTrigger);
  }
  VukhiCls* weapon = Weapon();
  if (shownTime <= atkStartDelayTime + atkAnimDelay || !weapon->IsReady()) return false;
  const glm::vec2 at = RandomPointAround(true, Position(), minRange, maxRange);
  weapon->Fire(at, nullptr);
  PublishActed(at);
  return true;
}
