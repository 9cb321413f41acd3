#pragma once
// Object layers (0..31) and masks of layers, with the project's layer names.

#include <cstdint>
#include <string>
#include <string_view>
#include <initializer_list>

namespace engine {

// One bit per layer.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr int kLayerCount = 32;

class Layers {
 public:
  // Names a layer for the whole program (layer 0 is "Default").
  static void SetName(int layer, std::string name);
  // -1 when no layer has the name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static const std::string& LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static constexpr LayerMask MaskOf(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0;
  }
  static constexpr bool Contains(LayerMask mask, int layer) { return (mask & MaskOf(layer)) != 0; }
};

}  // namespace engine
