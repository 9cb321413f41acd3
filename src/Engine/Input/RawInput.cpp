/*
 * Buffers input events in one queue shared by the whole program until Take collects them in
 * arrival order. The shortcuts build their events through the Event helper, fill in what their
 * kind needs and go through Push, which enforces the capacity.
 */
#include "Engine/Input/RawInput.h"

#include <deque>

namespace engine {
namespace {

std::deque<RawInputEvent>& Queue() {
  // Built on first use, so a push during another file's static initialization still finds a queue.
  static std::deque<RawInputEvent> queue;
  return queue;
}

}  // namespace

void RawInput::Push(RawInputEvent event) {
  auto& q = Queue();
  // The new event goes in before trimming, so a 1025th push drops the first event and keeps the
  // newest.
  q.push_back(std::move(event));
  while (q.size() > kCapacity) q.pop_front();
}

std::vector<RawInputEvent> RawInput::Take() {
  auto& q = Queue();
  // Moving spares copying each event's text; the moved-from entries stay in the queue until it is
  // cleared.
  std::vector<RawInputEvent> events(std::make_move_iterator(q.begin()), std::make_move_iterator(q.end()));
  q.clear();
  return events;
}

size_t RawInput::pending() { return Queue().size(); }
void RawInput::Clear() { Queue().clear(); }

namespace {
// Scroll, repeat, text and cursor keep their defaults unless the caller sets them afterwards.
RawInputEvent Event(RawEventType type, int pointerId, glm::vec2 position, int button, Key key = Key::Unknown) {
  RawInputEvent e;
  e.type = type;
  e.pointerId = pointerId;
  e.position = position;
  e.button = button;
  e.key = key;
  return e;
}
}  // namespace

void RawInput::PointerDown(int pointerId, glm::vec2 position, int button) {
  Push(Event(RawEventType::PointerDown, pointerId, position, button));
}

void RawInput::PointerMove(int pointerId, glm::vec2 position) {
  Push(Event(RawEventType::PointerMove, pointerId, position, 0));
}

void RawInput::PointerUp(int pointerId, glm::vec2 position, int button) {
  Push(Event(RawEventType::PointerUp, pointerId, position, button));
}

void RawInput::Scroll(int pointerId, glm::vec2 position, glm::vec2 scroll) {
  RawInputEvent e = Event(RawEventType::Scroll, pointerId, position, 0);
  e.scroll = scroll;
  Push(std::move(e));
}

void RawInput::KeyDown(Key key, bool repeat) {
  RawInputEvent e = Event(RawEventType::KeyDown, 0, {0, 0}, 0, key);
  e.repeat = repeat;
  Push(std::move(e));
}

void RawInput::KeyUp(Key key) { Push(Event(RawEventType::KeyUp, 0, {0, 0}, 0, key)); }

void RawInput::Text(std::string utf8) {
  RawInputEvent e = Event(RawEventType::Text, 0, {0, 0}, 0);
  e.text = std::move(utf8);
  Push(std::move(e));
}

void RawInput::Composition(std::string utf8, int cursor) {
  RawInputEvent e = Event(RawEventType::Composition, 0, {0, 0}, 0);
  e.text = std::move(utf8);
  e.cursor = cursor;
  Push(std::move(e));
}
void RawInput::KeyPress(Key key) {
  // Both events are queued together, so one InputSystem::Process writes 1 and then 0: a bound
  // button that was up fires once, yet IsKeyDown reads false afterwards.
  Push(Event(RawEventType::KeyDown, 0, {}, 0, key));
  Push(Event(RawEventType::KeyUp, 0, {}, 0, key));
}

}  // namespace engine
