#pragma once
// Base of every UI component: it sits on an object with a rectangle (one is
// added when missing) and hears when that rectangle changes.

#include "Engine/GameObject.h"
#include "Engine/UI/UiRect.h"

namespace engine {

class UiBehaviour : public Component {
 public:
  UiRect& rectTransform() const;
  // Enabled and in the active hierarchy.
  bool IsActive() const { return isActiveAndEnabled(); }

 protected:
  friend class UiRect;
  friend class UiGroup;
  // The local rectangle of the object changed (size or pivot).
  virtual void OnRectSizeChanged() {}
  // What the UI groups above allow (interaction) may have changed.
  virtual void OnCanvasGroupChanged() {}

 private:
  mutable UiRect* rect_ = nullptr;
};

}  // namespace engine
