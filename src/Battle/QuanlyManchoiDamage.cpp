// The battle manager's hits, deaths and the revive blast.

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "Battle/BattleMath.h"
#include "Battle/BattleScheduler.h"
#include "Battle/BattleSeams.h"
#include "Battle/DonViChienDau.h"
#include "Battle/DonViQuai.h"
#include "Battle/LayersMan.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Battle/UnitDropMovement.h"
#include "Engine/Log.h"
#include "Engine/Physics2D/Physics2D.h"
#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

// Colliders the revive blast takes at most (the nearest when more are in it).
constexpr std::size_t kBlastCapacity = 128;

// Falls back to default-constructed rules while ConfigManager::Game is unset, so callers need no
// null check. The config is looked up at each call, so a replaced one counts from the next call
// on.
const GameConfig& Rules() {
  static const GameConfig defaults;
  return ConfigManager::Game ? *ConfigManager::Game : defaults;
}

HeroSkillHolder* SkillsOf(DonViChienDau* unit) {
  return unit ? unit->gameObject().GetComponent<HeroSkillHolder>() : nullptr;
}

// The product is formed in 128 bits, so a large value cannot overflow before the division. The
// division drops the fraction: 55 at 150 percent is 8250 / 100 = 82.
int64_t Percent(int64_t value, int64_t percent) {
  return checked::Saturate(static_cast<__int128>(value) * percent / 100);
}

}  // namespace

void QuanlyManchoi::CountDamage(int64_t dealt) {
  // Every hit counts: the slot is found once (the map's entries stay put).
  if (!scoreSlot_) scoreSlot_ = &counters_[std::string(consts::WorldBossScoreKey)];
  *scoreSlot_ = checked::Add(*scoreSlot_, dealt);
}

// A hit with TeamID zero or below goes to the hero, whatever target was passed; other hits go to
// target, or to the unit found by the hit's ids when target is null. On both paths a TakeDamage
// result of zero or less ends the call, so no number, death or score follows.
void QuanlyManchoi::ApplyDamage(const SatThuongDT& hit, DonViChienDau* target) {
  if (!target) target = GetUnit(hit.UnitID, hit.TeamID);
  if (hit.TeamID <= 0) {
    DonViChienDau* hero = hero_.get();
    if (!hero || hero->CurrentHP <= 0 || batTu) return;
    // The raises build on one another in this order. An ATK of 100 with IncBossATK 20 becomes 120,
    // a tenfold monster makes it 1200, and a unit time scale of 1.5 after the day's end makes it
    // 1800.
    int64_t atk = hit.ATK;
    if (hit.FromBoss) atk = checked::Add(atk, Percent(atk, Rules().IncBossATK));
    if (DonViChienDau* source = GetUnit(hit.SrcID, hit.SrcTeam)) {
      const DonViQuai* monster = source->gameObject().GetComponent<DonViQuai>();
      if (monster && monster->unitName == battle::kTenfoldMonster) atk = checked::Saturate(static_cast<__int128>(atk) * 10);
    }
    // With the day's time used up, the attack grows with the units' time scale. The scale is first
    // rounded to a whole percent, so the rest stays integer arithmetic: 1.25 gives k = 125, and
    // 200 becomes 250.
    if (GetDayTimeLeft() <= 0) {
      const auto k = static_cast<int64_t>(battle::RoundHalfEven(static_cast<double>(unitTimeScale_) * 100.0));
      atk = Percent(atk, k);
    }
    SatThuongDT scaled = hit;
    scaled.ATK = atk;
    const int64_t dealt = hero->TakeDamage(scaled);
    if (dealt <= 0) return;
    // The tutorial battle (chapter 0) gives no pause between hits.
    if (battle_ && battle_->ChapID > 0) hero->InvulnerableTime = Rules().ThoiGianBatTu;
    const glm::vec2 p = hero->Position();
    events_.Publish(BattleEventKind::DamageNumber, hero->UnitID, hero->TeamID, dealt, 2, p.x, p.y + 2.5f);
    // Checked after the number is published, so the damage event goes out ahead of whatever the
    // death sets off.
    if (!hero->IsAlive()) OnUnitDied(hero);
    return;
  }
  // A dead unit stays in the scene for a while after its death. Without the HP test, a further hit
  // in that time could report the same death again.
  if (!target || target->CurrentHP <= 0) return;
  const int64_t dealt = target->TakeDamage(hit);
  if (dealt <= 0) return;
  float kb = hit.KnockBack;
  const float res = target->CurrentStats().KNOCK_BACK_RES;
  // Resistance is subtracted, not multiplied: a knock back of 3 against a resistance of 1 leaves
  // 2, and a resistance of 3 or more leaves no push.
  if (res > 0 && hit.Type >= 0 && hit.SrcTeam >= 0) kb -= res;
  if (kb > 0) {
    glm::vec2 d = target->Position() - hit.SrcPos;
    const float length = glm::length(d);
    // A target standing on the source has no direction to be pushed in. The zero vector avoids a
    // division by zero, which would put NaN into its movement.
    d = length <= 1e-5f ? glm::vec2(0.f) : d / length;
    target->Knockback(kb * d);
  }
  // The death is handled before the damage number, so for a killing hit the Killed event precedes
  // DamageNumber. The target can still be read below because DestroyEnemy removes the object only
  // after a delay.
  if (target->CurrentHP <= 0) {
    if (UnitMover* mover = target->Mover()) mover->ClearPath();
    OnUnitDied(target);
  }
  if (!hit.NotHUD) {
    const glm::vec2 p = target->Position();
    events_.Publish(BattleEventKind::DamageNumber, target->UnitID, target->TeamID, dealt, hit.CRIT ? 1 : 0, p.x,
                    p.y + 2.5f);
  }
  CountDamage(dealt);
}

