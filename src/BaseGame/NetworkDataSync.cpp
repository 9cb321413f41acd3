/*
 * Keeps one shared list of weak references to the enabled components, in the order they were
 * enabled. OnEnable and OnDisable maintain it, and reading it sweeps out dead entries.
 */
#include "BaseGame/NetworkDataSync.h"

#include <algorithm>

namespace {

std::vector<engine::WeakRef<NetworkDataSync>>& Registry() {
  static std::vector<engine::WeakRef<NetworkDataSync>> registry;
  return registry;
}

}  // namespace

const std::vector<engine::WeakRef<NetworkDataSync>>& NetworkDataSync::ListNetworkData() {
  auto& registry = Registry();
  // Entries of components freed without their disable notice (a runtime torn
  // down) are dropped here.
  registry.erase(std::remove_if(registry.begin(), registry.end(), [](const auto& ref) { return !ref.get(); }),
                 registry.end());
  // This is the live list, not a copy: a component enabled or disabled while a caller iterates
  // changes it and can invalidate the iterators.
  return registry;
}

void NetworkDataSync::OnEnable() {
  auto& registry = Registry();
  const bool listed = std::any_of(registry.begin(), registry.end(), [this](const auto& ref) { return ref.get() == this; });
  if (!listed) registry.emplace_back(this);
}

void NetworkDataSync::OnDisable() {
  auto& registry = Registry();
  registry.erase(std::remove_if(registry.begin(), registry.end(), [this](const auto& ref) { return ref.get() == this; }),
                 registry.end());
}
