/*
 * Keeps the sorting layers in one process-wide vector whose index serves as both id and drawing
 * position. Layers are only appended until Reset, so an id keeps its meaning up to then, and
 * "Default" at index 0 is there for unknown ids to fall back on.
 */
#include "Engine/Render/SortingLayers.h"

#include <vector>

namespace engine {
namespace {

struct Layer {
  std::string name;
  bool ySorted;
};

std::vector<Layer>& Layers() {
  static std::vector<Layer> layers{{"Default", false}};
  return layers;
}

}  // namespace

int SortingLayers::Define(std::string_view name, bool ySorted) {
  // For an existing name the ySorted argument is ignored; SetYSorted changes the flag.
  if (int id = IdOf(name); id >= 0) return id;
  Layers().push_back({std::string(name), ySorted});
  return static_cast<int>(Layers().size()) - 1;
}

int SortingLayers::IdOf(std::string_view name) {
  const auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return static_cast<int>(i);
  return -1;
}

// Ids are handed out in definition order, so the id is the drawing position.
int SortingLayers::OrderOf(int id) { return id >= 0 && id < count() ? id : 0; }

bool SortingLayers::IsYSorted(int id) { return id >= 0 && id < count() && Layers()[id].ySorted; }

void SortingLayers::SetYSorted(int id, bool ySorted) {
  if (id >= 0 && id < count()) Layers()[id].ySorted = ySorted;
}

std::string SortingLayers::NameOf(int id) { return id >= 0 && id < count() ? Layers()[id].name : std::string(); }

int SortingLayers::count() { return static_cast<int>(Layers().size()); }

void SortingLayers::Reset() { Layers() = {{"Default", false}}; }

}  // namespace engine
