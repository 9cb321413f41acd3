/*
 * Holds a unit's timed effects and keeps its stats, stun and root flags and movement speed in step
 * with them. Apply lists an effect by the rules of its kind and puts its changes on the unit; Tick
 * ages the list each frame and passes expired entries to Remove, whose OnRemoved takes the changes
 * back. These calls nest, since a DoT can apply a slow and an ended recharge a shield, so entries
 * taken out are parked in removed_ and freed only when walking_ is back at 0.
 */
#include "Battle/BattleEffect/HieuUngNhanVat.h"

#include <algorithm>

#include "Battle/BattleMath.h"
#include "Battle/BattleSeams.h"
#include "Battle/BattleTypes.h"
#include "Battle/DonViChienDau.h"
#include "Battle/PlayerMovement.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "ShareClientServer/ConfigManager.h"

namespace {

// An enemy with BossType 1 does not count here and takes stuns, roots, slows and DoTs at full
// strength.
bool IsBossMonster(const DonViChienDau& unit) { return unit.TeamID == battle::kEnemyTeam && unit.BossType >= 2; }

// The stat a weapon-build, standing or rage kind raises (slot 0).
StatKind StatOf(EffectType type) {
  // The default also serves Linken, whose bonus Apply puts on ATK; Undo depends on this match.
  switch (type) {
    case EffectType::Eff_Buff_RangeVK:
    case EffectType::Eff_Buff_SameVK:
      return StatKind::ATK_SPD;
    case EffectType::Eff_Buff_ElementVK:
      return StatKind::CRIT;
    default:
      return StatKind::ATK;
  }
}

void RefreshShieldVisual() {
  if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) player->RefreshBuffEffect(BuffType::LINKEN);
}

}  // namespace

void HieuUngNhanVat::Awake() { unit_ = gameObject().GetComponent<DonViChienDau>(); }

DonViChienDau* HieuUngNhanVat::unit() {
  if (!unit_) unit_ = gameObject().GetComponent<DonViChienDau>();
  return unit_;
}

BattleEffect* HieuUngNhanVat::FindWithTimeLeft(EffectType type) const {
  for (const auto& e : effects_)
    if (e && e->Config.Type == type && e->TimeLeft > 0) return e.get();
  return nullptr;
}

int HieuUngNhanVat::Count(EffectType type) const {
  int n = 0;
  for (const auto& e : effects_) n += e && e->Config.Type == type ? 1 : 0;
  return n;
}

void HieuUngNhanVat::List(BattleEffect effect, BattleEffect*& listed) {
  // Each entry has its own allocation, so the listed pointer stays valid when the vector grows or
  // is reordered.
  effects_.push_back(std::make_unique<BattleEffect>(std::move(effect)));
  listed = effects_.back().get();
}

void HieuUngNhanVat::Take(std::size_t index) {
  // The last entry fills the gap, so order is not kept: taking index 0 of A, B, C leaves C, B.
  // Loops that remove entries therefore run from the back, where the entry moved in has already
  // been visited.
  std::unique_ptr<BattleEffect> out = std::move(effects_[index]);
  if (index + 1 < effects_.size()) effects_[index] = std::move(effects_.back());
  effects_.pop_back();
  removed_.push_back(std::move(out));
  Release();
}

void HieuUngNhanVat::Release() {
  if (walking_ == 0) removed_.clear();
}

bool HieuUngNhanVat::ReplaceUnlessStronger(const BattleEffect& effect, BattleEffect*& listed) {
  const EffectType type = effect.Config.Type;
  // Only a strictly stronger effect with time left refuses the new one: a running 30 turns away a
  // 20, but another 30 replaces it and so renews the time. The old entry is removed first, which
  // undoes its factor before the caller multiplies in the new one.
  for (const auto& e : effects_)
    if (e && e->Config.Type == type && e->Config.Param1 > effect.Config.Param1 && e->TimeLeft > 0) return false;
  RemoveAllOfType(type);
  List(effect, listed);
  return true;
}

void HieuUngNhanVat::MulSlow(float percent) {
  // Anything below 1 counts as 1 and anything above 99 as 99, so the factor never reaches zero and
  // can be undone.
  slowFactor_ *= percent < 1 ? 0.99 : 1.0 - std::min(static_cast<double>(percent), 99.0) / 100.0;
  ApplySpeed();
}

void HieuUngNhanVat::UndoSlow(float percent) {
  const double p = std::clamp(static_cast<double>(percent), 1.0, 99.0);
  // The inverse of MulSlow under the same limits: for 20 percent this is 1 + 20 / 0.8 / 100 =
  // 1.25, and 0.8 * 1.25 = 1. The percent must be the one that was applied.
  slowFactor_ *= 1.0 + p / (1.0 - p / 100.0) / 100.0;
  ApplySpeed();
}

