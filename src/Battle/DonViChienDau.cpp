/*
 * Keeps one battle unit's health, stats, power-ups and movement impulses. Stats are rebuilt from
 * BaseStats_ plus the collected StatMods_, and modifiers that the rebuild hands back stay in
 * BonusMods_, where evasion, blocks, damage bonuses and regeneration read them. TakeDamage runs a
 * hit through evasion, shield, defence, bonus and blocks before lowering CurrentHP, then leads to
 * a final death or a delayed revival. Power-ups change stats directly or through effects on
 * HieuUngNhanVat. Changes go out both as local events and as entries in the manager's event queue,
 * which needs a registered unit for a meaningful UnitID. Update advances the invulnerable time,
 * regeneration and knockback on game time.
 */
#include "Battle/DonViChienDau.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleMath.h"
#include "Battle/BattleRandom.h"
#include "Battle/BattleScheduler.h"
#include "Battle/BattleSeams.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Engine/Log.h"
#include "Engine/Time.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UnitStatSystem/UnitStatUtils.h"

namespace {

// Falls back to a default-built config while none is loaded, so callers need no null test.
const GameConfig& Rules() {
  static const GameConfig defaults;
  return ConfigManager::Game ? *ConfigManager::Game : defaults;
}

// The power-up row of a kind, or none (logged) when the rules have none.
std::optional<BuffStat> BuffRow(BuffType type) {
  // GetBuff reports a missing row by throwing; turning that into an empty result keeps a data
  // error from breaking off a hit or a revival halfway.
  try {
    return ConfigManager::GetBuff(type);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("DonViChienDau: ") + e.what());
    return std::nullopt;
  }
}

// Gives 0 for a missing row, which callers cannot tell from a parameter that really is 0.
int32_t BuffParam(BuffType type, std::size_t i) {
  const std::optional<BuffStat> row = BuffRow(type);
  return row ? row->Param(i) : 0;
}

