/*
 * Turns raw input events into handler calls on UI objects, keeping one state record per pointer
 * id. Each pointer event first updates that record and finds the graphic under the pointer, then
 * looks up the objects that handle the press, drag, click or scroll. The objects chosen at the
 * press are remembered until the release, so a drag keeps going to its handler wherever the
 * pointer moves. Text and keys skip the raycast and go to the selected object. Objects are held by
 * weak reference, since handlers may destroy them between events.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Input/InputSystem.h"
#include "Engine/Runtime.h"
#include "Engine/UI/UiCanvas.h"
#include "Engine/UI/UiClip.h"
#include "Engine/UI/UiDrawOrder.h"
#include "Engine/UI/UiGraphic.h"
#include "Engine/UI/UiGroup.h"

namespace engine {
namespace {

// Edges count as inside.
bool Inside(const Rect& r, glm::vec2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

}  // namespace

GameObject* EventSystem::Hit::object() const { return graphic ? &graphic->gameObject() : nullptr; }

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {
  // The receiver captures this, so the event system has to stay at one address; the deleted copy
  // operations help to keep that.
  InputSystem::Of(runtime_).SetReceiver([this](const RawInputEvent& e) { Handle(e); });
}

EventSystem& EventSystem::Of(Runtime& runtime) { return runtime.Service<EventSystem>(); }

// Tests one graphic alone; whether something else covers it is settled by the draw order walk in
// Raycast(). The rectangle is tested in its local space, the clip in screen coordinates.
bool EventSystem::TakesPointerAt(const UiGraphic& graphic, glm::vec2 screen) {
  if (!graphic.raycastTarget() || !graphic.isActiveAndEnabled()) return false;
  const UiRect& rect = graphic.rectTransform();
  if (!Inside(rect.rect(), rect.WorldToLocalPoint(glm::vec3(screen, 0.f)))) return false;
  Rect clip;
  if (UiClip::ClipOf(graphic.gameObject(), clip) && !Inside(clip, screen)) return false;
  if (!UiGroup::BlocksRaycasts(graphic.gameObject())) return false;
  return graphic.IsRaycastLocationValid(screen);
}

std::vector<EventSystem::Hit> EventSystem::RaycastAll(glm::vec2 screen) const {
  std::vector<Hit> hits;
  const std::vector<UiDrawItem> items = CollectUiDrawOrder(runtime_);
  // Items drawn later lie in front, so the walk runs backwards to list the front-most hit first.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->graphic && TakesPointerAt(*it->graphic, screen)) hits.push_back({it->graphic, it->canvas->eventCamera()});
  return hits;
}

EventSystem::Hit EventSystem::Raycast(glm::vec2 screen) const {
  const std::vector<UiDrawItem> items = CollectUiDrawOrder(runtime_);
  // The same walk as in RaycastAll(), ended at the first graphic that takes the pointer.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->graphic && TakesPointerAt(*it->graphic, screen)) return {it->graphic, it->canvas->eventCamera()};
  return {};
}

void EventSystem::SetSelected(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object) return;
  // Stored before the deselect call, so the old object's handler already sees the new focus in
  // selected(). If that handler moves the focus again, the nested call sends its own select and
  // the check below drops this one.
  selected_ = WeakRef<GameObject>(object);
  ExecuteEvents::Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
  // A deselect handler may have moved the focus already.
  if (selected_.get() == object)
    ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// The record belongs to the map: a finger's is erased after its release, so the pointer must not
// be kept across events.
const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Handle(const RawInputEvent& e) {
  switch (e.type) {
    case RawEventType::PointerDown: {
      PointerEventData& data = pointers_[e.pointerId];
      // Press() sets eligibleForClick even over empty space, so a button held there also counts as
      // held. Once a drag has cleared that flag, pointerDrag keeps the pointer held.
      const bool pressed = data.pointerPress.get() || data.pointerDrag.get() || data.eligibleForClick;
      if (pressed) return;  // the mouse holds another button
      data.pointerId = e.pointerId;
      data.button = static_cast<PointerButton>(std::clamp(e.button, 0, 2));
      data.delta = e.position - data.position;
      data.position = e.position;
      Press(data);
      break;
    }
    case RawEventType::PointerMove: {
      PointerEventData& data = pointers_[e.pointerId];
      data.pointerId = e.pointerId;
      Move(data, e.position);
      break;
    }
    case RawEventType::PointerUp: {
      auto it = pointers_.find(e.pointerId);
      if (it == pointers_.end()) return;
      PointerEventData& data = it->second;
      // For the mouse, pointer 0, only the button that started the press ends it. Fingers skip
      // this test.
      if (static_cast<int>(data.button) != e.button && e.pointerId == 0) return;
      // Brings the position and the object under the pointer up to date first, because Release()
      // decides on the click by what is there now. This last move can still begin a drag and so
      // cancel the click.
      Move(data, e.position);
      Release(data);
      // A finger's id is free again once it is lifted.
      if (e.pointerId != 0) pointers_.erase(e.pointerId);
      break;
    }
    case RawEventType::Scroll: {
      PointerEventData& data = pointers_[e.pointerId];
      data.pointerId = e.pointerId;
      // Finds the object under the pointer at the event's position, which Scroll() then sends to.
      Move(data, e.position);
      Scroll(data, e.scroll);
      break;
    }
    case RawEventType::Text:
      ExecuteEvents::Execute<ITextInputHandler>(selected(), [&](ITextInputHandler& h) { h.OnTextInput(e.text); });
      break;
    case RawEventType::Composition:
      ExecuteEvents::Execute<ITextInputHandler>(selected(),
                                                [&](ITextInputHandler& h) { h.OnTextComposition(e.text, e.cursor); });
      break;
    case RawEventType::KeyDown:
      ExecuteEvents::Execute<ITextInputHandler>(selected(), [&](ITextInputHandler& h) { h.OnKey(e.key); });
      break;
    case RawEventType::KeyUp: break;
  }
}

// Starts a press with a fresh raycast and resets what the last press left behind. The flags are
// set before any handler runs, so a handler can change them, for example clear useDragThreshold to
// drag from the first movement.
void EventSystem::Press(PointerEventData& data) {
  const Hit hit = Raycast(data.position);
  GameObject* over = hit.object();
  data.pointerCurrentRaycast = WeakRef<GameObject>(over);
  data.enterCamera = hit.camera;
  data.pressCamera = hit.camera;
  data.pressPosition = data.position;
  data.eligibleForClick = true;
  data.useDragThreshold = true;
  data.dragging = false;
  data.used = false;
  data.scrollDelta = {0, 0};

  // The focus moves before the down call, so a down handler finds selected() already updated. A
  // press with no select handler under it clears the focus.
  SetSelected(ExecuteEvents::GetEventHandler<ISelectHandler>(over));

  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  const double now = runtime_.time().unscaledTime;
  if (pressed && pressed == data.pointerPress.get() && now - data.clickTime < 0.3)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;
  data.pointerPress = WeakRef<GameObject>(pressed);
  data.rawPointerPress = WeakRef<GameObject>(over);
  // Looked up apart from the pressed object, and often a different one: a press on a button inside
  // a scroll view can press the button while the scroll view waits for a drag.
  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  data.pointerDrag = WeakRef<GameObject>(drag);
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerEventData& data, glm::vec2 position) {
  data.delta = position - data.position;
  data.position = position;
  // A pointer that stays put over a living object keeps its last hit and saves the raycast. If
  // that object is gone, or nothing was hit, the search runs again.
  if (data.delta == glm::vec2(0.f) && data.pointerCurrentRaycast.get()) return;
  const Hit hit = Raycast(position);
  data.pointerCurrentRaycast = WeakRef<GameObject>(hit.object());
  data.enterCamera = hit.camera;
  GameObject* drag = data.pointerDrag.get();
  if (!drag || data.delta == glm::vec2(0.f)) return;
  if (!data.dragging) {
    const glm::vec2 moved = data.position - data.pressPosition;
    // Compares squared lengths, which needs no root. With the default of 10, a move of (6, 7)
    // gives 85 < 100 and waits, while (6, 8) gives 100 and starts the drag.
    if (data.useDragThreshold && glm::dot(moved, moved) < dragThreshold_ * dragThreshold_) return;
    // The begin call still sees dragging as false; the first OnDrag follows within the same move.
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
    data.eligibleForClick = false;  // a drag is no click
  }
  // Dragging something else than what was pressed takes the press away.
  GameObject* pressed = data.pointerPress.get();
  // Clearing the press here keeps Release() from sending a second up. When pressed and dragged
  // object are the same, it stays pressed and gets its up at the release.
  if (pressed && pressed != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
  }
  // Read again from the weak reference, as the begin or up handler may have destroyed the object.
  if ((drag = data.pointerDrag.get()))
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// The order is up, click, end drag, and the state is cleared only afterwards, so all three
// handlers can still read it.
void EventSystem::Release(PointerEventData& data) {
  GameObject* pressed = data.pointerPress.get();
  ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.get());
  // The object that took the press must itself be the click handler under the pointer. Pressing a
  // button's label and releasing over its icon clicks, as both lead to the button; releasing over
  // another button does not.
  if (pressed && pressed == clickHandler && data.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.eligibleForClick = false;
  data.pointerPress.reset();
  data.rawPointerPress.reset();
  data.pointerDrag.reset();
  data.dragging = false;
}

void EventSystem::Scroll(PointerEventData& data, glm::vec2 delta) {
  data.scrollDelta = delta;
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.get(),
                                                  [&](IScrollHandler& h) { h.OnScroll(data); });
  // The scroll amount holds only during the call, so later events of this pointer do not carry it.
  data.scrollDelta = {0, 0};
}

}  // namespace engine