// Follows up damage that an effect has dealt; no HP is taken here. The hero's effect damage does
// not score, but its death still reaches OnUnitDied.
void QuanlyManchoi::OnEffectHit(DonViChienDau& unit, int64_t dealt) {
  if (dealt <= 0) return;
  if (unit.TeamID >= battle::kEnemyTeam) CountDamage(dealt);
  if (unit.IsAlive()) return;
  if (unit.TeamID >= battle::kEnemyTeam)
    if (UnitMover* mover = unit.Mover()) mover->ClearPath();
  OnUnitDied(&unit);
}

void QuanlyManchoi::OnUnitDied(DonViChienDau* unit) {
  if (!unit) return;
  if (unit == hero_.get()) OnHeroDown();
  // Kills count for exactly kEnemyTeam, while the score also takes higher teams. Once
  // DestroyRoutine has unregistered a unit, a further report of its death is no kill.
  if (!units_.empty() && unit->TeamID == battle::kEnemyTeam && IsRegistered(unit)) OnEnemyKilled(*unit);
}

// Each fall slows time and tells the skills, but the battle ends only when no lives are left and
// the state is not yet past NightTimeOver.
void QuanlyManchoi::OnHeroDown() {
  SetTimeScale(battle::kSlowMotionTimeScale);
  DonViChienDau* hero = hero_.get();
  if (HeroSkillHolder* skills = SkillsOf(hero)) skills->OnOwnerDied();
  if (hero && hero->Lives <= 0 && state_ <= BattleState::NightTimeOver) {
    SetState(BattleState::Ended);
    if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) player->OnHeroDied();
  }
}

void QuanlyManchoi::OnEnemyKilled(DonViChienDau& unit) {
  int64_t& kills = counters_[std::string(consts::KillCountKey)];
  kills += 1;
  events_.Publish(BattleEventKind::Killed, unit.UnitID, unit.TeamID, kills);
  DonViChienDau* hero = hero_.get();
  if (hero && hero->IsAlive())
    if (HeroSkillHolder* skills = SkillsOf(hero)) skills->OnEnemyKilled(unit);
  QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  if (player) player->OnUnitKilled(unit);
  if (unit.IsChestCarrier() && player) player->SpawnEliteChestAtUnit(unit);
  if (unit.m_ExpDropCount > 0 && !unit.IsChestCarrier() && player) {
    const glm::vec3 at = unit.transform().position();
    for (int i = 0; i < unit.m_ExpDropCount; ++i) {
      auto drop = std::make_shared<UnitExpDrop>();
      drop->EXP = unit.m_ExpDropType == ExpDropType::Big ? battle::kBigDropExp : battle::kNormalDropExp;
      // RegisterDrop creates the visual and gives the serial, so it has to run before the loop
      // over Visuals and before the serial is published.
      player->RegisterDrop(drop, unit.m_ExpDropType);
      for (const auto& ref : drop->Visuals) {
        engine::GameObject* visual = ref.get();
        if (!visual) continue;
        visual->transform().SetPosition(at);
        visual->SetActive(true);
        auto* movement = visual->GetComponent<UnitDropMovement>();
        if (!movement) movement = visual->AddComponent<UnitDropMovement>();
        // A single drop lands where the unit died; several get a radius of 1 so that they spread
        // out.
        movement->RandomRadius = unit.m_ExpDropCount == 1 ? 0.f : 1.f;
        movement->SetFollowTarget(nullptr);
        movement->FlyToTarget(QuanlyNguoichoi::kScatterSeconds, at);
        // Read after FlyToTarget, because the event carries the landing point and not the place of
        // death.
        const glm::vec3 lands = movement->CurrentTarget();
        events_.Publish(BattleEventKind::DropSpawned, unit.UnitID, unit.TeamID, drop->EXP, drop->serial, lands.x,
                        lands.y);
      }
    }
  }
  if (unit.IsBoss()) ++bossesKilled_;
  DestroyEnemy(unit, 2000);
  if (units_.empty() || NoEnemyAlive()) {
    CheckVictory();
  } else if (unit.IsBoss()) {
    CheckBossesDead();
  }
}

void QuanlyManchoi::DestroyEnemy(DonViChienDau& unit, int delayMs) {
  StartCoroutine(DestroyRoutine(engine::WeakRef<DonViChienDau>(&unit), delayMs));
}