void HieuUngNhanVat::ApplyStat(BattleEffect& effect, int slot, int stat, float percent) {
  DonViChienDau* u = unit();
  // Records the amount AddStat reports, not the percent, so that Undo can take back that very
  // amount.
  effect.applied_[slot] = u ? u->AddStat(percent, static_cast<StatKind>(stat)) : 0;
}

void HieuUngNhanVat::Undo(BattleEffect& effect) {
  DonViChienDau* u = unit();
  if (!u) return;
  // Exactly what was added, whatever the parameters say now.
  const EffectType type = effect.Config.Type;
  // Eff_BuffStat names its stat in Param2; the other kinds have a fixed one.
  const StatKind first = type == EffectType::Eff_BuffStat ? static_cast<StatKind>(static_cast<int>(effect.Config.Param2))
                                                          : StatOf(type);
  u->AppendBuffMod(first, -effect.applied_[0]);
  effect.applied_[0] = 0;
  if (type == EffectType::Eff_Buff_Standing) {
    u->AppendBuffMod(StatKind::ATK_SPD, -effect.applied_[1]);
    effect.applied_[1] = 0;
  }
}

void HieuUngNhanVat::ImmediateHit(const BattleEffect& effect) {
  DonViChienDau* u = unit();
  // A DoT passes here too, so it hits once on being applied, with no critical roll, and then at
  // each interval.
  if (!u || effect.Config.Damage <= 0) return;
  const DonViChienDau* source = effect.SourceUnit();
  SatThuongDT hit;
  hit.SrcID = source ? source->UnitID : 0;
  hit.SrcTeam = source ? source->TeamID : -1;
  hit.FromBoss = effect.SourceUnitIsBoss;
  hit.ATK = effect.Config.Damage;
  const int64_t dealt = u->TakeDamage(hit);
  if (QuanlyManchoi* manager = QuanlyManchoi::instance()) manager->OnEffectHit(*u, dealt);
}

void HieuUngNhanVat::Apply(BattleEffect effect) {
  DonViChienDau* u = unit();
  if (!u || !u->IsAlive()) return;
  // Held until the end because listed is still read by the immediate hit, even if a nested call
  // has taken that entry out by then. Every way out below this point must lower the count again.
  ++walking_;
  effect.Active = true;
  effect.Owner = u;
  const bool boss = IsBossMonster(*u);
  BattleEffect* listed = nullptr;
  const EffectType type = effect.Config.Type;
  switch (type) {
    case EffectType::Stun:
    case EffectType::Root:
      if (boss) {
        // Both are halved, so the entry's configured duration agrees with its time left. Stuns and
        // roots are listed side by side and never replace each other.
        effect.Config.Duration /= 2;
        effect.TimeLeft /= 2;
      }
      List(effect, listed);
      break;
    case EffectType::Linken:
      // This return also skips the immediate hit, unlike the refusals further down, which break
      // out and still deal it.
      if (FindWithTimeLeft(EffectType::Linken)) {
        --walking_;
        Release();
        return;  // a shield stands already
      }
      RemoveAllOfType(EffectType::Linken);
      List(effect, listed);
      if (listed->Config.Param1 > 0) ApplyStat(*listed, 0, static_cast<int>(StatKind::ATK), listed->Config.Param1);
      RefreshShieldVisual();
      break;
    case EffectType::LinkenCD:
    case EffectType::Eff_Slow_Fireball:
    case EffectType::Eff_Regen:
    case EffectType::Eff_FixedRange:
      List(effect, listed);
      break;
    case EffectType::Slow:
      // Halved before the comparison, so it is weighed against listed slows that were halved as
      // well.
      if (boss) effect.Config.Param1 /= 2;
      if (!ReplaceUnlessStronger(effect, listed)) break;
      MulSlow(listed->Config.Param1);
      break;
    case EffectType::DoT: {
      if (boss) {
        effect.Config.Damage /= 2;
        effect.Config.Param3 /= 2;
      }
      bool stronger = false;
      // Unlike a slow, a DoT of equal damage does not replace a running one, so its time is not
      // renewed.
      for (const auto& e : effects_)
        stronger = stronger || (e && e->Config.Type == EffectType::DoT && e->Config.Damage >= effect.Config.Damage &&
                                e->TimeLeft > 0);
      if (stronger) break;
      // Take skips OnRemoved, which has nothing to undo for a DoT. A slow that rode on the old DoT
      // is an entry of its own and stays.
      for (std::size_t i = effects_.size(); i-- > 0;)
        if (effects_[i] && effects_[i]->Config.Type == EffectType::DoT) Take(i);
      List(effect, listed);
      if (listed->Config.Param3 > 0) {
        // The riding slow gets the DoT's time left and goes through the usual Slow rules, so a
        // stronger slow can refuse it. It carries no damage and causes no second hit.
        EffectConfig riding{EffectType::Slow, listed->TimeLeft};
        riding.Param1 = listed->Config.Param3;
        BattleEffect slow(riding);
        slow.Source = listed->Source;
        Apply(slow);
      }
      break;
    }
    case EffectType::Eff_Buff_MeleeVK:
    case EffectType::Eff_Buff_RangeVK:
    case EffectType::Eff_Buff_ElementVK:
    case EffectType::Eff_Buff_UniqueVK:
    case EffectType::Eff_Buff_SameVK:
    case EffectType::Eff_Buff_RageAtk:
      // Removing the old entry takes its bonus back first, so bonuses of one kind do not add up.
      RemoveAllOfType(type);
      List(effect, listed);
      ApplyStat(*listed, 0, static_cast<int>(StatOf(type)), listed->Config.Param1);
      break;
    case EffectType::Eff_Buff_Standing: {
      bool renewed = false;
      for (const auto& e : effects_) {
        if (!renewed && e && e->Config.Type == EffectType::Eff_Buff_Standing) {
          // The listed entry keeps its old percents, and no stat is added a second time.
          e->TimeLeft = effect.Config.Duration;  // only renewed
          renewed = true;
        }
      }
      if (renewed) break;
      List(effect, listed);
      ApplyStat(*listed, 0, static_cast<int>(StatKind::ATK), listed->Config.Param1);
      ApplyStat(*listed, 1, static_cast<int>(StatKind::ATK_SPD), listed->Config.Param2);
      break;
    }
    case EffectType::Eff_BuffStat:
      // These stack: each entry stores its own amount and takes back only that.
      List(effect, listed);
      ApplyStat(*listed, 0, static_cast<int>(listed->Config.Param2), listed->Config.Param1);
      break;
    case EffectType::Eff_SpdUp:
      if (ReplaceUnlessStronger(effect, listed)) MulSpeedUp(listed->Config.Param1);
      break;
  }
  if (type == EffectType::Stun) {
    u->SetStunned(true);
  } else if (type == EffectType::Root) {
    u->SetRooted(true);
  }
  // Also when the rules listed nothing: a weaker slow's hit still lands.
  ImmediateHit(listed ? *listed : effect);
  --walking_;
  Release();
}

