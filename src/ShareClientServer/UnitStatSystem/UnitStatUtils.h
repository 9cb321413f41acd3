#pragma once
// Combining stat modifiers with a unit's stats.
//
// Integer rules: a MUL or BUFF value is a part of 100000; the product is
// taken first (in 128 bits, so it never overflows) and divided last,
// truncating toward zero. A result beyond the range of int64_t saturates to
// INT64_MAX or INT64_MIN; so does a flat ADD whose sum leaves the range.

#include <cstdint>
#include <span>
#include <vector>

#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"
#include "ShareClientServer/UnitStatSystem/UnitStat.h"

class UnitStatUtils {
 public:
  UnitStatUtils() = delete;

  // New wrappers of mods, same length and order.
  static std::vector<Ref<StatModWrapper>> ToWrappers(std::span<const StatMod> mods);

  // For an ADD modifier: ATK, HP or DEF is set to Val, MOV_SPD to Val / 1000,
  // and any other stat is appended to leftover (when given). A modifier of
  // another kind changes nothing.
  static UnitStat SetBaseStat(UnitStat stat, const StatMod& mod, std::vector<StatMod>* leftover = nullptr);

  // ADD: base + Val; BUFF: base + base * Val / 100000; any other kind:
  // base * Val / 100000 (see the integer rules above).
  static int64_t ModValue(int64_t base, const StatMod& mod);
  // With t = Val * base / 100 (single precision): ADD: base + Val / 1000;
  // BUFF: base + t / 1000; any other kind: t / 1000.
  static float ModValueSpeed(float base, const StatMod& mod);

  // ATK, HP and DEF take ModValue, MOV_SPD takes ModValueSpeed, and the
  // answer is true; any other stat is left alone and the answer is false.
  static bool ApplyMod(UnitStat& stat, const StatMod& mod);

  // Three passes over mods, each in list order: every ADD, then every MUL,
  // then every BUFF modifier goes through ApplyMod; one it refuses is
  // appended to leftover (when given), so leftovers come ADDs first, then
  // MULs, then BUFFs. Modifiers of any other kind number are neither applied
  // nor passed on. An empty list leaves the stat as it is.
  static UnitStat ApplyMods(UnitStat stat, std::span<const StatMod> mods, std::vector<StatMod>* leftover = nullptr);

  // Sums source into target: walking source from its last element to its
  // first, each one's Val is added to the first target entry of the same
  // Stat and Mod, or a copy is appended when there is none. source may be
  // (part of) target itself.
  static void MergeMods(std::span<const StatMod> source, std::vector<StatMod>& target);
};
