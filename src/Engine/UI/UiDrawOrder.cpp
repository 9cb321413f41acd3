/*
 * Flattens the canvases into one list by walking the subtree of each sorting canvas depth first.
 * An object's own components come before its children, so children end up in front.
 */
#include "Engine/UI/UiDrawOrder.h"

#include "Engine/Render/Renderable.h"
#include "Engine/Runtime.h"
#include "Engine/UI/UiCanvas.h"
#include "Engine/UI/UiGraphic.h"

namespace engine {
namespace {

void Collect(GameObject& object, const UiCanvas& sorting, std::vector<UiDrawItem>& out) {
  if (!object.activeInHierarchy() || object.isDestroyed()) return;
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled() || c->isDestroyed()) continue;
    if (auto* g = dynamic_cast<UiGraphic*>(c.get()))
      out.push_back({&sorting, g, nullptr});
    else if (auto* r = dynamic_cast<Renderable*>(c.get()))
      out.push_back({&sorting, nullptr, r});
  }
  for (GameObject* child : object.children()) {
    const UiCanvas* nested = child->GetComponent<UiCanvas>();
    // SortingCanvases lists this canvas by itself, so descending here would add its items twice
    // and in the wrong place.
    if (nested && nested->isActiveAndEnabled() && &nested->sortingCanvas() == nested) continue;
    Collect(*child, sorting, out);
  }
}

}  // namespace

std::vector<UiDrawItem> CollectUiDrawOrder(Runtime& runtime) {
  std::vector<UiDrawItem> out;
  for (UiCanvas* canvas : UiCanvas::SortingCanvases(runtime)) Collect(canvas->gameObject(), *canvas, out);
  return out;
}

}  // namespace engine