void HieuUngNhanVat::Tick(float dt) {
  ++walking_;
  // New effects may join while the list is walked; they tick from the next frame.
  const std::size_t n = effects_.size();
  for (std::size_t i = 0; i < n && i < effects_.size(); ++i)
    if (effects_[i]) effects_[i]->Tick(dt);
  DonViChienDau* u = unit();
  for (std::size_t i = effects_.size(); i-- > 0;) {
    // Remove can shrink the list by more than one entry: an ended recharge applies a new shield,
    // which first clears out the old ones. The index is therefore checked again.
    if (i >= effects_.size()) continue;
    BattleEffect* e = effects_[i].get();
    if (e && e->TimeLeft > 0) continue;
    // The shield lasts as long as its power-up is held.
    if (e && e->Config.Type == EffectType::Linken && u && u->CountBuff(BuffType::LINKEN) > 0) {
      // The time is refilled instead of the shield being removed and applied again, so its attack
      // bonus is left alone.
      e->TimeLeft = e->Config.Duration;
      continue;
    }
    Remove(e, static_cast<int>(i));
  }
  --walking_;
  Release();
}

void HieuUngNhanVat::Remove(const BattleEffect* effect, int index) {
  std::size_t at = effects_.size();
  // An index in range wins over the pointer; a negative one makes the loop below search by
  // pointer, and an unknown effect is ignored.
  if (index >= 0 && static_cast<std::size_t>(index) < effects_.size()) {
    at = static_cast<std::size_t>(index);
  } else {
    for (std::size_t i = 0; i < effects_.size(); ++i)
      if (effects_[i].get() == effect) at = i;
  }
  if (at >= effects_.size()) return;
  // Keeps the entry alive for OnRemoved, although it has already left the list. Checks such as
  // HasStunLeft then see only the remaining effects.
  ++walking_;
  BattleEffect* e = effects_[at].get();
  Take(at);
  if (e) OnRemoved(*e);
  --walking_;
  Release();
}

void HieuUngNhanVat::RemoveAllOfType(EffectType type) {
  for (std::size_t i = effects_.size(); i-- > 0;) {
    if (i < effects_.size() && effects_[i] && effects_[i]->Config.Type == type) Remove(effects_[i].get(), static_cast<int>(i));
  }
}

