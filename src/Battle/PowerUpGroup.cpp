/*
 * Draws an offer of power-ups and passes the chosen one to the player. Prepare must run first: it
 * finds the unlocked kinds, then for each place draws a kind by weight and fills in its parameters
 * from the configuration. Both steps may use RandomInt, so they share one random sequence. The
 * offer then stays unchanged until PickBuff accepts one entry, after which further picks are
 * ignored until the next Prepare.
 */
#include "Battle/PowerUpGroup.h"

#include <algorithm>
#include <limits>

#include "Battle/BattleRandom.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/QuanlyNguoichoi.h"
#include "Engine/Log.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

bool Contains(const std::vector<BuffType>& list, BuffType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

DonViChienDau* Hero() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  return manager ? manager->GetHero() : nullptr;
}

// Values beyond the 32-bit range stop at its ends instead of wrapping: 3000000000 becomes
// 2147483647.
int32_t ToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

int PowerUpGroup::RandomInt(int n) {
  // The player's generator comes first and the battle's offer stream stands in for it. Callers
  // rely on a result from 0 to n - 1; with neither present it is 0, which picks the first
  // candidate.
  if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) return player->RandomInt(n);
  if (QuanlyManchoi* manager = QuanlyManchoi::instance())
    return manager->Random().Stream(BattleRandom::kOffers).Range(0, n);
  return 0;
}

void PowerUpGroup::Prepare(int offerCount) {
  offerCount_ = offerCount;
  picked_ = false;
  offeredBuffs_.clear();
  unlockedTypes_.clear();
  const QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  const BattleData* battle = player && player->GetBattleData() ? player->GetBattleData().get() : nullptr;
  // Chapter and level in one number: chapter 3, level 7 is 307. Without battle data it is 0, which
  // leaves only rows whose ChapUnlock is 0 or less.
  const int64_t at = battle ? static_cast<int64_t>(battle->ChapID) * 100 + battle->LvlIdx : 0;
  if (ConfigManager::Game && ConfigManager::Game->Buffs) {
    for (const BuffStat& row : *ConfigManager::Game->Buffs)
      if (row.RandomRate > 0 && at >= row.ChapUnlock) unlockedTypes_.push_back(row.Type);
  }
  excludedTypes_.clear();
  const QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (manager && manager->GetBattleData() && manager->GetBattleData()->Mod == BattleMod::TheGioi)
    excludedTypes_.push_back(BuffType::REVIVE);
  // An entry's kind and values are drawn before the next kind, so reordering these steps would
  // change what a given random sequence offers.
  for (int i = 0; i < offerCount; ++i) {
    const BuffType type = DrawBuffType(excludedTypes_);
    excludedTypes_.push_back(type);  // no kind twice in one offer
    offeredBuffs_.push_back(MakeBuffData(type));
  }
}

BuffType PowerUpGroup::DrawBuffType(const std::vector<BuffType>& excluded) {
  candidates_.clear();
  int64_t sum = 0;
  const DonViChienDau* hero = Hero();
  if (ConfigManager::Game && ConfigManager::Game->Buffs) {
    for (const BuffStat& row : *ConfigManager::Game->Buffs) {
      if (Contains(excluded, row.Type)) continue;
      const int held = hero ? hero->CountBuff(row.Type) : 0;
      // A cap of 0 or less leaves the kind uncapped, as everywhere else.
      if (row.RandomRate >= 1 && (row.MaxCount <= 0 || held < row.MaxCount) && Contains(unlockedTypes_, row.Type)) {
        // Points into the configuration's rows, so the list is valid only during this draw and is
        // rebuilt for the next.
        candidates_.push_back(&row);
        sum += row.RandomRate;
      }
    }
  }
  // The fallback when no row qualifies, given even if STATS_UP is itself excluded.
  if (sum <= 0) return BuffType::STATS_UP;
  int64_t r = RandomInt(static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max())));
  // Weighted choice: with rates 10, 30 and 60 and r = 35, the first row leaves 25, which is below
  // 30, so the second is taken.
  for (const BuffStat* row : candidates_) {
    if (r < row->RandomRate) return row->Type;
    r -= row->RandomRate;
  }
  return BuffType::STATS_UP;
}

