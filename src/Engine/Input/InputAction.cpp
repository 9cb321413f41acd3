/*
 * Turns control writes into action callbacks. While enabled, an action shares a Link with its
 * runtime's InputSystem, which calls OnControl for each write to a bound path; OnControl updates
 * the stored value and decides whether performed fires. The static Input calls forward to the
 * current runtime's system.
 */
#include "Engine/Input/InputAction.h"

#include <algorithm>
#include <cmath>

#include "Engine/Input/InputSystem.h"
#include "Engine/Runtime.h"

namespace engine {

InputAction::InputAction(std::string name, Type type) : name_(std::move(name)), type_(type) {}

InputAction::~InputAction() { Disable(); }

void InputAction::AddBinding(std::string path) {
  if (!Bound(path)) bindings_.push_back(std::move(path));
}

bool InputAction::Bound(std::string_view path) const {
  return std::find(bindings_.begin(), bindings_.end(), path) != bindings_.end();
}

void InputAction::Enable() {
  if (link_) return;
  InputSystem::Of(Runtime::Current()).Enable(*this);
}

void InputAction::Disable() {
  // A listener may disable its own action while WriteControl still holds the link; a nested write
  // can then lock that link and must find no action in it.
  if (link_) link_->action = nullptr;
  link_.reset();
  value_ = {0, 0};
  pressed_ = false;
}

void InputAction::OnControl(glm::vec2 value) {
  if (type_ == Type::Value) {
    if (value == value_) return;
    value_ = value;
    performed.Invoke(*this);
    return;
  }
  value_ = value;
  // The larger axis decides: writes of 0.3, 0.7, 0.9 and 0.2 fire once, at 0.7, and 0.2 only
  // clears pressed_.
  const bool down = std::max(std::abs(value.x), std::abs(value.y)) >= 0.5f;
  if (down == pressed_) return;
  pressed_ = down;
  if (down) performed.Invoke(*this);
}

// ---- Input ----

void Input::WriteControl(std::string_view path, glm::vec2 value) {
  InputSystem::Of(Runtime::Current()).WriteControl(std::string(path), value);
}

glm::vec2 Input::ReadControl(std::string_view path) {
  return InputSystem::Of(Runtime::Current()).ReadControl(std::string(path));
}

std::string Input::KeyPath(Key key) {
  // Indexed by the numeric value of Key, so the order must match the enum: Key::Back is 1 and
  // gives "<Keyboard>/back".
  const char* names[] = {"",     "back",  "enter", "backspace", "delete", "tab", "space", "left", "right",
                         "up",   "down",  "home",  "end",       "w",      "a",   "s",     "d"};
  const auto i = static_cast<size_t>(key);
  if (i == 0 || i >= std::size(names)) return {};
  return std::string("<Keyboard>/") + names[i];
}

}  // namespace engine
