/*
 * Checks power-up rows and converts between battle exp and battle level. BuffRowFaults collects
 * the text that ParamsFault gives for each row, which tests the length against ParamsNeeded before
 * it looks at values. ExpToReachLevel and LevelForExp sum LevelExp from entry 1 with the same
 * addition, so their totals agree.
 */
#include "ShareClientServer/Config/GameConfig.h"

#include <algorithm>
#include <limits>

#include "Engine/Json.h"
#include "Engine/JsonEnum.h"
#include "ShareClientServer/CheckedMath.h"

ENGINE_JSON_DEFINE(BuffStat, Type, MaxCount, RandomRate, Params, ChapUnlock)
ENGINE_JSON_DEFINE(BuffData, Buff, P1, P2, P3, P4)
ENGINE_JSON_DEFINE(GameConfig, Buffs, LevelExp, IncBossATK, RangePick, ThoiGianBatTu, ThoiGianBatTuHoiSinh,
                   BanKinhNoHoiSinh, ThoiGianBanDem, ChiSoBanDau)

namespace {
constexpr auto SaturatingAdd = checked::Add;

// How many Params entries each kind reads (STATS_UP: its two splits and two
// stat pairs at least).
std::size_t ParamsNeeded(BuffType type) {
  switch (type) {
    case BuffType::RANGE_UP:
    case BuffType::REVIVE:
      return 3;
    case BuffType::GIANT:
    case BuffType::SUPER_CRIT:
    case BuffType::STANDING_STILL:
    case BuffType::SLOW_SPELL:
    case BuffType::EVASION_BUILD:
    case BuffType::LINKEN:
      return 2;
    case BuffType::STATS_UP:
      return 6;
    case BuffType::END_OF_BUFF_TYPE:
      return 0;
    // A kind without its own case needs one entry, so a new kind that reads more must be added
    // above or short rows pass.
    default:
      return 1;
  }
}
}  // namespace

int32_t BuffStat::Param(std::size_t i, int32_t fallback) const {
  return Params && i < Params->size() ? (*Params)[i] : fallback;
}

std::string BuffStat::ParamsFault() const {
  const std::string name = engine::EnumName(Type);
  const std::size_t have = Params ? Params->size() : 0;
  const std::size_t need = ParamsNeeded(Type);
  // The length comes first because Param gives 0 for a missing entry, which the value tests below
  // would report as a wrong value.
  if (have < need)
    return name + " needs " + std::to_string(need) + " parameters, has " + std::to_string(have);
  switch (Type) {
    case BuffType::RANGE_UP:
      if (Param(1) < 100) return name + " shrinks the pick-up radius (" + std::to_string(Param(1)) + " %)";
      break;
    case BuffType::REVIVE:
      if (Param(2) < 1) return name + " revives with no HP";
      break;
    case BuffType::STATS_UP: {
      // The two splits are an even count, so an odd length means a broken pair: with 7 entries,
      // the stat at index 6 has no amount.
      if (have % 2 != 0) return name + " has a stat without an amount";
      // With the first split not above the second, one lower and one upper test bound both: 30, 30
      // passes and 60, 40 fails.
      if (Param(0) < 0 || Param(1) > 100 || Param(0) > Param(1))
        return name + " splits outside 0 ... 100 (" + std::to_string(Param(0)) + ", " + std::to_string(Param(1)) + ")";
      // Steps over the stat numbers at 2, 4 and so on; the amounts between them are not checked.
      for (std::size_t i = 2; i < have; i += 2) {
        const int32_t kind = Param(i);
        if (kind < 0 || kind > static_cast<int32_t>(StatKind::INTERVAL) || kind == 3)
          return name + " names no stat (" + std::to_string(kind) + ")";
      }
      break;
    }
    default:
      break;
  }
  return {};
}

std::vector<std::string> GameConfig::BuffRowFaults() const {
  std::vector<std::string> faults;
  if (!Buffs) return faults;
  bool statsUp = false;
  for (const BuffStat& row : *Buffs) {
    if (std::string fault = row.ParamsFault(); !fault.empty()) faults.push_back("power-up " + fault);
    statsUp = statsUp || row.Type == BuffType::STATS_UP;
  }
  // Every offer falls back on STATS_UP when nothing else is left to draw.
  if (!Buffs->empty() && !statsUp) faults.push_back("power-up STATS_UP has no row, and offers fall back on it");
  return faults;
}

int64_t GameConfig::ExpToReachLevel(int32_t n) const {
  // Fewer than two entries leave nothing to sum, and on an empty list the size() - 1 below would
  // wrap around.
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
    // Exp equal to a total has already reached that level, hence the strict comparison. With
    // LevelExp 0, 10, 20, exp 9 gives 1, exp 10 gives 2 and exp 30 gives 3, the list's length.
    if (exp < total) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(LevelExp->size());
}
