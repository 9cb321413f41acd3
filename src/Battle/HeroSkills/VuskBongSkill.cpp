/*
 * Answers an evade with a chain of strikes on the enemies around the attacker. OnEvade starts a
 * ProcessAtk coroutine, which picks its targets and fixes its damage at once, then hits them one
 * by one with a pause before each. Running chains hold tokens of the shared cancellation source,
 * so the hero's death stops them, and the next evade makes a new source.
 */
#include "Battle/HeroSkills/VuskBongSkill.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Battle/BattlePool.h"
#include "Battle/DonViChienDau.h"
#include "Battle/HeroSkills/TuyetKyNhanVat.h"
#include "Battle/LayersMan.h"
#include "Battle/QuanlyManchoi.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Physics2D.h"

void VuskBongSkill::Init() {
  Setup(TuyetKyKind::BiDong, kHeroName);
  if (!SkillEff) SkillEff = engine::Templates::Get(kStrikeEffectPath);
  AddStatsAtStart({{4, StatKind::EVASION}});
  strikeCancel = std::make_unique<engine::CancellationSource>();
}

void VuskBongSkill::OnOwnerDied() {
  if (strikeCancel) strikeCancel->Cancel();
  strikeCancel.reset();
}

void VuskBongSkill::OnEvade(DonViChienDau* attacker) {
  TuyetKyNhanVat* host = holder();
  if (!host || !host->isActiveAndEnabled()) return;
  if (!strikeCancel) strikeCancel = std::make_unique<engine::CancellationSource>();
  Publish(TuyetKyAct::Reacted);
  host->StartCoroutine(ProcessAtk(engine::WeakRef<DonViChienDau>(attacker), Thousandths(1), Whole(0),
                                  static_cast<double>(Value(2)), strikeCancel->token()));
}

engine::Routine VuskBongSkill::ProcessAtk(engine::WeakRef<DonViChienDau> attacker, float radius, int64_t limit,
                                          double delayMs, engine::CancellationToken token) {
  DonViChienDau* owner = Owner.get();
  if (!owner || !owner->IsAlive()) co_return;
  const DonViChienDau* from = attacker.get();
  const glm::vec2 centre = from ? from->Position() : owner->Position();
  std::array<engine::Collider2D*, kMaxColliders> found{};
  const int n = engine::Physics2D::OverlapCircle(centre, radius, LayersMan::EnemyHitLayerMask(), found);
  // A v[3] of 50000 means half the attack: 50000 * 300 / 100000 = 150, fractions dropped. The
  // 128-bit product keeps large values from overflowing, and the result holds for the whole chain
  // even if ATK changes meanwhile.
  const auto damage = static_cast<int64_t>(static_cast<__int128>(Value(3)) * owner->CurrentStats().ATK / 100000);
  // The units on the colliders or their parents, each once, alive when found.
  std::vector<DonViChienDau*> seen;
  // Weak references, as units can vanish during the waits; the raw pointers in seen are used only
  // before the first one.
  std::vector<engine::WeakRef<DonViChienDau>> targets;
  for (int i = 0; i < n; ++i) {
    DonViChienDau* unit = found[static_cast<std::size_t>(i)] ? DonViChienDau::Of(*found[static_cast<std::size_t>(i)])
                                                              : nullptr;
    if (!unit || !unit->IsAlive() || std::find(seen.begin(), seen.end(), unit) != seen.end()) continue;
    seen.push_back(unit);
    targets.emplace_back(unit);
  }
  const double delay = delayMs / 1000.0;
  if (!co_await engine::Delay(delay, engine::Clock::Game, token)) co_return;
  // The limit counts places in the list, so a target that died meanwhile uses one up: with limit 2
  // and the first dead, only the second is hit.
  for (std::size_t i = 0; i < targets.size() && static_cast<int64_t>(i) < limit; ++i) {
    DonViChienDau* unit = targets[i].get();
    if (!unit || !unit->IsAlive()) continue;
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    // Looked up again after each wait, because the owner may have gone since and the old pointer
    // would dangle.
    owner = Owner.get();
    if (!manager || !owner || !owner->IsAlive()) co_return;
    // The effect is optional: without a pool or a template the hit still lands.
    if (BattlePool* pool = QuanlyManchoi::GetPool(); pool && SkillEff) {
      if (engine::GameObject* effect =
              pool->SpawnAutoUnSpawn(SkillEff.get(), kEffectSeconds, false, &unit->gameObject())) {
        effect->transform().SetPosition(unit->transform().position() + glm::vec3(0.f, 1.f, 0.f));
        effect->transform().localScale = glm::vec3(1.f);
      }
    }
    SatThuongDT hit;
    hit.UnitID = unit->UnitID;
    hit.TeamID = unit->TeamID;
    hit.SrcID = owner->UnitID;
    hit.SrcTeam = owner->TeamID;
    hit.ATK = damage;
    // Recorded before the damage, while the unit is known to be alive and its position can be
    // read.
    Publish(TuyetKyAct::Struck, unit->Position());
    manager->ApplyDamage(hit, unit);
    if (!co_await engine::Delay(delay, engine::Clock::Game, token)) co_return;
  }
}
