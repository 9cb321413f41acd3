#pragma once
// The input of one runtime: once per frame, in the Input phase, it takes
// what the platform (or a test driver) pushed since the last frame: keys
// set their controls (and so fire the actions bound to them); pointer and
// text events go, in the order they came, to the receiver the UI installs.
// Headless runs without UI drop pointer events.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Input/InputAction.h"

namespace engine {

class InputSystem {
 public:
  explicit InputSystem(Runtime& runtime);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  static InputSystem& Of(Runtime& runtime);

  void WriteControl(const std::string& path, glm::vec2 value);
  glm::vec2 ReadControl(const std::string& path) const;
  bool IsKeyDown(Key key) const;

  // Receives every raw event but key state (pointers, scrolls, text, and
  // key presses with repeats, for text fields).
  void SetReceiver(std::function<void(const RawInputEvent&)> receiver) { receiver_ = std::move(receiver); }
  // Takes and handles what is pending now (the frame system calls it).
  void Process();

 private:
  friend class InputAction;
  void Enable(InputAction& action);

  Runtime& runtime_;
  int systemId_ = 0;
  std::map<std::string, glm::vec2, std::less<>> controls_;
  std::vector<std::weak_ptr<InputAction::Link>> actions_;  // enabled ones, in enabling order
  std::function<void(const RawInputEvent&)> receiver_;
};

}  // namespace engine
