/*
 * Applies modifiers to a unit's stats and merges modifier lists. ApplyMods walks its list once per
 * kind and hands each match to ApplyMod, which picks integer or speed arithmetic by stat.
 * SetBaseStat is the exception: it overwrites a stat instead of adding to it. Nothing is kept
 * between calls.
 */
#include "ShareClientServer/UnitStatSystem/UnitStatUtils.h"

#include <functional>
#include <limits>

#include "ShareClientServer/CheckedMath.h"

namespace {

constexpr int64_t kScale = 100000;  // MUL and BUFF values are parts of this
using checked::Saturate;
constexpr auto SaturatingAdd = checked::Add;

// base * val / 100000, the product in 128 bits (|base * val| < 2^126), the
// division truncating toward zero.
__int128 Scaled(int64_t base, int64_t val) { return static_cast<__int128>(base) * val / kScale; }

float Thousandths(int64_t val) { return static_cast<float>(val) / 1000.0f; }

}  // namespace

std::vector<Ref<StatModWrapper>> UnitStatUtils::ToWrappers(std::span<const StatMod> mods) {
  std::vector<Ref<StatModWrapper>> wrappers;
  wrappers.reserve(mods.size());
  for (const StatMod& mod : mods) wrappers.push_back(New<StatModWrapper>(mod));
  return wrappers;
}

UnitStat UnitStatUtils::SetBaseStat(UnitStat stat, const StatMod& mod, std::vector<StatMod>* leftover) {
  if (mod.Mod != ModKind::ADD) return stat;
  switch (mod.Stat) {
    case StatKind::ATK:
      stat.ATK = mod.Val;
      break;
    case StatKind::HP:
      stat.HP = mod.Val;
      break;
    case StatKind::DEF:
      stat.DEF = mod.Val;
      break;
    case StatKind::MOV_SPD:
      stat.MOV_SPD = Thousandths(mod.Val);
      break;
    default:
      if (leftover) leftover->push_back(mod);
      break;
  }
  return stat;
}

// With base 2000, Val 50000 gives 1000 as MUL but 3000 as BUFF.
int64_t UnitStatUtils::ModValue(int64_t base, const StatMod& mod) {
  switch (mod.Mod) {
    case ModKind::ADD:
      return SaturatingAdd(base, mod.Val);
    case ModKind::BUFF:
      // |base + base * val / 100000| < 2^127: no overflow before saturating.
      return Saturate(static_cast<__int128>(base) + Scaled(base, mod.Val));
    default:
      return Saturate(Scaled(base, mod.Val));
  }
}

float UnitStatUtils::ModValueSpeed(float base, const StatMod& mod) {
  // Val is scaled by 100 here and by 1000 below, together the same 100000: base 2 with BUFF 50000
  // gives t = 1000 and a result of 3.
  const float t = static_cast<float>(mod.Val) * base / 100.0f;
  switch (mod.Mod) {
    case ModKind::ADD:
      return base + Thousandths(mod.Val);
    case ModKind::BUFF:
      return base + t / 1000.0f;
    default:
      return t / 1000.0f;
  }
}

bool UnitStatUtils::ApplyMod(UnitStat& stat, const StatMod& mod) {
  switch (mod.Stat) {
    case StatKind::ATK:
      stat.ATK = ModValue(stat.ATK, mod);
      return true;
    case StatKind::HP:
      stat.HP = ModValue(stat.HP, mod);
      return true;
    case StatKind::DEF:
      stat.DEF = ModValue(stat.DEF, mod);
      return true;
    case StatKind::MOV_SPD:
      stat.MOV_SPD = ModValueSpeed(stat.MOV_SPD, mod);
      return true;
    default:
      return false;
  }
}

UnitStat UnitStatUtils::ApplyMods(UnitStat stat, std::span<const StatMod> mods, std::vector<StatMod>* leftover) {
  // The pass order decides the result, not the list order: ATK 100 with BUFF 50000, ADD 20 and MUL
  // 200000 goes 120, 240, 360. Modifiers within a pass compound, so two BUFFs of 10000 turn 100
  // into 121.
  for (const ModKind pass : {ModKind::ADD, ModKind::MUL, ModKind::BUFF}) {
    for (const StatMod& mod : mods) {
      if (mod.Mod != pass) continue;
      // ApplyMod must stay first in the condition, or nothing would be applied when leftover is
      // null.
      if (!ApplyMod(stat, mod) && leftover) leftover->push_back(mod);
    }
  }
  return stat;
}

void UnitStatUtils::MergeMods(std::span<const StatMod> source, std::vector<StatMod>& target) {
  // Appending to target may move its storage: when source lies in it, walk
  // a copy taken beforehand.
  const StatMod* begin = target.data();
  const StatMod* end = begin + target.size();
  // std::less orders pointers even into unrelated arrays, where a plain < gives no guaranteed
  // order.
  const std::less<const StatMod*> before;
  if (!source.empty() && before(source.data(), end) && before(begin, source.data() + source.size())) {
    const std::vector<StatMod> copy(source.begin(), source.end());
    MergeMods(copy, target);
    return;
  }
  // Entries appended here are matched by later ones, so duplicates within source collapse too: ATK
  // 1, HP 2, ATK 3 (all ADD) merged into an empty target gives ATK 4, HP 2.
  for (std::size_t i = source.size(); i-- > 0;) {
    const StatMod& mod = source[i];
    bool found = false;
    for (StatMod& existing : target) {
      if (existing.Stat == mod.Stat && existing.Mod == mod.Mod) {
        existing.Val = SaturatingAdd(existing.Val, mod.Val);
        found = true;
        break;
      }
    }
    if (!found) target.push_back(mod);
  }
}
