#include "Engine/UI/UiBehaviour.h"

namespace engine {

UiRect& UiBehaviour::rectTransform() const {
  if (!rect_ || rect_->isDestroyed()) {
    rect_ = gameObject().GetComponent<UiRect>();
    if (!rect_) {
      // Added for the UI component: it starts at its anchors.
      rect_ = gameObject().AddComponent<UiRect>();
      rect_->SetAnchoredPosition({0, 0});
    }
  }
  return *rect_;
}

}  // namespace engine
