/*
 * Looks layers up by name through Resolve; each accessor keeps its answer in a function-local
 * static, so the number is fixed from the first call.
 */
#include "Battle/LayersMan.h"

#include <string_view>

namespace {

int Resolve(std::string_view name) {
  if (const int layer = engine::Layers::NameToLayer(name); layer >= 0) return layer;
  for (int layer = 8; layer < engine::kLayerCount; ++layer) {
    if (engine::Layers::LayerToName(layer).empty()) {
      // Naming the slot reserves it: later lookups find this name, and other names skip it.
      engine::Layers::SetName(layer, std::string(name));
      return layer;
    }
  }
  // With no slot free, names share layer 0.
  return 0;
}

}  // namespace

int LayersMan::PlayerHit() {
  static const int layer = Resolve("PlayerHit");
  return layer;
}
int LayersMan::EnemyHit() {
  static const int layer = Resolve("EnemyHit");
  return layer;
}
int LayersMan::MapLayer() {
  static const int layer = Resolve("Map");
  return layer;
}
int LayersMan::Player() {
  static const int layer = Resolve("Player");
  return layer;
}
int LayersMan::Enemy() {
  static const int layer = Resolve("Enemy");
  return layer;
}
int LayersMan::UILayer() {
  static const int layer = Resolve("UI");
  return layer;
}
