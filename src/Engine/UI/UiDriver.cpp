/*
 * Looks objects up by path, injects raw input at their screen position and steps the runtime so
 * that the input is handled. The events take the normal input route and call no handler directly;
 * a separate raycast made before the press gives the returned answer. That answer says where the
 * press landed, not whether the control reacted. Calls advance game time by whole frames, so
 * timers and animations move on as well.
 */
#include "Engine/UI/UiDriver.h"

#include "Engine/Input/RawInput.h"
#include "Engine/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/UiText.h"

namespace engine {
namespace {

GameObject* FindBelow(GameObject& from, std::string_view rest) {
  const size_t slash = rest.find('/');
  const std::string_view name = rest.substr(0, slash);
  for (GameObject* child : from.children()) {
    if (child->name() != name || !child->activeInHierarchy() || child->isDestroyed()) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name: when the first match has no such path below it, the search goes
    // on with the next.
    if (GameObject* found = FindBelow(*child, rest.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Inside(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

}  // namespace

UiDriver::UiDriver(Runtime& runtime, double frameSeconds) : runtime_(runtime), frame_(frameSeconds) {
  EventSystem::Of(runtime_);
}

GameObject* UiDriver::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* object : runtime_.Objects()) {
    if (object->parent() || object->name() != first || !object->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) return object;
    if (GameObject* found = FindBelow(*object, path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* UiDriver::Require(std::string_view path) {
  GameObject* object = Find(path);
  // Emptied when the path is found, so the message belongs to the latest lookup by path.
  message_ = object ? std::string() : "UiDriver: nothing active at '" + std::string(path) + "'";
  if (!object) Log::Warning(message_);
  return object;
}

glm::vec2 UiDriver::ScreenCenterOf(const GameObject& object) const {
  // A root canvas's world space is screen pixels, so the centre serves directly as a pointer
  // position.
  if (const UiRect* rect = object.GetComponent<UiRect>()) return rect->WorldRect().center();
  // A world object: where the main camera shows it.
  const Camera* camera = Camera::main();
  const glm::vec3 world = object.transform().position();
  return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(world);
}

bool UiDriver::Reached(GameObject& target, glm::vec2 at) const {
  const EventSystem::Hit hit = EventSystem::Of(runtime_).Raycast(at);
  GameObject* over = hit.object();
  if (!over) return false;
  if (Inside(*over, target)) return true;
  // Covers a hit outside the target, such as on a parent whose click handler also serves the
  // target. The null test keeps two objects without handlers from counting as a match.
  GameObject* handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  return handler && handler == ExecuteEvents::GetEventHandler<IPointerClickHandler>(&target);
}

bool UiDriver::Click(std::string_view path) {
  GameObject* object = Require(path);
  return object && Click(*object);
}

bool UiDriver::Click(GameObject& object) {
  const glm::vec2 at = ScreenCenterOf(object);
  // Asked before the events go in, because handling the click may close, move or cover the object.
  const bool reached = Reached(object, at);
  RawInput::PointerDown(pointerId, at);
  // Press and release are both queued before the single step, so a click costs one frame.
  RawInput::PointerUp(pointerId, at);
  Step();
  return reached;
}

bool UiDriver::Drag(std::string_view path, glm::vec2 delta, int steps) {
  GameObject* object = Require(path);
  if (!object) return false;
  const glm::vec2 from = ScreenCenterOf(*object);
  const bool reached = Reached(*object, from);
  // At least one step, which also keeps the division below defined.
  steps = std::max(1, steps);
  RawInput::PointerDown(pointerId, from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    // Positions are computed from the start, not summed up: delta (80, 0) in 8 steps gives offsets
    // 10, 20 and so on to 80. With the press and release frames that takes 10 frames.
    RawInput::PointerMove(pointerId, from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
    Step();
  }
  RawInput::PointerUp(pointerId, from + delta);
  Step();
  return reached;
}

bool UiDriver::Scroll(std::string_view path, glm::vec2 wheel) {
  GameObject* object = Require(path);
  if (!object) return false;
  const glm::vec2 at = ScreenCenterOf(*object);
  const bool reached = Reached(*object, at);
  RawInput::Scroll(pointerId, at, wheel);
  Step();
  return reached;
}

bool UiDriver::Type(std::string_view path, std::string_view text, bool submit) {
  GameObject* object = Require(path);
  if (!object) return false;
  Click(*object);
  auto* field = object->GetComponent<InputField>();
  // Read after Click has stepped a frame, since focus is gained while the click is handled. The
  // text is sent even when the field has no focus.
  const bool focused = field && field->isFocused();
  RawInput::Text(std::string(text));
  if (submit) RawInput::KeyPress(Key::Enter);
  Step();
  return focused;
}

void UiDriver::Back() {
  RawInput::KeyPress(Key::Back);
  Step();
}

std::string UiDriver::TextOf(std::string_view path) const {
  GameObject* object = Find(path);
  if (!object) return {};
  // The field is asked first, so its own text wins over labels below the object.
  if (auto* field = object->GetComponent<InputField>()) return field->text();
  if (auto* text = object->GetComponentInChildren<UiText>()) return text->text();
  return {};
}

void UiDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) runtime_.Step(frame_);
}

bool UiDriver::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
  // The condition is tested before each step and once after the last. With frames of 0.25 s and a
  // limit of 1 s that is up to 4 steps and 5 tests; a limit of 0 tests once without stepping.
  for (double elapsed = 0; elapsed < maxSeconds; elapsed += frame_) {
    if (condition()) return true;
    Step();
  }
  return condition();
}

}  // namespace engine
