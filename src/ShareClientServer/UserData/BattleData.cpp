/*
 * Binds the battle record to JSON and answers two questions about it by walking its lists: how
 * much attack the hero's modifiers add, and whether a boss appears. Both walks treat null lists
 * and null entries as absent, and neither changes the record.
 */
#include "ShareClientServer/UserData/BattleData.h"

#include <limits>

#include "Engine/Json.h"
#include "ShareClientServer/Config/LevelConfig.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"

ENGINE_JSON_DEFINE(BattleData, ID, GID, map, Mod, ChapID, LvlIdx, STime, ETime, Status, bTime, hero, hgear,
                   chiSoNguoiChoi, vuKhi, ruongVuKhi, luotHS, chiSoQuai, waves, reward, pets, tk)

int64_t BattleData::GetBaseATK() const {
  int64_t sum = 0;
  if (!chiSoNguoiChoi) return sum;
  for (const auto& mod : *chiSoNguoiChoi) {
    if (!mod || mod->Stat != StatKind::ATK || mod->Mod != ModKind::ADD) continue;
    // On overflow the builtin leaves a wrapped sum, so it is replaced. Adding overflows only
    // towards the sign of Val, which therefore picks the limit. The walk continues from there:
    // after the maximum, a Val of -5 gives the maximum minus 5.
    if (__builtin_add_overflow(sum, mod->Val, &sum)) {
      sum = mod->Val > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
  }
  return sum;
}

bool BattleData::HasBoss() const {
  if (!waves) return false;
  for (const auto& wave : *waves) {
    if (!wave || !wave->Units) continue;
    for (const auto& unit : *wave->Units) {
      if (unit && unit->Unit && unit->Unit->find(consts::BossUnitMarker) != std::string::npos) return true;
    }
  }
  return false;
}

Ref<BattleData> BattleData::Clone() const { return New<BattleData>(*this); }
