#include "Battle/HeadgearVisual.h"

#include "Engine/Render/Renderable.h"

void HeadgearVisual::SetSorting(int sortingLayer, int sortingOrder) {
  for (engine::Renderable* r : gameObject().GetComponentsInChildren<engine::Renderable>(true)) {
    r->sortingLayer = sortingLayer;
    r->sortingOrder = sortingOrder;
  }
}
