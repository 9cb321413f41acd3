/*
 * Turns each change report of a scroll view into the on or off state of its arrow objects.
 * Enabling finds the view and subscribes, a report re-reads the view's need to scroll and its
 * position, and disabling unsubscribes.
 */
#include "UI_Extensions/PelkoScrollRectDirectionNotice.h"

#include "UI_Extensions/PelkoScrollRect.h"

namespace {

void Show(const engine::WeakRef<engine::GameObject>& arrow, bool active) {
  if (engine::GameObject* o = arrow.get()) o->SetActive(active);
}

}  // namespace

PelkoScrollRect* PelkoScrollRectDirectionNotice::View() {
  if (!scrollRect) scrollRect = engine::WeakRef<PelkoScrollRect>(gameObject().GetComponent<PelkoScrollRect>());
  return scrollRect.get();
}

void PelkoScrollRectDirectionNotice::OnEnable() {
  PelkoScrollRect* view = View();
  if (!view) return;
  // Kept apart from the public scrollRect, which may be reassigned meanwhile: the listener id
  // belongs to this view and must be removed from it.
  listened_ = engine::WeakRef<PelkoScrollRect>(view);
  listener_ = view->onValueChanged.AddListener([this](glm::vec2 p) { OnScrollRectValueChanged(p); });
}

void PelkoScrollRectDirectionNotice::OnDisable() {
  if (PelkoScrollRect* view = listened_.get()) view->onValueChanged.RemoveListener(listener_);
  listened_.reset();
  listener_ = 0;
}

void PelkoScrollRectDirectionNotice::OnScrollRectValueChanged(glm::vec2) {
  PelkoScrollRect* view = View();
  if (!view) return;
  // Read from the view, not the report: the arrows follow its state now.
  const bool h = view->hNeedScrollContent(), v = view->vNeedScrollContent();
  // With a threshold of 0.1, position 0.05 shows only the right arrow (0.05 < 0.9) and 0.5 shows
  // both.
  Show(leftNotice, h && view->horizontalNormalizedPosition() > horizontalThresold);
  Show(rightNotice, h && view->horizontalNormalizedPosition() < 1 - horizontalThresold);
  Show(downNotice, v && view->verticalNormalizedPosition() > verticalThresold);
  Show(upNotice, v && view->verticalNormalizedPosition() < 1 - verticalThresold);
}
