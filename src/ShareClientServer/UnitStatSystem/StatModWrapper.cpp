/*
 * Converts between plain modifiers and their shared wrapper records, stopping at the shorter of
 * the two lists.
 */
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"

#include <algorithm>

#include "Engine/Json.h"

ENGINE_JSON_DEFINE(StatModWrapper, Stat, Mod, Val)

std::size_t StatModWrapper::CopyToArray(std::span<StatMod> target, std::span<const Ref<StatModWrapper>> wrappers) {
  const std::size_t n = std::min(target.size(), wrappers.size());
  for (std::size_t i = 0; i < n; ++i) target[i] = wrappers[i] ? wrappers[i]->ToStatMod() : StatMod{};
  return n;
}

std::size_t StatModWrapper::FillFrom(std::span<Ref<StatModWrapper>> wrapperArray, std::span<const StatMod> mods) {
  const std::size_t n = std::min(wrapperArray.size(), mods.size());
  // Each slot gets a new record, so a record it referred to before is replaced, not edited.
  for (std::size_t i = 0; i < n; ++i) wrapperArray[i] = New<StatModWrapper>(mods[i]);
  return n;
}
