#pragma once
// The order in which canvases draw and pointers hit: the sorting canvases
// back to front (see UiCanvas), inside each its active objects in hierarchy
// order, parents before children; a nested canvas that overrides sorting
// takes its subtree to its own place.

#include <vector>

namespace engine {

class Renderable;
class Runtime;
class UiCanvas;
class UiGraphic;

struct UiDrawItem {
  const UiCanvas* canvas = nullptr;  // the sorting canvas it is drawn with
  UiGraphic* graphic = nullptr;      // a UI graphic, or
  Renderable* drawable = nullptr;    // a sprite or emitter under a canvas
};

// Enabled graphics and drawables, back to front.
std::vector<UiDrawItem> CollectUiDrawOrder(Runtime& runtime);

}  // namespace engine
