#pragma once
// The on-screen stick: a finger on the joystick's area becomes a 2D value
// that is written to a control of the input system (m_ControlPath, the
// virtual stick the hero's move action is bound to).
//
// One pointer at a time: the first one that presses is followed until it is
// released; others are ignored meanwhile. The value is the pointer's offset
// from the background's centre in background radii, with the axis option
// applied, zero at or below the dead zone and cut to length 1 beyond it;
// RawInput keeps it before the dead zone and the cut (it may exceed 1).
// Releasing the stick writes zero; so does disabling it while a finger
// holds it (the screen that holds it goes), which lets the finger go.
//
// HorizontalValue / VerticalValue snap to -1, 0 or 1 when asked (an 8-way
// stick with 45 degree sectors); what is written to the control is never
// snapped.
//
// Main thread only; pointer events come from the UI's event system.

#include <string>

#include <glm/vec2.hpp>

#include "Engine/Event.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/UiBehaviour.h"

namespace engine {
class Camera;
class UiCanvas;
}  // namespace engine

enum class AxisOptions : int { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public engine::UiBehaviour,
                 public engine::IPointerDownHandler,
                 public engine::IInitializePotentialDragHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
 public:
  using OnPointerEvent = engine::Event<engine::PointerEventData&>;

  static constexpr std::string_view kDefaultControlPath = "<Gamepad>/leftStick";

  // ---- Settings ----------------------------------------------------------------
  engine::WeakRef<engine::UiRect> background;
  engine::WeakRef<engine::UiRect> handle;
  std::string m_ControlPath{kDefaultControlPath};

  float HandleRange() const { return handleRange_; }
  void SetHandleRange(float value);
  float DeadZone() const { return deadZone_; }
  void SetDeadZone(float value);
  AxisOptions GetAxisOptions() const { return axisOptions_; }
  void SetAxisOptions(AxisOptions value) { axisOptions_ = value; }
  bool SnapX() const { return snapX_; }
  void SetSnapX(bool value) { snapX_ = value; }
  bool SnapY() const { return snapY_; }
  void SetSnapY(bool value) { snapY_ = value; }

  // ---- Value ---------------------------------------------------------------------
  bool IsReady() const { return ready_; }
  float HorizontalValue() const;
  float VerticalValue() const;
  glm::vec2 StickDirection() const { return {HorizontalValue(), VerticalValue()}; }
  glm::vec2 StickValue() const { return stickValue_; }
  glm::vec2 RawInput() const { return rawInput_; }
  int CapturedPointer() const { return capturedPointer_; }

  int AddPointerDownListener(OnPointerEvent::Handler h) { return onPointerDown_.AddListener(std::move(h)); }
  void RemovePointerDownListener(int id) { onPointerDown_.RemoveListener(id); }
  int AddPointerUpListener(OnPointerEvent::Handler h) { return onPointerUp_.AddListener(std::move(h)); }
  void RemovePointerUpListener(int id) { onPointerUp_.RemoveListener(id); }

  // ---- Pointer handlers -----------------------------------------------------------
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnInitializePotentialDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 protected:
  void Start() override;
  void OnDisable() override;
  // One step of the drag: magnitude, direction (unit or zero), the
  // background's radius and the event camera. The base applies the dead
  // zone and the cut to 1 and writes the value.
  virtual void ProcessInput(float magnitude, glm::vec2 normalised, glm::vec2 radius, const engine::Camera* camera);
  // The background's anchored position that puts its centre under a screen
  // point (zero when the point cannot be mapped).
  glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screen) const;
  void SetStickValue(glm::vec2 value) { stickValue_ = value; }
  bool Captures(int pointerId) const;
  // The canvas's camera in camera mode, else none.
  const engine::Camera* EventCamera() const;

 private:
  float Snap(float value, bool horizontal) const;
  void Send(glm::vec2 value) const;

  bool ready_ = false;
  float handleRange_ = 1;
  float deadZone_ = 0;
  AxisOptions axisOptions_ = AxisOptions::Both;
  bool snapX_ = false;
  bool snapY_ = false;
  engine::WeakRef<engine::UiCanvas> parentCanvas_;
  const engine::Camera* eventCamera_ = nullptr;
  glm::vec2 stickValue_{0.f};
  glm::vec2 rawInput_{0.f};
  OnPointerEvent onPointerDown_;
  OnPointerEvent onPointerUp_;
  int capturedPointer_ = engine::kNoPointer;
};