// Waits frame by frame for a manager whose battle has started, then registers the unit. UnitID is
// tested again at that moment because something else may have registered the unit during the wait.
engine::Routine RegisterWhenStarted(DonViChienDau* unit) {
  for (;;) {
    QuanlyManchoi* manager = QuanlyManchoi::instance();
    if (manager && manager->State() > BattleState::None) {
      if (unit->UnitID <= 0) manager->RegisterUnit(*unit);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace

// ---- Queries ------------------------------------------------------------------------

float DonViChienDau::GetHPFraction() const {
  const int64_t max = MaxHP();
  if (max <= 0) return 0.f;
  // Cut down to whole percents, so 999 of 1000 gives 0.99 and 9 of 1000 gives 0 although the unit
  // still has health. The 128-bit product keeps large HP values from overflowing.
  const int64_t percent = static_cast<int64_t>(static_cast<__int128>(CurrentHP) * 100 / max);
  return static_cast<float>(percent) / 100.f;
}

glm::vec2 DonViChienDau::Position() const {
  const glm::vec3 p = const_cast<DonViChienDau*>(this)->transform().position();
  return {p.x, p.y};
}

glm::vec2 DonViChienDau::GetAimPoint() const {
  // The hit box centre can differ from the unit's own position, which serves as fallback when
  // there is no box.
  const engine::Collider2D* box = HitBox.get();
  return box ? box->bounds().center() : Position();
}

DonViChienDau* DonViChienDau::Of(const engine::Collider2D& collider) {
  // The class has no subclass: its exact type is the test, cheaper than a cast.
  for (engine::GameObject* o = &collider.gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (!c->isDestroyed() && typeid(*c) == typeid(DonViChienDau)) return static_cast<DonViChienDau*>(c.get());
  return nullptr;
}

void DonViChienDau::PrefetchForHit() const {
  // Steps through the object by 64 bytes, a common cache line size, up to the OnEvade member. This
  // depends on declaration order: a field read during a hit gains from it only if declared before
  // OnEvade.
  const char* from = reinterpret_cast<const char*>(this);
  const char* to = reinterpret_cast<const char*>(&OnEvade);
  for (const char* p = from; p < to; p += 64) __builtin_prefetch(p);
  __builtin_prefetch(to - 1);  // the last line, which the steps may pass over
  __builtin_prefetch(&gameObject());
}

// These are the events that a landed hit raises in TakeDamage.
void DonViChienDau::PrefetchListeners() const {
  OnDamaged.Prefetch();
  OnHPChanged.Prefetch();
}

int DonViChienDau::CountBuff(BuffType type) const {
  int n = 0;
  for (int i = 0; i < BuffCount_; ++i) n += Buffs_[i].Buff == type ? 1 : 0;
  return n;
}

// Counts every modifier kind for the stat, unlike SumBuff below, which takes BUFF entries alone.
int64_t DonViChienDau::SumModifiers(StatKind stat) const {
  int64_t sum = 0;
  for (const StatMod& m : BonusMods_)
    if (m.Stat == stat) sum += m.Val;
  return sum;
}

namespace {
int64_t SumBuff(const std::vector<StatMod>& mods, StatKind stat) {
  int64_t sum = 0;
  for (const StatMod& m : mods)
    if (m.Stat == stat && m.Mod == ModKind::BUFF) sum += m.Val;
  return sum;
}
}  // namespace

int64_t DonViChienDau::GetEvasion() const { return SumBuff(BonusMods_, StatKind::EVASION); }
int64_t DonViChienDau::GetAtkSpeedBonus() const { return SumBuff(BonusMods_, StatKind::ATK_SPD); }
int64_t DonViChienDau::GetRangeBonus() const { return SumBuff(BonusMods_, StatKind::ATK_RANG); }

HieuUngNhanVat& DonViChienDau::GetEffects() {
  // Created on first need. Code that only reads or removes effects tests effects_ directly
  // instead, so that asking does not add a component.
  if (!effects_) {
    effects_ = gameObject().GetComponent<HieuUngNhanVat>();
    if (!effects_) effects_ = gameObject().AddComponent<HieuUngNhanVat>();
  }
  return *effects_;
}

UnitMover* DonViChienDau::Mover() const {
  // The cached pointer is looked up again when empty or destroyed, so a mover added after Awake is
  // still found.
  if (!mover_ || mover_->isDestroyed()) mover_ = gameObject().GetComponent<UnitMover>();
  return mover_;
}

void DonViChienDau::Publish(BattleEventKind kind, int64_t a, int64_t b, float x, float y) const {
  if (QuanlyManchoi* manager = QuanlyManchoi::instance())
    manager->Events().Publish(kind, UnitID, TeamID, a, b, x, y);
}

// ---- Stats --------------------------------------------------------------------------

void DonViChienDau::SetBaseStats(const UnitStat& base, std::span<const StatMod> mods) {
  // Cleared before ApplyMods fills it, so mods must not be a view of StatMods_.
  StatMods_.clear();
  const UnitStat stats = UnitStatUtils::ApplyMods(base, mods, &StatMods_);
  // The base takes the stats with mods already applied, while StatMods_ keeps just those handed
  // back. Recompute starts from both, so an applied modifier is not counted twice. CurrentHP is
  // left alone and no event is raised.
  BaseStats_ = stats;
  CurrentStats_ = stats;
  BonusMods_ = StatMods_;
  BuffCount_ = 0;
}

void DonViChienDau::RecomputeStats(std::span<const StatMod> mods) {
  // Copied first because the span may view StatMods_ itself.
  std::vector<StatMod> copy(mods.begin(), mods.end());
  StatMods_ = std::move(copy);
  Recompute();
}

// Starts from the base each time rather than adjusting the current stats, so repeated calls do not
// pile up rounding or bonuses. The event comes last, when listeners can read both the new stats
// and the new BonusMods_.
void DonViChienDau::Recompute() {
  std::vector<StatMod> merged;
  UnitStatUtils::MergeMods(StatMods_, merged);
  std::vector<StatMod> leftover;
  CurrentStats_ = UnitStatUtils::ApplyMods(BaseStats_, merged, &leftover);
  BonusMods_ = std::move(leftover);
  OnStatsChanged.Raise();
}

void DonViChienDau::AppendBuffMod(StatKind stat, int64_t val) {
  if (val == 0) return;
  StatMods_.push_back(StatMod{stat, ModKind::BUFF, val});
  if (stat != StatKind::HP) {
    Recompute();
    return;
  }
  // A higher maximum heals by the same amount: going from 1000 to 1200 takes a unit at 400 to 600.
  // A lower one only trims the excess: from 1200 to 1000, a unit at 1100 drops to 1000 and one at
  // 900 keeps its health.
  const int64_t before = MaxHP();
  Recompute();
  const int64_t rise = MaxHP() - before;
  if (rise > 0) {
    Heal(rise);
  } else if (CurrentHP > MaxHP()) {
    CurrentHP = MaxHP();
    OnHPChanged.Raise();
  }
}

// Returns the amount appended, or 0 when nothing was, so a caller can later append the negative to
// take a timed bonus back.
int64_t DonViChienDau::AddStatValue(StatKind stat, int64_t val) {
  if (!IsAlive() || val == 0) return 0;
  AppendBuffMod(stat, val);
  return val;
}

int64_t DonViChienDau::AddStat(float value, StatKind stat) {
  if (!IsAlive()) return 0;
  if (stat == StatKind::HP) return AddHPPercent(value);
  return AddStatValue(stat, battle::ModifierValue(value));
}

int64_t DonViChienDau::AddHPPercent(float value) {
  // A fall of the maximum is appended too (a timed HP bonus running out).
  return AddStatValue(StatKind::HP, battle::ModifierValue(value));
}

void DonViChienDau::AddRegen(int64_t value) {
  if (!IsAlive()) return;
  // Uses ADD, not BUFF, because RegenStep sums ADD entries only. The value is in thousandths of a
  // point per second.
  StatMods_.push_back(StatMod{StatKind::REGEN, ModKind::ADD, value});
  Recompute();
}

void DonViChienDau::AddRegenPercent(float percent) {
  // With 2000 maximum HP, 1.5 percent is 30 points per second, stored as 30000. The maximum is
  // read now, so later changes to it do not alter the regeneration.
  AddRegen(static_cast<int64_t>(battle::RoundHalfEven(static_cast<double>(MaxHP()) * percent / 100.0 * 1000.0)));
}

// Refreshes CurrentStats_ alone. BonusMods_ keeps its old content until the next Recompute, so the
// sums read from it do not see this modifier yet.
void DonViChienDau::AddModifierNoEvent(const StatMod& mod) {
  StatMods_.push_back(mod);
  CurrentStats_ = UnitStatUtils::ApplyMods(BaseStats_, StatMods_);
}

// ---- HP ---------------------------------------------------------------------------------

int64_t DonViChienDau::TakeDamage(const SatThuongDT& hit) {
  // The checks run from cheapest outcome to full damage, and each early return of 0 means no HP
  // was lost and OnDamaged was not raised.
  if (InvulnerableTime > 0 || !IsAlive()) return 0;
  QuanlyManchoi* manager = QuanlyManchoi::instance();

  // Evasion. A negative cap leaves it uncapped.
  if (const int64_t e = GetEvasion(); e >= 1) {
    // Chances count in 1/100000: with 40000 evasion and a cap of 25000, about one hit in four is
    // evaded. The roll has its own random stream, so it does not disturb the sequence of other
    // rolls.
    const int64_t cap = ConfigManager::GetStatCap(StatKind::EVASION);
    const int64_t chance = cap >= 0 && cap < e ? cap : e;
    const int64_t r = manager ? manager->Random().Stream(BattleRandom::kEvasion).Range(0, 100000) : 0;
    if (chance > r) {
      // An evaded hit also opens a short invulnerable window, during which further hits stop at
      // the first test.
      InvulnerableTime = Rules().ThoiGianBatTu;
      // The attacker may be gone by now, so OnEvade listeners must accept null.
      DonViChienDau* attacker = manager ? manager->GetUnit(hit.SrcID, hit.SrcTeam) : nullptr;
      Publish(BattleEventKind::Evaded, 0, hit.NotHUD ? 0 : 1);
      OnEvade.Raise(attacker);
      return 0;
    }
  }

  // The hero's shield.
  if (IsHero() && effects_ && effects_->HasEffect(EffectType::Linken)) {
    InvulnerableTime = Rules().ThoiGianBatTu;
    // One hit uses up all shield effects. Only a unit holding the LINKEN power-up then starts the
    // recharge effect, with its length taken from the row.
    effects_->RemoveAllOfType(EffectType::Linken);
    Publish(BattleEventKind::ShieldBlocked);
    if (CountBuff(BuffType::LINKEN) > 0) {
      EffectConfig recharge{EffectType::LinkenCD, static_cast<float>(BuffParam(BuffType::LINKEN, 0))};
      GetEffects().Apply(BattleEffect(recharge));
    }
    return 0;
  }

  // Defence is subtracted flat. If nothing remains, the hit does 1 damage and the bonuses and
  // blocks below are skipped.
  int64_t d = hit.ATK - CurrentStats_.DEF;
  if (d < 1) {
    d = 1;
  } else {
    bool floored = false;
    // The attacker's bonus against this kind of unit.
    if (DonViChienDau* attacker = manager ? manager->GetUnit(hit.SrcID, hit.SrcTeam) : nullptr) {
      // A negative sum counts as 0 here, before the PET_DMG part is added for player-team
      // attackers with an ID of 1 or more.
      int64_t bonus = std::max<int64_t>(0, attacker->SumModifiers(BossType <= 1 ? StatKind::DMG_ON_UNIT
                                                                                 : StatKind::DMG_ON_BOSS));
      if (hit.SrcTeam == battle::kPlayerTeam && hit.SrcID >= 1) bonus += attacker->SumModifiers(StatKind::PET_DMG);
      if (bonus >= 1) {
        // In thousandths of a percent: a bonus of 20000 raises 500 to 600. The product is 128 bits
        // wide so that big values do not overflow.
        d = d + static_cast<int64_t>(static_cast<__int128>(bonus) * d / 100000);
        if (d < 1) {
          d = 1;
          floored = true;
        }
      }
    }
    // General block.
    // (A cap only ever lowers a block: none below 1 needs its cap looked up.)
    if (int64_t block = SumModifiers(StatKind::BLOCK_DMG); !floored && block >= 1) {
      const int64_t cap = ConfigManager::GetStatCap(StatKind::BLOCK_DMG);
      // A negative cap means no limit. The blocks then work one after the other, not as a sum: 600
      // with a general block of 30000 becomes 420, and a further 10000 against the attacker's kind
      // leaves 378.
      if (cap >= 0 && block > cap) block = cap;
      if (block >= 1) {
        d = d - static_cast<int64_t>(static_cast<__int128>(d) * block / 100000);
        if (d < 1) {
          d = 1;
          floored = true;
        }
      }
    }
    // Block against bosses or against the others.
    const StatKind k = hit.FromBoss ? StatKind::BLOCK_DMG_BOSS : StatKind::BLOCK_DMG_UNIT;
    if (int64_t u = SumModifiers(k); !floored && u >= 1) {
      const int64_t cap = ConfigManager::GetStatCap(k);
      if (cap >= 0 && u > cap) u = cap;
      if (u >= 1) d = d - static_cast<int64_t>(static_cast<__int128>(d) * u / 100000);
    }
  }
  // However large the blocks are, a hit that gets this far costs at least 1 HP.
  const int64_t damage = d > 1 ? d : 1;

  CurrentHP -= damage;
  Publish(BattleEventKind::Hit, damage, hit.CRIT ? 1 : 0);
  OnDamaged.Raise(damage);
  // Rage depends on the HP share, so it follows each change made by a hit or a heal.
  RefreshBerserk();

  if (CurrentHP <= 0) {
    // With the 2 lives that REVIVE gives, the first death leaves 1 and starts the delay, and the
    // second leaves 0 and is final. The Died event carries the lives left, so its readers can tell
    // the two apart.
    Lives -= 1;
    const glm::vec2 at = GetAimPoint();
    Publish(BattleEventKind::Died, Lives, hideWhenDie ? 1 : 0, at.x, at.y);
    if (Lives <= 0) {
      ReleaseChestBar();
      // A unit dead for good cancels what it was still waiting for.
      StopAllCoroutines();
    } else {
      StartReviveDelay();
    }
  }
  // Raised after the death handling, so listeners already see the new number of lives.
  OnHPChanged.Raise();
  return damage;
}

void DonViChienDau::Heal(int64_t amount) {
  if (amount <= 0 || !IsAlive() || CurrentHP >= MaxHP()) return;
  CurrentHP = std::min(MaxHP(), CurrentHP + amount);
  RefreshBerserk();
  OnHPChanged.Raise();
}

void DonViChienDau::HealPercent(float percent) {
  if (!IsAlive()) return;
  // Cut to whole points: 3 percent of 30 is 0.9 and heals nothing.
  const auto amount = static_cast<int64_t>(static_cast<double>(MaxHP()) * percent / 100.0);
  if (amount > 0) Heal(amount);
}

void DonViChienDau::SetHP(int64_t current, int64_t max) {
  // Written to the current stats only, so the next Recompute replaces this maximum with one built
  // from BaseStats_. Neither value is checked against the other.
  CurrentStats_.HP = max;
  CurrentHP = current;
  OnHPChanged.Raise();
}

void DonViChienDau::SetHPPercent(int percent) {
  // Sets the share without asking whether the unit is alive; 50 percent of 25 gives 12.
  CurrentHP = static_cast<int64_t>(static_cast<__int128>(MaxHP()) * percent / 100);
  OnHPChanged.Raise();
}

void DonViChienDau::StartReviveDelay() {
  Publish(BattleEventKind::ReviveStarted);
  engine::WeakRef<DonViChienDau> self(this);
  // Runs on the real clock rather than game time. The weak reference covers a unit destroyed
  // during the wait, and a disabled one is not revived.
  BattleScheduler::After(*this, BattleClock::Real, kReviveDelaySeconds, [self] {
    if (DonViChienDau* unit = self.get(); unit && unit->isActiveAndEnabled()) unit->Revive();
  });
}

void DonViChienDau::Revive() {
  const std::optional<BuffStat> row = BuffRow(BuffType::REVIVE);
  // The row's third parameter is the health returned, in percent; without a row the unit comes
  // back with full HP.
  const int64_t percent = row ? row->Param(2) : 100;
  CurrentHP = static_cast<int64_t>(static_cast<__int128>(MaxHP()) * percent / 100);
  Publish(BattleEventKind::Revived, CurrentHP);
  InvulnerableTime = Rules().ThoiGianBatTuHoiSinh;
  OnHPChanged.Raise();
  if (IsHero()) {
    if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->ExplodeRevive(Position());
  }
}

// ---- Power-ups -----------------------------------------------------------------------

void DonViChienDau::AddBuff(const BuffData& buff) {
  if (BuffCount_ >= kMaxBuffs) {
    engine::Log::Error("DonViChienDau: the unit holds 10 power-ups already; one more is ignored");
    return;
  }
  const std::optional<BuffStat> row = BuffRow(buff.Buff);
  if (!row) return;
  // A MaxCount below 1 sets no limit per kind, leaving only the total of kMaxBuffs.
  if (row->MaxCount >= 1 && CountBuff(buff.Buff) >= row->MaxCount) {
    engine::Log::Warning("DonViChienDau: power-up " + engine::EnumName(buff.Buff) + " (" + std::to_string(buff.P1) +
                         ", " + std::to_string(buff.P2) + ", " + std::to_string(buff.P3) + ", " +
                         std::to_string(buff.P4) + ") is held " + std::to_string(row->MaxCount) +
                         " times already; ignored");
    return;
  }
  // Recorded before the switch because RefreshScale and RefreshBerserk count the held power-ups
  // and would otherwise miss the new one.
  Buffs_[BuffCount_++] = buff;
  Publish(BattleEventKind::BuffTaken, static_cast<int64_t>(buff.Buff));
  const BuffStat& r = *row;
  switch (buff.Buff) {
    case BuffType::RANGE_UP:
      AddStat(static_cast<float>(r.Param(0)), StatKind::ATK_RANG);
      AddStat(static_cast<float>(r.Param(2)), StatKind::HP);
      break;
    case BuffType::GIANT:
      AddStat(static_cast<float>(r.Param(0)), StatKind::ATK);
      RefreshScale();
      break;
    case BuffType::SUPER_CRIT:
      AddStat(static_cast<float>(r.Param(0)), StatKind::CRIT);
      AddStat(static_cast<float>(r.Param(1)), StatKind::CRIT_DMG);
      break;
    case BuffType::PET_POWER:
      AddStat(static_cast<float>(r.Param(0)), StatKind::GIAM_PET_CD);
      break;
    case BuffType::BERSERK:
      RefreshBerserk();
      break;
    case BuffType::EVASION_BUILD:
      AddStat(static_cast<float>(r.Param(0)), StatKind::EVASION);
      AddStat(static_cast<float>(r.Param(1)), StatKind::MOV_SPD);
      break;
    case BuffType::LINKEN: {
      EffectConfig shield{EffectType::Linken, battle::kLongEffectSeconds};
      shield.Param1 = static_cast<float>(r.Param(1));
      GetEffects().Apply(BattleEffect(shield));
      break;
    }
    case BuffType::REVIVE:
      // Set rather than added, so taking it again does not stack lives.
      Lives = 2;
      break;
    case BuffType::STATS_UP:
      // The amounts are modifier values already: no rounding through percents.
      for (const auto& [stat, value] : {std::pair{buff.P1, buff.P2}, std::pair{buff.P3, buff.P4}}) {
        if (static_cast<StatKind>(stat) == StatKind::REGEN) {
          AddRegen(value);
        } else {
          AddStatValue(static_cast<StatKind>(stat), value);
        }
      }
      break;
    default:
      break;  // the hero unit answers the weapon builds, standing still and the slow spell
  }
  // Raised once the changes above are in force, so listeners read the new stats.
  OnBuffAdded.Raise(buff);
}

bool DonViChienDau::RemoveBuff(BuffType type) {
  for (int i = BuffCount_ - 1; i >= 0; --i) {
    if (Buffs_[i].Buff != type) continue;
    // The last entry fills the gap, so order is not kept: removing A from A, B, C leaves C, B.
    // Just the newest match goes, and stats or effects it brought are not taken back.
    Buffs_[i] = Buffs_[BuffCount_ - 1];
    Buffs_[--BuffCount_] = BuffData{};
    return true;
  }
  return false;
}

void DonViChienDau::RefreshBerserk() {
  if (CountBuff(BuffType::BERSERK) <= 0) {
    if (effects_) effects_->RemoveAllOfType(EffectType::Eff_Buff_RageAtk);
    return;
  }
  const int64_t max = MaxHP();
  const int64_t p = max > 0 ? static_cast<int64_t>(static_cast<__int128>(CurrentHP) * 100 / max) : 0;
  // Half a point of rage for each percent of HP missing, limited by the row: at 40 percent HP it
  // is 30, or the row's first parameter if that is lower.
  const float x = std::clamp(static_cast<float>(100 - p) * 0.5f, 0.f,
                             static_cast<float>(BuffParam(BuffType::BERSERK, 0)));
  // Compared with the exact rage in force: an unchanged rage is not replaced.
  const float r = effects_ ? effects_->RageValueExact() : 0.f;
  // Applied only on a change, since this runs on every hit and heal.
  if (x > 0 && x != r) {
    EffectConfig rage{EffectType::Eff_Buff_RageAtk, battle::kLongEffectSeconds};
    rage.Param1 = x;
    GetEffects().Apply(BattleEffect(rage));
  } else if (x <= 0 && effects_) {
    effects_->RemoveAllOfType(EffectType::Eff_Buff_RageAtk);
  }
}

void DonViChienDau::RefreshScale() {
  float s = BaseScale;
  // Several GIANT power-ups enlarge the unit once: a BaseScale of 1.2 with a parameter of 50 gives
  // 1.8. Working from BaseScale keeps repeated calls from growing it further.
  if (CountBuff(BuffType::GIANT) > 0) s += BaseScale * static_cast<float>(BuffParam(BuffType::GIANT, 1)) / 100.f;
  transform().localScale = glm::vec3(s, s, 1.f);
}

namespace {
// Param1 to Param3 mean different things per effect type, so the argument order has to match the
// type.
void Timed(DonViChienDau& unit, EffectType type, float duration, float p1, float p2 = 0, float p3 = 0) {
  EffectConfig c{type, duration};
  c.Param1 = p1;
  c.Param2 = p2;
  c.Param3 = p3;
  unit.GetEffects().Apply(BattleEffect(c));
}
}  // namespace

void DonViChienDau::AddSpeedUp(float percent, float duration) {
  if (percent > 0) Timed(*this, EffectType::Eff_SpdUp, duration, percent);
}
void DonViChienDau::AddTimedStat(StatKind stat, float value, float duration) {
  // For Eff_BuffStat the first parameter is the amount and the second the stat's number, as in the
  // helpers below. Amounts of 0 or less are ignored.
  if (value > 0 && duration > 0) Timed(*this, EffectType::Eff_BuffStat, duration, value, static_cast<float>(stat));
}
void DonViChienDau::AddTimedCrit(float percent, float duration) {
  if (percent > 0) Timed(*this, EffectType::Eff_BuffStat, duration, percent, static_cast<float>(StatKind::CRIT));
}
void DonViChienDau::AddTimedCritDmg(float percent, float duration) {
  if (percent > 0) Timed(*this, EffectType::Eff_BuffStat, duration, percent, static_cast<float>(StatKind::CRIT_DMG));
}
void DonViChienDau::AddTimedAtk(float percent, float duration) {
  if (percent > 0) Timed(*this, EffectType::Eff_BuffStat, duration, percent, static_cast<float>(StatKind::ATK));
}
void DonViChienDau::AddTimedBlock(float percent, float duration) {
  if (percent > 0) Timed(*this, EffectType::Eff_BuffStat, duration, percent, static_cast<float>(StatKind::BLOCK_DMG));
}
void DonViChienDau::AddTimedEvasion(float percent, float duration) {
  if (percent > 0) Timed(*this, EffectType::Eff_BuffStat, duration, percent, static_cast<float>(StatKind::EVASION));
}
void DonViChienDau::AddRegenEffect(float percent, float duration, float interval) {
  // Here the interval comes first and the percent second.
  if (percent > 0) Timed(*this, EffectType::Eff_Regen, duration, interval, percent);
}

// ---- Others -------------------------------------------------------------------------------

void DonViChienDau::Knockback(glm::vec2 push) {
  if (KnockbackImmune) return;
  const glm::vec2 from = Position();
  glm::vec2 to = from + push;
  // Without an active mover the full push is used and the map border is not considered.
  if (UnitMover* mover = Mover(); mover && mover->isActiveAndEnabled())
    to = mover->ClipToMap(from, push, mover->GetBodyRadius());
  // A second push during a running one starts from the current place and replaces the rest of the
  // first.
  knockbackFrom_ = from;
  knockbackTo_ = to;
  knockbackLeft_ = kKnockbackSeconds;
  Publish(BattleEventKind::Knockback, 0, 0, to.x, to.y);
  // Rooted so that the unit's own walking does not work against the push.
  Timed(*this, EffectType::Root, kKnockbackRootSeconds, 0);
}

void DonViChienDau::KnockbackStep(double dt) {
  if (knockbackLeft_ <= 0) return;
  knockbackLeft_ -= dt;
  // Fixed at 1 once time runs out, so a long last frame lands exactly on the target instead of
  // beyond it.
  const double t = knockbackLeft_ <= 0 ? 1.0 : 1.0 - knockbackLeft_ / kKnockbackSeconds;
  const glm::vec2 p = knockbackFrom_ + static_cast<float>(t) * (knockbackTo_ - knockbackFrom_);
  transform().SetPosition(glm::vec3(p.x, p.y, 0.f));
}

void DonViChienDau::SetStunned(bool value) {
  // Listeners are told even if the value did not change.
  stunned_ = value;
  OnCrowdControlChanged.Raise();
}

void DonViChienDau::SetRooted(bool value) {
  rooted_ = value;
  OnCrowdControlChanged.Raise();
}

void DonViChienDau::SetChestCarrier(bool value) {
  chestCarrier_ = value;
  // The flag pairs the events: one ChestBar 1 until ReleaseChestBar sends the matching 0, however
  // often this is called.
  if (!chestBar_) {
    chestBar_ = true;
    Publish(BattleEventKind::ChestBar, 1);
  }
}

void DonViChienDau::ReleaseChestBar() {
  // Final death and disabling both come here, and the flag makes the second call do nothing.
  if (!chestBar_) return;
  chestBar_ = false;
  Publish(BattleEventKind::ChestBar, 0);
}

void DonViChienDau::HideVisual() {
  if (engine::GameObject* v = unitVisual.get()) v->SetActive(false);
  // Sent even when the unit has no visual object.
  Publish(BattleEventKind::VisualShown, 0);
}

void DonViChienDau::ShowVisual() {
  if (engine::GameObject* v = unitVisual.get()) v->SetActive(true);
  Publish(BattleEventKind::VisualShown, 1);
}

// ---- Life -------------------------------------------------------------------------------

void DonViChienDau::Awake() { mover_ = gameObject().GetComponent<UnitMover>(); }

void DonViChienDau::OnEnable() {
  // Registers a unit only if it has a team and no ID yet, so enabling a listed unit again does not
  // list it twice.
  if (TeamID > 0 && UnitID <= 0) StartCoroutine(RegisterWhenStarted(this));
}

void DonViChienDau::OnDisable() { ReleaseChestBar(); }

void DonViChienDau::OnDestroy() {
  // A unit destroyed while listed leaves no dangling entry behind.
  if (QuanlyManchoi* manager = QuanlyManchoi::instance(); manager && UnitID > 0) manager->UnregisterUnit(this);
}

void DonViChienDau::RegenStep(double dt) {
  int64_t sum = 0;
  for (const StatMod& m : BonusMods_)
    if (m.Stat == StatKind::REGEN && m.Mod == ModKind::ADD) sum += m.Val;
  if (sum <= 0) return;
  RegenTimer_ += dt;
  // sum thousandths per second: whole points so far, the rest carried over.
  // The tiny margin keeps 120 steps of 1/60 s from falling short of 2 s.
  const auto n = static_cast<int64_t>(std::floor(static_cast<double>(sum) * RegenTimer_ / 1000.0 + 1e-9));
  if (n > 0) {
    // Only the time behind the paid points is removed: at 2500 thousandths, 0.5 s is worth 1.25
    // points, so 1 is healed, 0.4 s is used and 0.1 s remains. At full HP the points are spent as
    // well, so no stock builds up for the next wound.
    RegenTimer_ = std::max(0.0, RegenTimer_ - static_cast<double>(n) * 1000.0 / static_cast<double>(sum));
    Heal(n);
  }
}

void DonViChienDau::Update() {
  const double dt = QuanlyManchoi::FrameTime();
  if (InvulnerableTime > 0) InvulnerableTime -= static_cast<float>(dt);
  if (IsAlive()) RegenStep(dt);
  // Not tied to being alive, so a unit killed in mid-push still slides to the end.
  KnockbackStep(dt);
}
