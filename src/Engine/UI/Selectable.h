#pragma once
// Base of the controls a player presses (buttons, toggles, sliders, scroll
// bars, input fields, dropdowns): whether it can be used, and how its
// target graphic shows its state (normal, pressed, disabled) by a colour
// tint or a sprite swap.
//
// A control can be used when its own interactable setting is on and every
// UI group above it allows interaction; a control that cannot be used
// ignores the pointer.

#include "Engine/Render/Color.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/UiBehaviour.h"

namespace engine {

class UiGraphic;
class UiImage;

class Selectable : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition : uint8_t { None, ColorTint, SpriteSwap };
  enum class State : uint8_t { Normal, Pressed, Disabled };
  struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1.f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // real seconds
  };
  struct SpriteState {
    SpriteRef pressed = nullptr;
    SpriteRef disabled = nullptr;
  };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // The own setting and what the UI groups above allow.
  bool IsInteractable() const;

  // The graphic that shows the state; the graphic on the object by default.
  UiGraphic* targetGraphic() const;
  void SetTargetGraphic(UiGraphic* graphic);
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState sprites;

  State currentState() const;
  bool IsPressed() const { return pressed_ && IsInteractable(); }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void OnEnable() override { Refresh(true); }
  void OnDisable() override;
  void OnCanvasGroupChanged() override { Refresh(false); }
  // Shows the state on the target graphic.
  virtual void DoStateTransition(State state, bool instant);
  void Refresh(bool instant) { DoStateTransition(currentState(), instant); }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  mutable WeakRef<UiGraphic> target_;
  mutable bool targetSet_ = false;
  SpriteRef normalSprite_ = nullptr;
  bool normalSpriteKnown_ = false;
};

}  // namespace engine
