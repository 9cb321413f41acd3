#include "SafeArea/SafeAreaHelper.h"

#include "SafeArea/CanvasHelper.h"

void SafeAreaHelper::Register() {
  CanvasHelper* found = nullptr;
  for (engine::GameObject* o = &gameObject(); o && !found; o = o->parent()) found = o->GetComponent<CanvasHelper>();
  // Out of the old list first, also when it stays with the same helper, so
  // that moves do not pile up entries.
  if (CanvasHelper* old = canvasHelper_.get()) old->RemoveSafeAreaHelper(rectTransform());
  canvasHelper_ = engine::WeakRef<CanvasHelper>(found);
  if (!found) return;
  found->AddSafeAreaHelper(rectTransform());
  found->ApplySafeArea(rectTransform());
}

void SafeAreaHelper::OnDestroy() {
  if (CanvasHelper* helper = canvasHelper_.get()) helper->RemoveSafeAreaHelper(rectTransform());
}