// With delayMs 2000 the unit loses its HP and registration first, is hidden after 2 seconds of
// real time and destroyed after 3 seconds of game time. The clocks can drift apart, so both later
// steps look the object up again through a weak reference.
engine::Routine QuanlyManchoi::DestroyRoutine(engine::WeakRef<DonViChienDau> ref, int delayMs) {
  DonViChienDau* unit = ref.get();
  if (!unit) co_return;
  unit->CurrentHP = 0;
  if (DonViQuai* monster = unit->gameObject().GetComponent<DonViQuai>()) monster->SetEnabled(false);
  UnregisterUnit(unit);
  engine::WeakRef<engine::GameObject> object(&unit->gameObject());
  BattleScheduler::After(*this, BattleClock::Game, delayMs / 1000.0 + 1.0, [object] {
    if (engine::GameObject* o = object.get()) engine::GameObject::Destroy(o);
  });
  co_await BattleScheduler::Wait(BattleClock::Real, delayMs / 1000.0);
  if (DonViChienDau* later = ref.get()) {
    later->HideVisual();
    later->gameObject().SetActive(false);
  }
}

// ---- Revive blast -------------------------------------------------------------------------

engine::RoutineHandle QuanlyManchoi::ExplodeRevive(glm::vec2 origin) {
  return StartCoroutine(BlastRoutine(origin));
}

engine::Routine QuanlyManchoi::BlastRoutine(glm::vec2 origin) {
  DonViChienDau* hero = hero_.get();
  if (HeroSkillHolder* skills = SkillsOf(hero)) skills->OnRevive();
  std::optional<BuffStat> row;
  // A missing row is logged and leaves the optional empty. The blast and the longer day are then
  // skipped, but the time scale at the end is still restored.
  try {
    row = ConfigManager::GetBuff(BuffType::REVIVE);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("QuanlyManchoi: no revive blast: ") + e.what());
  }
  if (row) {
    const int left = GetDayTimeLeft();
    const int extra = row->Param(0);
    // After the day's end a new day begins that lasts extra beyond the elapsed time: 92.4 elapsed
    // and 30 extra give a length of 122. With time left, the running day just grows by extra.
    if (left <= 0) {
      BeginDay();
      dayLength_ = static_cast<int>(battle::RoundHalfEven(dayElapsed_ + extra));
    } else {
      dayLength_ += extra;
    }
    // The monsters' hit boxes in the blast when it goes off; a full buffer
    // keeps the nearest.
    std::array<engine::Collider2D*, kBlastCapacity> found{};
    std::size_t n = static_cast<std::size_t>(engine::Physics2D::OverlapCircle(
        origin, Rules().BanKinhNoHoiSinh, LayersMan::EnemyHitLayerMask(), found));
    events_.Publish(BattleEventKind::ReviveBlast, 0, 0, static_cast<int64_t>(n), 0, origin.x, origin.y);
    // Fixed once for the whole blast, before the first wait, so the hero pointer is not used in
    // later frames. An ATK of 200 at 300 percent gives 600.
    const int64_t damage = hero ? Percent(hero->CurrentStats().ATK, row->Param(1)) : 0;
    // The hits spread over several frames, in which colliders can vanish, so weak references
    // replace the raw pointers. The centres are copied too, which keeps the order as it was when
    // the blast went off.
    std::array<engine::WeakRef<engine::Collider2D>, kBlastCapacity> targets;
    std::array<glm::vec2, kBlastCapacity> at{};
    for (std::size_t i = 0; i < n; ++i) {
      targets[i] = found[i];
      at[i] = found[i]->bounds().center();
    }
    std::vector<int> hit;  // ids: a monster with several colliders is hit once
    while (n > 0) {
      std::size_t pick = 0;
      float best = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 d = at[i] - origin;
        const float dist = d.x * d.x + d.y * d.y;
        if (i == 0 || dist < best) {
          best = dist;
          pick = i;
        }
      }
      engine::Collider2D* collider = targets[pick].get();
      DonViChienDau* unit = collider ? DonViChienDau::Of(*collider) : nullptr;
      // The last entry fills the gap: with n = 5 and pick = 1, entry 4 moves to place 1 and n
      // becomes 4. This comes before the continue below, as a skipped collider would otherwise be
      // picked forever.
      targets[pick] = targets[n - 1];
      at[pick] = at[n - 1];
      --n;
      if (!unit || std::find(hit.begin(), hit.end(), unit->UnitID) != hit.end()) continue;
      SatThuongDT blast;
      blast.UnitID = unit->UnitID;
      blast.TeamID = unit->TeamID;
      blast.SrcID = 0;
      // The -1 here and in Type makes ApplyDamage ignore knock back resistance. NotHUD holds back
      // the number, yet the damage still scores.
      blast.SrcTeam = -1;
      blast.SrcPos = origin;
      blast.ATK = damage;
      blast.CRIT = true;
      blast.Type = -1;
      blast.KnockBack = 4;
      blast.NotHUD = true;
      ApplyDamage(blast, unit);
      hit.push_back(unit->UnitID);
      co_await engine::NextFrame{};
    }
  }
  // The fall's slow motion ends (a popup's pause stays).
  SetTimeScale(resumeTimeScale_);
}
