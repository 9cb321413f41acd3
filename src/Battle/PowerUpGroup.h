#pragma once
// The power-up offer of a level-up: three different kinds drawn at random
// from those unlocked at the battle's chapter and level, weighted by their
// rates and left out once the hero holds as many as the kind's cap allows;
// STATS_UP when nothing else is left. Each kind becomes a concrete power-up
// (MakeBuffData); one pick per offer goes to the player manager, which
// closes the choice.
//
// The draws come from the battle's offer stream, so an offer replays with
// its battle. The power-up choice popup (or a headless driver) calls
// Prepare when the choice opens and PickBuff with the player's pick; the
// popup shows the offers one after another.
//
//   group.Prepare(3);
//   for (const BuffData& offer : group.offeredBuffs()) ...
//   group.PickBuff(1);

#include <vector>

#include "Engine/GameObject.h"
#include "ShareClientServer/Config/GameConfig.h"

class PowerUpGroup : public engine::Component {
 public:
  static constexpr int kOfferCount = 3;

  // Starts an offer of `offerCount` power-ups: the unlocked kinds, the
  // kinds left out (REVIVE in a world-boss battle), then the draws.
  void Prepare(int offerCount = kOfferCount);
  // One kind by weight among the candidates not excluded; STATS_UP when
  // there is none.
  BuffType DrawBuffType(const std::vector<BuffType>& excluded);
  // The concrete power-up of a kind with its parameters from the rules.
  BuffData MakeBuffData(BuffType type);
  // The pick of offer i: the first one of an offer counts, later ones and
  // indexes outside the offer are ignored.
  void PickBuff(int index);

  int offerCount() const { return offerCount_; }
  bool picked() const { return picked_; }
  const std::vector<BuffType>& unlockedTypes() const { return unlockedTypes_; }
  const std::vector<BuffType>& excludedTypes() const { return excludedTypes_; }
  const std::vector<BuffData>& offeredBuffs() const { return offeredBuffs_; }

 private:
  int RandomInt(int n);

  int offerCount_ = 0;
  bool picked_ = false;
  std::vector<BuffType> unlockedTypes_;
  std::vector<BuffType> excludedTypes_;
  std::vector<const BuffStat*> candidates_;
  std::vector<BuffData> offeredBuffs_;
};
