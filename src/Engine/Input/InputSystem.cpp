/*
 * Holds one runtime's control values and passes each write on to the enabled actions bound to that
 * path. Process drains RawInput in the Input phase, turns non-repeat keys into WriteControl calls,
 * then hands each event to the receiver. Actions are tracked through weak links, so a disabled or
 * destroyed one drops out without unregistering.
 */
#include "Engine/Input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Runtime.h"

namespace engine {

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {
  systemId_ = runtime_.AddSystem(FramePhase::Input, 0, [this] { Process(); });
}

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Of(Runtime& runtime) { return runtime.Service<InputSystem>(); }

void InputSystem::Enable(InputAction& action) {
  action.link_ = std::make_shared<InputAction::Link>(InputAction::Link{&action});
  std::erase_if(actions_, [](const auto& weak) { return weak.expired(); });
  actions_.push_back(action.link_);
  // Start from what the bound controls hold, without firing.
  for (const std::string& path : action.bindings_)
    if (auto it = controls_.find(path); it != controls_.end() && it->second != glm::vec2(0.f)) {
      // With several nonzero controls the last in binding order wins. A button already held starts
      // as pressed, so it fires only after a release and a new press.
      action.value_ = it->second;
      action.pressed_ = std::max(std::abs(it->second.x), std::abs(it->second.y)) >= 0.5f;
    }
}

void InputSystem::WriteControl(const std::string& path, glm::vec2 value) {
  // Stored before notifying, so an action that a listener enables, though absent from the copy
  // below, still starts from the new value.
  controls_[path] = value;
  // Listeners may enable or disable actions: walk a copy.
  const std::vector<std::weak_ptr<InputAction::Link>> actions = actions_;
  for (const auto& weak : actions)
    if (auto link = weak.lock(); link && link->action && link->action->Bound(path)) link->action->OnControl(value);
}

glm::vec2 InputSystem::ReadControl(const std::string& path) const {
  auto it = controls_.find(path);
  return it == controls_.end() ? glm::vec2(0.f) : it->second;
}

bool InputSystem::IsKeyDown(Key key) const { return ReadControl(Input::KeyPath(key)).x >= 0.5f; }

void InputSystem::Process() {
  // Take empties the queue first, so events pushed by a listener wait for the next Process call.
  for (const RawInputEvent& e : RawInput::Take()) {
    const bool key = e.type == RawEventType::KeyDown || e.type == RawEventType::KeyUp;
    if (key && !e.repeat) {
      const std::string path = Input::KeyPath(e.key);
      if (!path.empty()) WriteControl(path, glm::vec2(e.type == RawEventType::KeyDown ? 1.f : 0.f, 0.f));
    }
    if (receiver_) receiver_(e);
  }
}

}  // namespace engine
