/*
 * Turns pointer events into a stick value and writes it to the input control. A press captures the
 * pointer and runs straight into OnDrag, which measures the offset, lets ProcessInput shape and
 * send it, then places the handle from the result. Release and disabling both free the pointer,
 * centre the handle and send zero. Events are ignored until Start has set ready_, and
 * capturedPointer_ decides whose events count.
 */
#include "Battle/Joystick.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Input/InputAction.h"
#include "Engine/Log.h"
#include "Engine/UI/UiCanvas.h"

namespace {

constexpr float kNearlyZero = 1e-5f;

// The angle in degrees between two vectors, 0 ... 180; 0 when one is nearly zero.
float AngleBetween(glm::vec2 a, glm::vec2 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la <= kNearlyZero || lb <= kNearlyZero) return 0.f;
  // Rounding can push the cosine slightly past 1, where acos would return NaN.
  const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
  return std::acos(c) * 57.29577951308232f;
}

// Zero counts as positive here; Snap returns before calling this with 0.
float Sign(float v) { return v >= 0 ? 1.f : -1.f; }

}  // namespace

void Joystick::SetHandleRange(float value) { handleRange_ = std::abs(value); }
void Joystick::SetDeadZone(float value) { deadZone_ = std::abs(value); }

void Joystick::Start() {
  handleRange_ = std::abs(handleRange_);
  deadZone_ = std::abs(deadZone_);
  // The search begins at the parent and falls back to this object itself. With no canvas at all
  // the stick still works, at a scale of 1.
  parentCanvas_ = gameObject().parent() ? engine::UiCanvas::Of(*gameObject().parent()) : nullptr;
  if (!parentCanvas_) parentCanvas_ = engine::UiCanvas::Of(gameObject());
  if (!parentCanvas_) engine::Log::Error("Joystick: the joystick is not placed inside a canvas");
  const glm::vec2 centre(0.5f);
  if (engine::UiRect* b = background.get()) b->SetPivot(centre);
  if (engine::UiRect* h = handle.get()) {
    h->SetAnchors(centre, centre);
    h->SetPivot(centre);
    h->SetAnchoredPosition(glm::vec2(0.f));
  }
  ready_ = true;
}

bool Joystick::Captures(int pointerId) const {
  return capturedPointer_ == engine::kNoPointer || capturedPointer_ == pointerId;
}

void Joystick::OnPointerDown(engine::PointerEventData& data) {
  if (!ready_ || !Captures(data.pointerId)) return;
  capturedPointer_ = data.pointerId;
  // The capture must be set before this call, since OnDrag drops any pointer that is not the
  // captured one. A press therefore moves the stick at once, and the listeners then see the new
  // value.
  OnDrag(data);
  onPointerDown_.Invoke(data);
}

// The stick follows every move of its finger, not only those past the drag threshold.
void Joystick::OnInitializePotentialDrag(engine::PointerEventData& data) {
  if (ready_ && Captures(data.pointerId)) data.useDragThreshold = false;
}

void Joystick::OnDrag(engine::PointerEventData& data) {
  if (!ready_ || data.pointerId != capturedPointer_) return;
  engine::UiCanvas* canvas = parentCanvas_.get();
  eventCamera_ = EventCamera();
  engine::UiRect* b = background.get();
  if (!b) return;
  const glm::vec2 c = b->LocalToScreenPoint(b->rect().center());
  const glm::vec2 r = b->sizeDelta() * 0.5f;
  const float scale = canvas ? canvas->scaleFactor() : 1.f;
  glm::vec2 value{0.f};
  // The radius is in canvas units and the offset in screen pixels, hence the scale. With radius
  // 100 and scale 2, a pointer 100 pixels right of the centre gives x = 0.5. A background without
  // size leaves the value at zero.
  if (r.x > 0 && r.y > 0 && scale > 0) value = (data.position - c) / (r * scale);
  if (axisOptions_ == AxisOptions::Horizontal) value.y = 0;
  if (axisOptions_ == AxisOptions::Vertical) value.x = 0;
  stickValue_ = value;
  rawInput_ = value;
  const float m = glm::length(value);
  const glm::vec2 n = m <= kNearlyZero ? glm::vec2(0.f) : value / m;
  // Has to come before the handle is placed, because it may zero or shorten stickValue_; the
  // handle then shows the shaped value, not the raw one.
  ProcessInput(m, n, r, eventCamera_);
  if (engine::UiRect* h = handle.get()) h->SetAnchoredPosition(stickValue_ * r * handleRange_);
}

