#include "ShareClientServer/Config/GameConfig.h"

#include <algorithm>
#include <limits>

#include "Engine/Json.h"
#include "ShareClientServer/CheckedMath.h"

ENGINE_JSON_DEFINE(BuffStat, Type, MaxCount, RandomRate, Params, ChapUnlock)
ENGINE_JSON_DEFINE(GameConfig, Buffs, LevelExp, IncBossATK, RangePick, ThoiGianBatTu, ThoiGianBatTuHoiSinh,
                   BanKinhNoHoiSinh, ThoiGianBanDem, ChiSoBanDau)

namespace {
constexpr auto SaturatingAdd = checked::Add;
}  // namespace

int64_t GameConfig::ExpToReachLevel(int32_t n) const {
  if (n <= 0 || !LevelExp || LevelExp->size() < 2) return 0;
  const std::size_t last = std::min<std::size_t>(static_cast<std::size_t>(n), LevelExp->size() - 1);
  int64_t total = 0;
  for (std::size_t i = 1; i <= last; ++i) total = SaturatingAdd(total, (*LevelExp)[i]);
  return total;
}

int32_t GameConfig::LevelForExp(int64_t exp) const {
  if (!LevelExp) return 0;
  // One running sum instead of ExpToReachLevel(i) for every i: the same totals.
  int64_t total = 0;
  for (std::size_t i = 1; i < LevelExp->size(); ++i) {
    total = SaturatingAdd(total, (*LevelExp)[i]);
    if (exp < total) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(LevelExp->size());
}
