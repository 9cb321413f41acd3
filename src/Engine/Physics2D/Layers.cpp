/*
 * Keeps one program-wide table of layer names, built on first use, that names are written to,
 * searched by text or read by index.
 */
#include "Engine/Physics2D/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, kLayerCount>& Names() {
  static std::array<std::string, kLayerCount> names = [] {
    std::array<std::string, kLayerCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) Names()[static_cast<size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < kLayerCount ? Names()[static_cast<size_t>(layer)] : empty;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  // An unknown name yields -1, which MaskOf turns into 0; layers 0 and 3 together give 1 | 8 = 9.
  for (auto name : names) mask |= MaskOf(NameToLayer(name));
  return mask;
}

}  // namespace engine
