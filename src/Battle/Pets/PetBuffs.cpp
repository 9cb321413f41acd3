/*
 * Pets that give the hero one timed bonus, or a heal, per appearance. The shared Step waits for
 * the delay and calls the kind's Give once; Give reads its amounts from the pet's configuration at
 * its level, shows an effect and hands the bonus to the hero, who runs it from there.
 */
#include "Battle/Pets/PetBuffs.h"

#include "Battle/BattlePool.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"

void PetBuffCls::Appear() {
  PetCls::Appear();
  given = false;
}

void PetBuffCls::Step(float dt) {
  PetCls::Step(dt);
  // The base Step may hide the pet in this very frame, so isShown is read after it. A pet whose
  // lifeTime is no longer than the delay therefore never gives its buff.
  if (given || !isShown || shownTime <= atkStartDelayTime) return;
  // Set before the owner is looked up: without an owner the chance is spent until the next Appear.
  given = true;
  if (DonViChienDau* hero = GetOwner()) {
    Give(*hero);
    PublishActed(hero->Position());
  }
}

void PetBuffCls::ShowEffectOn(DonViChienDau& hero, glm::vec3 local, float seconds) {
  BattlePool* pool = QuanlyManchoi::GetPool();
  if (!pool || !SkillEff || seconds <= 0) return;
  if (engine::GameObject* effect = pool->SpawnAutoUnSpawn(SkillEff.get(), seconds, false, &hero.gameObject())) {
    // The effect is a child of the hero, so the point is relative to the hero and moves along.
    effect->transform().localPosition = local;
    effect->transform().localScale = glm::vec3(1.f);
  }
}

void PetCao::Give(DonViChienDau& hero) {
  ShowEffectOn(hero, kAbove, kAboveSeconds);
  hero.AddSpeedUp(Stat(StatKind::MOV_SPD), Stat(StatKind::DURATION));
}

void PetCho::Give(DonViChienDau& hero) {
  ShowEffectOn(hero, kAbove, kAboveSeconds);
  hero.AddTimedCrit(static_cast<float>(WholeStat(StatKind::CRIT)), Stat(StatKind::DURATION));
}

void PetChon::Give(DonViChienDau& hero) {
  ShowEffectOn(hero, kAbove, kAboveSeconds);
  hero.AddTimedEvasion(static_cast<float>(WholeStat(StatKind::EVASION)), Stat(StatKind::DURATION));
}

void PetGautruc::Give(DonViChienDau& hero) {
  ShowEffectOn(hero, kAbove, kAboveSeconds);
  hero.AddRegenEffect(static_cast<float>(WholeStat(StatKind::REGEN)), Stat(StatKind::DURATION),
                      static_cast<float>(WholeStat(StatKind::INTERVAL)));
}

void PetHo::Give(DonViChienDau& hero) {
  FireTrigger(attackTrigger);
  const float duration = Stat(StatKind::DURATION);
  ShowEffectOn(hero, glm::vec3(0.f), duration);
  hero.AddTimedAtk(Stat(StatKind::ATK), duration);
}

void PetRua::Give(DonViChienDau& hero) {
  const float duration = Stat(StatKind::DURATION);
  ShowEffectOn(hero, glm::vec3(0.f), duration);
  hero.AddTimedBlock(Stat(StatKind::BLOCK_DMG), duration);
}

void PetSutu::Give(DonViChienDau& hero) {
  FireTrigger(attackTrigger);
  const float duration = Stat(StatKind::DURATION);
  ShowEffectOn(hero, kHigher, duration);
  hero.AddTimedCrit(Stat(StatKind::CRIT), duration);
  hero.AddTimedCritDmg(Stat(StatKind::CRIT_DMG), duration);
}

void PetCuu::Give(DonViChienDau& hero) {
  // Spawned without a parent: the effect stays where the hero stood when healed.
  if (BattlePool* pool = QuanlyManchoi::GetPool(); pool && SkillEff)
    if (engine::GameObject* effect = pool->SpawnAutoUnSpawn(SkillEff.get(), 1.f, false, nullptr)) {
      effect->transform().SetPosition(hero.transform().position());
      effect->transform().localScale = glm::vec3(1.f);
    }
  // Outside the condition, so the heal comes even when there is no pool or effect.
  hero.HealPercent(static_cast<float>(WholeStat(StatKind::HP)));
}
