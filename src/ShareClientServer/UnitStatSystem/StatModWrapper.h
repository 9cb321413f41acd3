#pragma once
// The form in which saved and protocol records hold stat modifiers (an
// item's rolled stats, a battle's hero and monster modifiers): a shared
// record with the fields of a StatMod. Lists hold Ref<StatModWrapper>.

#include <cstddef>
#include <cstdint>
#include <span>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

struct StatModWrapper {
  StatKind Stat = StatKind::ATK;
  ModKind Mod = ModKind::ADD;
  int64_t Val = 0;

  StatModWrapper() = default;
  explicit StatModWrapper(const StatMod& mod) : Stat(mod.Stat), Mod(mod.Mod), Val(mod.Val) {}
  StatModWrapper(const StatModWrapper&) = default;
  StatModWrapper& operator=(const StatModWrapper&) = default;

  StatMod ToStatMod() const { return StatMod{Stat, Mod, Val}; }

  // Writes the wrappers' values into target from its first slot, in order,
  // as far as target reaches (a null wrapper writes a default StatMod).
  // Answers how many slots were written.
  static std::size_t CopyToArray(std::span<StatMod> target, std::span<const Ref<StatModWrapper>> wrappers);
  // Puts new wrappers of mods into wrapperArray from its first slot, in
  // order, as far as the array reaches. Answers how many were put.
  static std::size_t FillFrom(std::span<Ref<StatModWrapper>> wrapperArray, std::span<const StatMod> mods);

  bool operator==(const StatModWrapper&) const = default;

  ENGINE_JSON_RECORD(StatModWrapper)
};
