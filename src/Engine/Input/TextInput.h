#pragma once
// Asks the platform for typed text while a text field has the focus: it
// shows the on-screen keyboard or places the input method's window at the
// field. The platform installs the hook; without one nothing happens (text
// still arrives through RawInput, as a test driver pushes it).

#include <functional>

#include "Engine/Rect.h"

namespace engine {

class TextInput {
 public:
  // active, and the field in screen pixels (lower left origin).
  using Hook = std::function<void(bool active, const Rect& field)>;
  static void SetHook(Hook hook);
  static void Start(const Rect& field);
  static void Stop();
  static bool active();
};

}  // namespace engine
