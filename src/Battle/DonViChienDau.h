#pragma once
// The combat unit: what makes a scene object a fighter (the hero, every
// monster and boss). It holds the unit's team and id, HP and spare lives,
// its stats (base stats, the modifiers added in battle and the current
// stats computed from both), the power-ups taken, crowd-control flags and
// invulnerability, and decides how a hit is received: invulnerability,
// evasion, the shield, ATK - DEF, the attacker's bonuses, blocks, at least 1,
// death and a spare life's revive. Healing, regeneration, knock-back and the
// power-ups' effects on the unit live here too.
//
// Units of measure: ATK, HP and DEF are whole numbers in one unit; percent
// stats and modifiers are thousandths of a percent (100000 = 100 %);
// MOV_SPD is world units per second; times are seconds of game time unless
// said otherwise.
//
// Build a unit on an inactive object, set its template fields (team, boss
// type, drops), then activate it: a monster registers with the battle
// manager when it is enabled in a started battle. Presentation calls (hit
// flash, death, revive, visual hidden) are published in the battle's event
// log; `hideWhenDie` is the visual's template flag that the unit reads.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "Battle/BattleEventLog.h"
#include "Battle/BattleTypes.h"
#include "Battle/SatThuongDT.h"
#include "Battle/UnitEvent.h"
#include "Engine/GameObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "ShareClientServer/Config/GameConfig.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"
#include "ShareClientServer/UnitStatSystem/UnitStat.h"

class HieuUngNhanVat;
class UnitMover;

class DonViChienDau final : public engine::Component {
 public:
  static constexpr int kMaxBuffs = 10;
  static constexpr float kReviveDelaySeconds = 3.f;  // real time from the fall to standing up
  static constexpr float kKnockbackSeconds = 0.1f;
  static constexpr float kKnockbackRootSeconds = 0.2f;

  // What a hit and the per-frame update read comes first, side by side:
  // a hit on a unit somewhere in a crowd then costs a few cache misses, not
  // one for every field.

  // ---- Template data ----------------------------------------------------------
  int TeamID = 0;   // 0 the hero's side, 1 the monsters
  int UnitID = 0;   // 0 the hero; a monster's registry id; 0 or less: not registered
  int BossType = 0; // 0 ordinary, 1 elite, 2 boss

  // ---- State with plain get and set --------------------------------------------
  int64_t CurrentHP = 0;
  int Lives = 0;
  float TimeScale = 1;  // the unit's own time factor (night speed-up of monsters)
  bool IsHidden = false;
  float InvulnerableTime = 0;

 private:
  UnitStat CurrentStats_;
  std::vector<StatMod> BonusMods_;
  int BuffCount_ = 0;
  bool stunned_ = false;
  bool rooted_ = false;
  HieuUngNhanVat* effects_ = nullptr;
  mutable UnitMover* mover_ = nullptr;
  double knockbackLeft_ = 0;

 public:
  // ---- Events ---------------------------------------------------------------------
  UnitEvent<int64_t> OnDamaged;       // the damage taken
  UnitEvent<> OnHPChanged;
  UnitEvent<DonViChienDau*> OnEvade;  // the attacker, or null
  UnitEvent<> OnStatsChanged;
  UnitEvent<> OnCrowdControlChanged;
  UnitEvent<const BuffData&> OnBuffAdded;

  // ---- Template data (not read by hits) ---------------------------------------
  ExpDropType m_ExpDropType = ExpDropType::Normal;
  int m_ExpDropCount = 1;
  bool hideWhenDie = false;  // the visual hides when the unit dies
  engine::WeakRef<engine::GameObject> unitVisual;  // the visual object, or none
  engine::WeakRef<engine::Collider2D> HitBox;      // the hit box; its centre is the aim point
  float BaseScale = 1;
  bool KnockbackImmune = false;

  // ---- Queries --------------------------------------------------------------------
  bool IsAlive() const { return CurrentHP > 0; }
  bool IsBoss() const { return BossType > 1; }
  bool IsHero() const { return TeamID == battle::kPlayerTeam && UnitID == 0; }
  int64_t MaxHP() const { return CurrentStats_.HP; }
  // Whole percent of HP left / 100 (steps of 0.01); 0 without a maximum.
  float GetHPFraction() const;
  // Centre of the hit box, or the position without one.
  glm::vec2 GetAimPoint() const;
  // The combat unit on a collider's object or its nearest ancestor, or null.
  static DonViChienDau* Of(const engine::Collider2D& collider);
  // Asks for the memory a hit on the unit reads (its own fields and its
  // object's placement), so that the units an area finds arrive together.
  void PrefetchForHit() const;
  // The same for the lists of its damage and HP listeners (read from the
  // unit: best asked once the unit itself has arrived).
  void PrefetchListeners() const;
  glm::vec2 Position() const;
  int CountBuff(BuffType type) const;
  // Sum of BonusMods values of the stat, every kind.
  int64_t SumModifiers(StatKind stat) const;
  // Sums of BonusMods BUFF values of EVASION, ATK_SPD and ATK_RANG.
  int64_t GetEvasion() const;
  int64_t GetAtkSpeedBonus() const;
  int64_t GetRangeBonus() const;
  // The effect list, added to the object on first use.
  HieuUngNhanVat& GetEffects();
  UnitMover* Mover() const;