void HieuUngNhanVat::OnRemoved(BattleEffect& e) {
  DonViChienDau* u = unit();
  switch (e.Config.Type) {
    case EffectType::Stun:
      // With two stuns running, the flag stays set until the later one ends.
      if (u && !HasStunLeft()) u->SetStunned(false);
      break;
    case EffectType::Root:
      if (u && !HasRootLeft()) u->SetRooted(false);
      break;
    case EffectType::Linken:
      Undo(e);
      RefreshShieldVisual();
      break;
    case EffectType::LinkenCD:
      // The end of the recharge brings the shield back if the power-up is still held. If its
      // configuration cannot be read, Param1 stays 0 and the shield comes without an attack bonus.
      if (u && u->CountBuff(BuffType::LINKEN) > 0) {
        EffectConfig shield{EffectType::Linken, battle::kLongEffectSeconds};
        try {
          shield.Param1 = static_cast<float>(ConfigManager::GetBuff(BuffType::LINKEN).Param(1));
        } catch (const std::exception&) {
        }
        Apply(BattleEffect(shield));
      }
      break;
    case EffectType::Slow:
    case EffectType::Eff_SpdUp:
      // Forces the expiry step for an effect removed early. One that ran out by itself is already
      // inactive, so its factor is not undone twice.
      e.TimeLeft = 0;
      e.Tick(0);
      break;
    case EffectType::Eff_Buff_MeleeVK:
    case EffectType::Eff_Buff_RangeVK:
    case EffectType::Eff_Buff_ElementVK:
    case EffectType::Eff_Buff_UniqueVK:
    case EffectType::Eff_Buff_SameVK:
    case EffectType::Eff_Buff_Standing:
    case EffectType::Eff_Buff_RageAtk:
    case EffectType::Eff_BuffStat:
      Undo(e);
      break;
    default:
      break;
  }
}

bool HieuUngNhanVat::HasEffect(EffectType type) const {
  for (const auto& e : effects_)
    if (e && e->Config.Type == type && e->Active && e->TimeLeft > 0) return true;
  return false;
}

bool HieuUngNhanVat::HasStunLeft() const { return FindWithTimeLeft(EffectType::Stun) != nullptr; }
bool HieuUngNhanVat::HasRootLeft() const { return FindWithTimeLeft(EffectType::Root) != nullptr; }

int HieuUngNhanVat::GetRageValue() const {
  const BattleEffect* e = FindWithTimeLeft(EffectType::Eff_Buff_RageAtk);
  // Half values go to the even neighbour, so 12.5 reads as 12 here while RageValueExact keeps
  // 12.5.
  return e ? static_cast<int>(battle::RoundHalfEven(e->Config.Param1)) : 0;
}

float HieuUngNhanVat::RageValueExact() const {
  const BattleEffect* e = FindWithTimeLeft(EffectType::Eff_Buff_RageAtk);
  return e ? e->Config.Param1 : 0.f;
}

float HieuUngNhanVat::GetFixedRange() const {
  const BattleEffect* e = FindWithTimeLeft(EffectType::Eff_FixedRange);
  // 0 stands for no fixed range in force.
  return e ? e->Config.Param1 : 0.f;
}

void HieuUngNhanVat::MulSpeedUp(float percent) {
  speedFactor_ *= percent < 1 ? 1.01 : 1.0 + std::min(static_cast<double>(percent), 1000.0) / 100.0;
  ApplySpeed();
}

void HieuUngNhanVat::UndoSpeedUp(float percent) {
  const double p = std::clamp(static_cast<double>(percent), 1.0, 1000.0);
  // The inverse of MulSpeedUp under the same limits: for 25 percent this is 1 - 25 / 1.25 / 100 =
  // 0.8, and 1.25 * 0.8 = 1.
  speedFactor_ *= 1.0 - p / (p / 100.0 + 1.0) / 100.0;
  ApplySpeed();
}

void HieuUngNhanVat::ApplySpeed() {
  DonViChienDau* u = unit();
  if (!u) return;
  // Speed is worked out anew from the current stat and both factors, so changes do not pile up in
  // the movers. PlayerMovement gets the final speed, while a UnitMover gets the plain speed and
  // the relative change: a 20 percent slow alone gives -0.2.
  const float speed = u->CurrentStats().MOV_SPD;
  if (PlayerMovement* movement = gameObject().GetComponent<PlayerMovement>();
      movement && movement->isActiveAndEnabled())
    movement->SetSpeed(static_cast<float>(slowFactor_ * speedFactor_ * speed));
  if (UnitMover* mover = u->Mover(); mover && mover->isActiveAndEnabled())
    mover->SetMoveSpeed(speed, static_cast<float>(speedFactor_ * slowFactor_ - 1.0));
}

void HieuUngNhanVat::Update() {
  DonViChienDau* u = unit();
  // The effects of a dead unit stand still: they neither run down nor get removed here.
  if (u && u->IsAlive()) Tick(static_cast<float>(QuanlyManchoi::FrameTime()));
}
