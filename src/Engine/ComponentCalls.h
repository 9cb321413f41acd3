// Whether a component's class overrides one of Component's empty calls, so
// that the runtime and the contact step call only the components that take
// them.
#pragma once

#include "Engine/GameObject.h"

namespace engine {

// g++ tells which function a virtual call reaches: a component whose call
// is the base's own is left out. With another compiler every component
// counts as overriding.
template <class... Args>
bool OverridesCall(Component* component, void (Component::*call)(Args...)) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
  using Raw = void (*)(Component*, Args...);
  static Component plain;
  return reinterpret_cast<Raw>(component->*call) != reinterpret_cast<Raw>(plain.*call);
#pragma GCC diagnostic pop
#else
  (void)component;
  (void)call;
  return true;
#endif
}

}  // namespace engine
