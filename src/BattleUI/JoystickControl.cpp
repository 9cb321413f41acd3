/*
 * Turns touches or held keys into a move vector for the hero. OnPointerDown captures a finger and
 * sets the centre, OnDrag measures from that centre, and OnPointerUp or OnDisable lets go. While
 * no finger is captured, Update reads the keys instead. Both ways end in Send, which stores value_
 * and passes it to the hero's PlayerMovement; Update also turns and fades the arrow from value_.
 */
#include "BattleUI/JoystickControl.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Battle/PlayerMovement.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/DonViChienDau.h"
#include "BattleUI/BattleWidgets.h"
#include "Engine/Input/InputAction.h"
#include "Engine/Time.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"

JoystickControl* JoystickControl::Create(engine::UiRect& parent) {
  engine::UiRect& area = battleui::Area(parent, "Joystick", {0, 0}, {1, 0.62f});
  // A clear surface that takes the touches.
  battleui::Picture(area, "ui/white", engine::Color{1, 1, 1, 0});
  auto* stick = area.gameObject().AddComponent<JoystickControl>();
  // The base is 256 wide, twice the default radius of 128, so a full push puts the knob's centre
  // on its rim.
  engine::UiRect& base = battleui::Box(area, "Base", {0.5f, 0.5f}, {0, -260}, {256, 256});
  battleui::Picture(base, "ui/joystick_base", engine::Color{1, 1, 1, 0.85f}).SetRaycastTarget(false);
  engine::UiRect& knob = battleui::Box(base, "Knob", {0.5f, 0.5f}, {0, 0}, {112, 112});
  battleui::Picture(knob, "ui/joystick_knob").SetRaycastTarget(false);
  // The arrow turns around the base's centre, pointing up at rest.
  engine::UiRect& pivot = battleui::Box(base, "Indicator", {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The arrow sits 150 above its pivot, so turning the pivot swings it around the base.
  engine::UiRect& arrow = battleui::Box(pivot, "Arrow", {0.5f, 0.5f}, {0, 150}, {70, 70});
  auto& arrowImage = battleui::Picture(arrow, "ui/icon_play", engine::Color{1, 1, 1, 0});
  arrowImage.SetRaycastTarget(false);
  arrow.transform().localRotation = glm::angleAxis(1.5707963f, glm::vec3(0, 0, 1));
  stick->background = &base;
  stick->handle = &knob;
  stick->indicator = &pivot;
  return stick;
}

bool JoystickControl::LocalPoint(const engine::PointerEventData& data, glm::vec2& local) const {
  return rectTransform().ScreenPointToLocal(data.position, data.pressCamera, local);
}

void JoystickControl::OnPointerDown(engine::PointerEventData& data) {
  // The captured finger may press again; any other is turned away.
  if (captured_ != engine::kNoPointer && captured_ != data.pointerId) return;
  glm::vec2 local;
  if (!LocalPoint(data, local)) return;
  captured_ = data.pointerId;
  // The base comes to the finger.
  centre_ = local;
  if (engine::UiRect* base = background.get()) {
    const engine::Rect r = rectTransform().rect();
    // The touch point is measured from the area's own origin, but the base is anchored at the
    // area's centre, so that centre is subtracted.
    base->SetAnchoredPosition(local - glm::vec2(r.x + r.width / 2, r.y + r.height / 2));
  }
  // The finger is now exactly at the centre, so this recentres the knob and sends zero if keys had
  // left a push in value_.
  OnDrag(data);
}

void JoystickControl::OnDrag(engine::PointerEventData& data) {
  if (data.pointerId != captured_) return;
  glm::vec2 local;
  if (!LocalPoint(data, local)) return;
  glm::vec2 raw = (local - centre_) / radius;
  float m = glm::length(raw);
  // The centre and the base move by the same excess, so they stay together. With a radius of 128
  // and the finger 192 to the right, raw is 1.5: both shift by 64 and raw becomes 1.
  if (dynamic && m > 1.f) {
    centre_ += raw / m * (m - 1.f) * radius;
    if (engine::UiRect* base = background.get()) base->SetAnchoredPosition(base->anchoredPosition() + raw / m * (m - 1.f) * radius);
    raw /= m;
    m = 1.f;
  }
  glm::vec2 v = raw;
  // At the defaults, pushes up to 12.8 units count as zero. Beyond that the value is not rescaled,
  // so it starts just above 0.1. The knob still follows the finger inside the zone.
  if (m <= deadZone) {
    v = glm::vec2(0.f);
  } else if (m > 1.f) {
    v = raw / m;
  }
  if (engine::UiRect* knob = handle.get()) knob->SetAnchoredPosition((m > 1.f ? raw / m : raw) * radius);
  if (v != value_) Send(v);
}

void JoystickControl::OnPointerUp(engine::PointerEventData& data) {
  if (data.pointerId != captured_) return;
  captured_ = engine::kNoPointer;
  if (engine::UiRect* knob = handle.get()) knob->SetAnchoredPosition({0, 0});
  Send(glm::vec2(0.f));
}

void JoystickControl::OnDisable() {
  captured_ = engine::kNoPointer;
  if (value_ != glm::vec2(0.f)) Send(glm::vec2(0.f));
}

// Opposite keys cancel out, and a diagonal is scaled from (1, 1) to about (0.71, 0.71) so it is no
// faster. Zero is returned as it is, because it cannot be normalized.
glm::vec2 JoystickControl::KeyPush() {
  auto held = [](engine::Key a, engine::Key b) {
    return engine::Input::ReadControl(engine::Input::KeyPath(a)).x > 0.5f ||
           engine::Input::ReadControl(engine::Input::KeyPath(b)).x > 0.5f;
  };
  const glm::vec2 push{(held(engine::Key::D, engine::Key::Right) ? 1.f : 0.f) -
                           (held(engine::Key::A, engine::Key::Left) ? 1.f : 0.f),
                       (held(engine::Key::W, engine::Key::Up) ? 1.f : 0.f) -
                           (held(engine::Key::S, engine::Key::Down) ? 1.f : 0.f)};
  return push == glm::vec2(0.f) ? push : glm::normalize(push);
}

void JoystickControl::Update() {
  // Comparing with value_ also sends the zero when the last key is let go.
  if (captured_ == engine::kNoPointer)
    if (const glm::vec2 push = KeyPush(); push != value_) Send(push);
  engine::UiRect* pivot = indicator.get();
  if (!pivot) return;
  const bool pushed = value_ != glm::vec2(0.f);
  const float step = static_cast<float>(engine::Time::unscaledDeltaTime()) / 0.1f;
  arrowAlpha_ = std::clamp(arrowAlpha_ + (pushed ? step : -step), 0.f, 1.f);
  // atan2(-x, y) is the turn from straight up: a push right (1, 0) gives -90 degrees. At zero the
  // angle is left alone, so the arrow fades out still pointing the last way.
  if (pushed) pivot->transform().localRotation = glm::angleAxis(std::atan2(-value_.x, value_.y), glm::vec3(0, 0, 1));
  for (auto* image : pivot->gameObject().GetComponentsInChildren<engine::UiImage>()) {
    engine::Color c = image->color();
    c.a = arrowAlpha_;
    image->SetColor(c);
  }
}

// value_ is stored even when no hero is there to receive it, so the knob's state and the arrow do
// not depend on one.
void JoystickControl::Send(glm::vec2 value) {
  value_ = value;
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (auto* movement = hero ? hero->gameObject().GetComponent<PlayerMovement>() : nullptr) movement->OnMove(value);
}