BuffData PowerUpGroup::MakeBuffData(BuffType type) {
  BuffData d;
  d.Buff = type;
  BuffStat row;
  try {
    row = ConfigManager::GetBuff(type);
  } catch (const std::exception& e) {
    // The loaded rules always have the row (checked when they load).
    engine::Log::Error(std::string("PowerUpGroup: ") + e.what());
    // The entry keeps its place in the offer with its kind only.
    return d;
  }
  const auto p = [&](std::size_t i) { return row.Param(i); };
  switch (type) {
    case BuffType::RANGE_UP:
      d.P1 = p(0), d.P2 = p(1), d.P3 = p(2);
      break;
    case BuffType::GIANT:
    case BuffType::SUPER_CRIT:
    case BuffType::STANDING_STILL:
    case BuffType::SLOW_SPELL:
    case BuffType::EVASION_BUILD:
      d.P1 = p(0), d.P2 = p(1);
      break;
    case BuffType::LINKEN:
      // Widened to 64 bits before multiplying, so a large parameter is capped by ToInt32 and does
      // not overflow.
      d.P1 = ToInt32(int64_t{p(0)} * 100), d.P2 = p(1);
      break;
    case BuffType::REVIVE:
      d.P1 = ToInt32(int64_t{p(0)} * 100), d.P2 = p(1), d.P3 = p(2);
      break;
    case BuffType::MELEE_BUILD:
    case BuffType::RANGE_BUILD:
    case BuffType::ELEMENT_BUILD:
    case BuffType::PET_POWER:
    case BuffType::WEAPON_MASTER:
    case BuffType::ONE_WEAPON:
    case BuffType::BERSERK:
      d.P1 = p(0);
      break;
    // Eight parameters make (8 - 2) / 2 = 3 pairs. Subtracting at most the list's own size keeps
    // the unsigned result from wrapping when it has fewer than two.
    case BuffType::STATS_UP: {
      // [lowest split, highest split, kind, value, kind, value, ...]
      const int pairs = row.Params ? static_cast<int>((row.Params->size() - std::min<std::size_t>(2, row.Params->size())) / 2) : 0;
      if (pairs < 2) {
        engine::Log::Error("PowerUpGroup: STATS_UP needs two stat pairs at least");
        return d;
      }
      const int lo = p(0), hi = p(1);
      // The first stat's share in percent, both ends included: 40 and 60 draw 0 to 20 and give 40
      // to 60. A highest split below the lowest yields the lowest.
      const int g = std::clamp(lo + RandomInt(std::max(0, hi - lo) + 1), 0, 100);
      const int first = RandomInt(pairs);
      // Draws from one pair fewer and steps over the first, so the two differ with equal chances:
      // of four pairs with first 1, draws 0, 1, 2 mean 0, 2, 3.
      int second = RandomInt(pairs - 1);
      if (second >= first) ++second;
      const DonViChienDau* hero = Hero();
      const int64_t maxHP = hero ? hero->MaxHP() : 0;
      const auto amount = [&](int pair, int share) {
        const auto kind = static_cast<StatKind>(p(2 + 2 * static_cast<std::size_t>(pair)));
        // Whole-number division drops the remainder: a value of 15 at share 45 is 675 / 100 = 6.
        int64_t a = int64_t{p(3 + 2 * static_cast<std::size_t>(pair))} * share / 100;
        // Regeneration is given in hit points of the hero's maximum.
        if (kind == StatKind::REGEN) a = static_cast<int64_t>(static_cast<__int128>(maxHP) * a / 100);
        return std::pair{static_cast<int32_t>(kind), ToInt32(a)};
      };
      std::tie(d.P1, d.P2) = amount(first, g);
      // Gets the rest of the 100 percent, so a larger first stat means a smaller second one.
      std::tie(d.P3, d.P4) = amount(second, 100 - g);
      break;
    }
    // Kinds not listed above carry no parameters in the offer.
    default:
      break;
  }
  return d;
}

void PowerUpGroup::PickBuff(int index) {
  if (picked_ || index < 0 || index >= static_cast<int>(offeredBuffs_.size())) return;
  // Set before the player is called, so a second pick arriving during that call is refused too.
  picked_ = true;
  if (QuanlyNguoichoi* player = QuanlyNguoichoi::instance()) player->PickPowerUp(offeredBuffs_[static_cast<std::size_t>(index)]);
}
