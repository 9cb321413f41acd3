#pragma once
// What the platform reports of the player's hands, before any UI sees it:
// pointer presses, moves and releases (the mouse is pointer 0, each finger
// keeps its own id from 1 on), wheel scrolls, keys, typed text and the text
// an input method is composing.
// Positions are screen pixels from the lower-left corner.
//
// The platform (or a test driver) pushes events during the Input phase; the
// input system takes them all once per frame. The queue keeps at most
// kCapacity events: when nobody takes them (headless without a UI), the
// oldest are dropped.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class RawEventType : uint8_t { PointerDown, PointerMove, PointerUp, Scroll, KeyDown, KeyUp, Text, Composition };

// Keys the game reacts to. Back is both Escape and the platform's back key.
enum class Key : uint8_t {
  Unknown,
  Back,
  Enter,
  Backspace,
  Delete,
  Tab,
  Space,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  W,
  A,
  S,
  D,
};

struct RawInputEvent {
  RawEventType type = RawEventType::PointerMove;
  int pointerId = 0;  // 0: the mouse; touches from 1
  int button = 0;     // mouse button: 0 left, 1 right, 2 middle
  glm::vec2 position{0.f};
  glm::vec2 scroll{0.f};
  Key key = Key::Unknown;
  bool repeat = false;  // a key held down repeating
  std::string text;     // UTF-8, for Text and Composition
  int cursor = 0;       // Composition: the cursor, in code points into text
};

class RawInput {
 public:
  static constexpr size_t kCapacity = 1024;

  static void Push(RawInputEvent event);
  // Every event pushed since the last call, oldest first.
  static std::vector<RawInputEvent> Take();
  static size_t pending();
  static void Clear();

  // Shortcuts for drivers.
  static void PointerDown(int pointerId, glm::vec2 position, int button = 0);
  static void PointerMove(int pointerId, glm::vec2 position);
  static void PointerUp(int pointerId, glm::vec2 position, int button = 0);
  static void Scroll(int pointerId, glm::vec2 position, glm::vec2 scroll);
  static void KeyDown(Key key, bool repeat = false);
  static void KeyUp(Key key);
  static void KeyPress(Key key);
  static void Text(std::string utf8);
  static void Composition(std::string utf8, int cursor);
};

}  // namespace engine
