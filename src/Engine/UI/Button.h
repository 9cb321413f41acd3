#pragma once
// A button: onClick fires when the player presses and releases it (with the
// primary button, without dragging away) while it can be used.

#include "Engine/Event.h"
#include "Engine/UI/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& data) override {
    if (data.button == PointerButton::Left && IsActive() && IsInteractable()) onClick.Invoke();
  }
};

}  // namespace engine
