#pragma once
// Routes pointer, key and text input to the UI of one runtime (made with its
// first canvas).
//
// A pointer hits the front-most graphic in draw order that takes pointers
// at its position: raycastTarget set, the point inside its rectangle and
// inside every mask above it, and no UI group above it that stops raycasts.
// Per pointer:
//   down   potential-drag on the drag handler, down on the down handler (or
//          the click handler when there is none); the object hit gains the
//          keyboard focus (the nearest select handler, or none);
//   move   once pressed and moved pixelDragThreshold from the press: begin
//          drag, then drag on every move; a drag cancels the click, and one
//          that is not the pressed handler's sends it its up at once;
//   up     up on the pressed handler, click when it is also the click
//          handler under the pointer now, end drag when dragging;
//   scroll scroll on the scroll handler under the pointer.
// The mouse is one pointer: a press of another button while one is held is
// ignored. Keys and typed text go to the focused object's text handler.

#include <map>
#include <vector>

#include "Engine/UI/PointerEvents.h"

namespace engine {

class Runtime;
class UiGraphic;

class EventSystem {
 public:
  explicit EventSystem(Runtime& runtime);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem& Of(Runtime& runtime);

  struct Hit {
    UiGraphic* graphic = nullptr;
    const Camera* camera = nullptr;  // the event camera of its canvas
    explicit operator bool() const { return graphic != nullptr; }
    GameObject* object() const;
  };
  // The front-most graphic that takes pointers at the screen point.
  Hit Raycast(glm::vec2 screen) const;
  // Every one, front to back.
  std::vector<Hit> RaycastAll(glm::vec2 screen) const;
  static bool TakesPointerAt(const UiGraphic& graphic, glm::vec2 screen);

  float pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(float pixels) { dragThreshold_ = std::max(0.f, pixels); }

  GameObject* selected() const { return selected_.get(); }
  // Moves the keyboard focus (deselect, then select).
  void SetSelected(GameObject* object);

  // The state of a pointer seen so far, or null.
  const PointerEventData* pointer(int pointerId) const;
  // Handles one event now (the input system hands them over in order).
  void Handle(const RawInputEvent& event);

 private:
  void Press(PointerEventData& data);
  void Move(PointerEventData& data, glm::vec2 position);
  void Release(PointerEventData& data);
  void Scroll(PointerEventData& data, glm::vec2 delta);

  Runtime& runtime_;
  float dragThreshold_ = 10.f;
  std::map<int, PointerEventData> pointers_;
  WeakRef<GameObject> selected_;
};

}  // namespace engine
