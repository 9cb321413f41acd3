#pragma once
// Input actions: named inputs of the game (back, skill, move) bound to
// controls by path, so that code reads the action and not the device.
//
// Controls are paths: keys ("<Keyboard>/back", "<Keyboard>/space", ...;
// KeyPath names them) and virtual controls that code writes, such as the
// on-screen stick ("<Gamepad>/leftStick").
//
// A value action (the move stick) fires performed on every change of its
// value, the change back to zero included; a button action (back, skill,
// taps) fires it once per press, when a bound control crosses 0.5. Only an
// enabled action fires. Writing a control notifies at once.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Event.h"
#include "Engine/Input/RawInput.h"

namespace engine {

class Runtime;

class InputAction {
 public:
  enum class Type : uint8_t { Value, Button };

  explicit InputAction(std::string name = {}, Type type = Type::Button);
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  Type type() const { return type_; }
  void AddBinding(std::string path);
  const std::vector<std::string>& bindings() const { return bindings_; }
  bool Bound(std::string_view path) const;

  // Enables the action in the current runtime (the one whose controls it
  // follows); the value starts from the bound controls.
  void Enable();
  void Disable();
  bool enabled() const { return static_cast<bool>(link_); }

  glm::vec2 ReadVec2() const { return value_; }
  float ReadFloat() const { return value_.x; }
  bool IsPressed() const { return pressed_; }

  Event<const InputAction&> performed;

 private:
  friend class InputSystem;
  struct Link {
    InputAction* action;
  };
  void OnControl(glm::vec2 value);

  std::string name_;
  Type type_;
  std::vector<std::string> bindings_;
  glm::vec2 value_{0.f};
  bool pressed_ = false;
  std::shared_ptr<Link> link_;
};

class Input {
 public:
  // Sets a control of the current runtime (a virtual stick, or a key as a
  // test would press it) and notifies the actions bound to it.
  static void WriteControl(std::string_view path, glm::vec2 value);
  static void WriteControl(std::string_view path, float value) { WriteControl(path, glm::vec2(value, 0.f)); }
  static glm::vec2 ReadControl(std::string_view path);
  // "<Keyboard>/back" and so on; empty for Key::Unknown.
  static std::string KeyPath(Key key);
};

}  // namespace engine
