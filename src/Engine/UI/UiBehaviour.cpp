#include "Engine/UI/UiBehaviour.h"

namespace engine {

UiRect& UiBehaviour::rectTransform() const {
  if (!rect_ || rect_->isDestroyed()) {
    rect_ = gameObject().GetComponent<UiRect>();
    if (!rect_) rect_ = gameObject().AddComponent<UiRect>();
  }
  return *rect_;
}

}  // namespace engine