void Joystick::ProcessInput(float magnitude, glm::vec2 normalised, glm::vec2, const engine::Camera*) {
  // Values between the dead zone and 1 pass unchanged, with no rescaling: with a dead zone of 0.2,
  // a length of 0.21 stays 0.21.
  if (magnitude <= deadZone_) {
    stickValue_ = glm::vec2(0.f);
  } else if (magnitude > 1) {
    stickValue_ = normalised;
  }
  Send(stickValue_);
}

void Joystick::OnPointerUp(engine::PointerEventData& data) {
  if (data.pointerId != capturedPointer_) return;
  capturedPointer_ = engine::kNoPointer;
  // rawInput_ is deliberately not cleared: the release listeners below can still read the last
  // offset, while StickValue is already zero for them.
  stickValue_ = glm::vec2(0.f);
  if (engine::UiRect* h = handle.get()) h->SetAnchoredPosition(glm::vec2(0.f));
  onPointerUp_.Invoke(data);
  Send(glm::vec2(0.f));
}

void Joystick::OnDisable() {
  // Without a held pointer nothing is written. With one, the stick is reset but the release
  // listeners are not called.
  if (capturedPointer_ == engine::kNoPointer) return;
  capturedPointer_ = engine::kNoPointer;
  stickValue_ = glm::vec2(0.f);
  if (engine::UiRect* h = handle.get()) h->SetAnchoredPosition(glm::vec2(0.f));
  Send(glm::vec2(0.f));
}

void Joystick::Send(glm::vec2 value) const { engine::Input::WriteControl(m_ControlPath, value); }

float Joystick::Snap(float value, bool horizontal) const {
  if (value == 0) return 0;
  if (axisOptions_ != AxisOptions::Both) return Sign(value);
  // The angle is taken from straight up. A stick at (0.3, 0.9) is about 18 degrees off, so its
  // horizontal part snaps to 0 and its vertical part to 1; at (0.5, 0.5) both give 1.
  const float a = AngleBetween(stickValue_, glm::vec2(0.f, 1.f));
  if (horizontal) return a < 22.5f || a > 157.5f ? 0.f : Sign(value);
  return a > 67.5f && a < 112.5f ? 0.f : Sign(value);
}

float Joystick::HorizontalValue() const { return snapX_ ? Snap(stickValue_.x, true) : stickValue_.x; }
float Joystick::VerticalValue() const { return snapY_ ? Snap(stickValue_.y, false) : stickValue_.y; }

const engine::Camera* Joystick::EventCamera() const {
  const engine::UiCanvas* canvas = parentCanvas_.get();
  return canvas && canvas->renderMode() == engine::UiCanvas::RenderMode::ScreenSpaceCamera ? canvas->worldCamera()
                                                                                          : nullptr;
}

glm::vec2 Joystick::ScreenPointToAnchoredPosition(glm::vec2 screen) const {
  const engine::UiRect& own = rectTransform();
  const engine::UiRect* b = background.get();
  glm::vec2 local;
  if (!b || !own.ScreenPointToLocal(screen, EventCamera(), local)) return glm::vec2(0.f);
  const glm::vec2 size = own.size();
  // Shifts the origin from the pivot to the background's anchor. In a 400-wide rectangle with
  // pivot 0.5 and anchor 0, a local x of 0 becomes 200.
  return local - b->anchorMax() * size + own.pivot() * size;
}
