#pragma once
// The joystick's on-screen control: a touch area over the lower part of the
// battle screen. One finger (or the mouse) is captured at a time; where it
// lands the stick's base appears (the floating placement) and the knob
// follows the finger. The value is (finger - base) / radius, zero within
// the dead zone, at most of length 1 (in the dynamic placement the base
// trails a finger pushed beyond the radius); every change goes to the hero's move
// input, and releasing sends zero. Other fingers are ignored until the
// captured one lifts.
//
// Main thread only.

#include <glm/vec2.hpp>

#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/UiBehaviour.h"

namespace engine {
class UiRect;
}

class JoystickControl : public engine::UiBehaviour,
                        public engine::IPointerDownHandler,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler {
 public:
  float radius = 128.f;  // canvas units
  float deadZone = 0.1f;
  // The base trails the finger once it is pushed beyond the radius.
  bool dynamic = false;
  engine::WeakRef<engine::UiRect> background;
  engine::WeakRef<engine::UiRect> handle;
  // The arrow that turns toward the stick's direction; it fades in while
  // the stick is pushed and out when it is let go (0.1 s of real time).
  engine::WeakRef<engine::UiRect> indicator;

  // Builds the area, the base and the knob under the parent (stretched over it).
  static JoystickControl* Create(engine::UiRect& parent);

  glm::vec2 value() const { return value_; }
  int capturedPointer() const { return captured_; }

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnInitializePotentialDrag(engine::PointerEventData& data) override { data.useDragThreshold = false; }
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  // The keys' push: unit length in one of eight directions, or zero.
  static glm::vec2 KeyPush();
  bool LocalPoint(const engine::PointerEventData& data, glm::vec2& local) const;
  void Send(glm::vec2 value);

  int captured_ = engine::kNoPointer;
  glm::vec2 centre_{0.f};
  glm::vec2 value_{0.f};
  float arrowAlpha_ = 0.f;
};
