#pragma once
// Pointer events of the UI and the interfaces their handlers implement.
//
// A pointer is the mouse (one pointer, id 0, whichever button) or a finger
// (its own id from 1 while it touches). Each pointer keeps its own state:
// what it pressed, what it drags. Positions are screen pixels from the lower
// left corner.
//
// A handler is a component that implements one of the interfaces below; an
// event goes to the nearest object at or above the one hit that has an
// enabled handler for it.

#include <glm/glm.hpp>

#include "Engine/GameObject.h"
#include "Engine/Input/RawInput.h"

namespace engine {

class Camera;

enum class PointerButton : uint8_t { Left, Right, Middle };

// A pointer id no pointer has (a control that no pointer holds).
inline constexpr int kNoPointer = -10000;

struct PointerEventData {
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  glm::vec2 position{0.f};
  glm::vec2 delta{0.f};  // since the previous event of this pointer
  glm::vec2 pressPosition{0.f};
  // Wheel turns since the last event: y above 0 is a turn away from the player.
  glm::vec2 scrollDelta{0.f};
  // The camera of the canvas the press landed on (none for an overlay).
  const Camera* pressCamera = nullptr;
  // The camera of the canvas under the pointer now.
  const Camera* enterCamera = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;  // a potential-drag handler may turn it off
  int clickCount = 0;
  double clickTime = 0;  // unscaled time of the last press

  // What the press hit, the handlers that took the press and the drag.
  WeakRef<GameObject> rawPointerPress;
  WeakRef<GameObject> pointerPress;
  WeakRef<GameObject> pointerDrag;
  // What is under the pointer now.
  WeakRef<GameObject> pointerCurrentRaycast;

  bool used = false;
  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Down and up on the same handler, without a drag in between.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
// At the press, on the handler that would receive a drag.
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
// Once the pointer moved the drag threshold from where it pressed.
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};
// Keyboard focus: the selected object receives keys and typed text.
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};
struct ITextInputHandler {
  virtual ~ITextInputHandler() = default;
  virtual void OnTextInput(std::string_view utf8) = 0;
  // Text being composed by an input method, not yet committed.
  virtual void OnTextComposition(std::string_view utf8, int cursor) = 0;
  virtual void OnKey(Key key) = 0;
};

class ExecuteEvents {
 public:
  // The enabled handlers of T on the object.
  template <class T>
  static std::vector<T*> HandlersOn(const GameObject& object) {
    std::vector<T*> out;
    if (object.isDestroyed() || !object.activeInHierarchy()) return out;
    for (const auto& c : object.components())
      if (c->isActiveAndEnabled() && !c->isDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // The nearest object at or above start with an enabled handler of T.
  template <class T>
  static GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent())
      if (!HandlersOn<T>(*o).empty()) return o;
    return nullptr;
  }
  // Calls every handler of T on the object; false when it has none.
  template <class T, class F>
  static bool Execute(GameObject* object, F&& call) {
    if (!object) return false;
    const std::vector<T*> handlers = HandlersOn<T>(*object);
    for (T* h : handlers) call(*h);
    return !handlers.empty();
  }
  // Execute on the nearest handler at or above start; answers the object
  // that handled it, or null.
  template <class T, class F>
  static GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* handler = GetEventHandler<T>(start);
    if (handler) Execute<T>(handler, call);
    return handler;
  }
};

}  // namespace engine
