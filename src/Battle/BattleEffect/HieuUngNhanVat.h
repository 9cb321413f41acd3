#pragma once
// A unit's list of timed effects (stuns, roots, slows and speed-ups, damage
// over time, regeneration, the shield and its recharge, stat bonuses, a fixed
// range), with the rules of each kind: how a new one stacks with the ones
// listed, halving against bosses, the stat changes it makes when listed and
// takes back, exactly, when it ends. It also keeps the unit's two movement
// factors (slow and speed-up) and hands the resulting speed to the unit's
// mover or the hero's movement.
//
// The list sits on the unit's object (DonViChienDau::GetEffects adds it) and
// advances every frame while the unit lives; a dead unit's effects keep
// their time until it lives again.
//
//   EffectConfig slow{EffectType::Slow, 2.f};
//   slow.Param1 = 30;
//   unit.GetEffects().Apply(BattleEffect(slow));

#include <memory>
#include <vector>

#include "Battle/BattleEffect/BattleEffect.h"
#include "Engine/GameObject.h"

class DonViChienDau;
class PlayerMovement;
class UnitMover;

class HieuUngNhanVat : public engine::Component {
 public:
  // Adds an effect by the rules of its kind (nothing on a dead unit).
  virtual void Apply(BattleEffect effect);
  // Advances every effect, then removes the finished ones from the back.
  virtual void Tick(float dt);
  // Hands the speed (slow x speed-up x MOV_SPD) to the mover or movement.
  virtual void ApplySpeed();

  // Takes an effect out and runs its removal step; index >= 0 is where it
  // is, otherwise it is looked up.
  void Remove(const BattleEffect* effect, int index);
  // From the last listed to the first, removes each one of the kind.
  void RemoveAllOfType(EffectType type);

  // A listed effect of the kind is active with time left.
  bool HasEffect(EffectType type) const;
  bool HasStunLeft() const;
  bool HasRootLeft() const;
  // Param1 of the first rage effect with time left, halves to even; 0 without.
  int GetRageValue() const;
  // Param1 of the first fixed range with time left; 0 without.
  float GetFixedRange() const;

  // The speed-up factor outside the list (a hero skill).
  void MulSpeedUp(float percent);
  void UndoSpeedUp(float percent);

  double slowFactor() const { return slowFactor_; }
  double speedFactor() const { return speedFactor_; }
  const std::vector<std::unique_ptr<BattleEffect>>& effects() const { return effects_; }
  int Count(EffectType type) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  friend class BattleEffect;
  friend class DonViChienDau;

  DonViChienDau* unit();
  // An effect of the kind with time left (the first), or null.
  BattleEffect* FindWithTimeLeft(EffectType type) const;
  // Exact Param1 of the first rage effect with time left; 0 without.
  float RageValueExact() const;
  void List(BattleEffect effect, BattleEffect*& listed);
  // Slows and speed-ups: unless one of the kind with a larger Param1 and
  // time left is listed, every one of the kind goes and this one is listed.
  bool ReplaceUnlessStronger(const BattleEffect& effect, BattleEffect*& listed);
  void MulSlow(float percent);
  void UndoSlow(float percent);
  void Take(std::size_t index);  // out of the list, no removal step
  void OnRemoved(BattleEffect& effect);
  void Undo(BattleEffect& effect);
  void ApplyStat(BattleEffect& effect, int slot, int stat, float percent);
  void ImmediateHit(const BattleEffect& effect);
  void Release();

  DonViChienDau* unit_ = nullptr;
  // Movement factors; doubles so that many add-and-undo pairs come back to 1.
  double slowFactor_ = 1;
  double speedFactor_ = 1;
  std::vector<std::unique_ptr<BattleEffect>> effects_;
  // Effects taken out while the list is being walked die after the walk.
  std::vector<std::unique_ptr<BattleEffect>> removed_;
  int walking_ = 0;
};