  bool IsStunned() const { return stunned_; }
  bool IsRooted() const { return rooted_; }
  bool IsChestCarrier() const { return chestCarrier_; }
  bool HasChestBar() const { return chestBar_; }
  const UnitStat& BaseStats() const { return BaseStats_; }
  void SetBaseStatsValue(const UnitStat& stats) { BaseStats_ = stats; }
  const UnitStat& CurrentStats() const { return CurrentStats_; }
  const std::vector<StatMod>& StatMods() const { return StatMods_; }
  const std::vector<StatMod>& BonusMods() const { return BonusMods_; }
  std::span<const BuffData> Buffs() const { return {Buffs_.data(), static_cast<std::size_t>(BuffCount_)}; }
  int BuffCount() const { return BuffCount_; }

  // ---- Stats ------------------------------------------------------------------------
  // base + modifiers (the leftover into StatMods) becomes the base and the
  // current stats; BonusMods a copy of StatMods; no power-ups. No event; the
  // caller sets CurrentHP.
  void SetBaseStats(const UnitStat& base, std::span<const StatMod> mods);
  // StatMods = the list; the merged list on the base gives the current
  // stats, its leftover BonusMods; then OnStatsChanged. HP stays.
  void RecomputeStats(std::span<const StatMod> mods);
  // +value % of the stat (a BUFF modifier of value x 1000, halves to even);
  // HP goes through AddHPPercent. Nothing while dead. Answers the modifier
  // value added (0 when none).
  int64_t AddStat(float value, StatKind stat);
  // A BUFF modifier of exactly `val` thousandths of a percent of the stat
  // (negative takes back); nothing while dead. HP raises or lowers the
  // maximum: a rise heals by the rise, a fall keeps HP at most the maximum.
  int64_t AddStatValue(StatKind stat, int64_t val);
  // AddStat of HP: the maximum by value %, healing by the rise; a negative
  // value takes it back (HP kept at most the new maximum).
  int64_t AddHPPercent(float value);
  // Regeneration in thousandths of an HP point per second; nothing while dead.
  void AddRegen(int64_t value);
  // Regeneration of percent % of the maximum HP per second.
  void AddRegenPercent(float percent);
  // Appends the modifier and applies the whole unmerged list to the base;
  // BonusMods stays, no event.
  void AddModifierNoEvent(const StatMod& mod);

  // ---- HP -----------------------------------------------------------------------------
  // Receives a hit (see the class comment); answers the damage taken, 0 when none.
  int64_t TakeDamage(const SatThuongDT& hit);
  void Heal(int64_t amount);
  void HealPercent(float percent);
  void SetHP(int64_t current, int64_t max);
  void SetHPPercent(int percent);
  // Stands up with the REVIVE share of the maximum HP, invulnerable for a
  // while; the hero's revive also sets off the revive blast.
  void Revive();
  // The revive effect now, Revive 3 s of real time later.
  void StartReviveDelay();

  // ---- Power-ups ------------------------------------------------------------------
  void AddBuff(const BuffData& buff);
  // Removes the last held power-up of the kind (the last held one moves into
  // its place); what it gave stays. False when none is held.
  bool RemoveBuff(BuffType type);
  void RefreshBerserk();
  void RefreshScale();
  // Timed shortcuts of pets and skills: nothing for a value of 0 or less.
  void AddSpeedUp(float percent, float duration);
  void AddTimedStat(StatKind stat, float value, float duration);
  void AddTimedCrit(float percent, float duration);
  void AddTimedCritDmg(float percent, float duration);
  void AddTimedAtk(float percent, float duration);
  void AddTimedBlock(float percent, float duration);
  void AddTimedEvasion(float percent, float duration);
  void AddRegenEffect(float percent, float duration, float interval);

  // ---- Others -------------------------------------------------------------------------
  // Pushes the unit by the vector over 0.1 s (inside the map when it has an
  // active mover) and roots it for 0.2 s; nothing while knock-back immune.
  void Knockback(glm::vec2 push);
  bool IsKnockedBack() const { return knockbackLeft_ > 0; }
  void SetStunned(bool value);
  void SetRooted(bool value);
  void SetChestCarrier(bool value);
  void HideVisual();
  void ShowVisual();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  friend class HieuUngNhanVat;
  // A BUFF modifier appended whether or not the unit lives (an effect's
  // exact undo).
  void AppendBuffMod(StatKind stat, int64_t val);
  void Recompute();
  void ReleaseChestBar();
  void Publish(BattleEventKind kind, int64_t a = 0, int64_t b = 0, float x = 0, float y = 0) const;
  void RegenStep(double dt);
  void KnockbackStep(double dt);

  UnitStat BaseStats_;
  std::vector<StatMod> StatMods_;
  std::array<BuffData, kMaxBuffs> Buffs_{};
  bool chestCarrier_ = false;
  bool chestBar_ = false;
  double RegenTimer_ = 0;
  glm::vec2 knockbackFrom_{0.f};
  glm::vec2 knockbackTo_{0.f};
};
