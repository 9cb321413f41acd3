/*
 * Keeps one process-wide hook and active flag, which Start and Stop update before they call the
 * hook.
 */
#include "Engine/Input/TextInput.h"

namespace engine {
namespace {

struct State {
  TextInput::Hook hook;
  bool active = false;
};

State& Get() {
  static State state;
  return state;
}

}  // namespace

void TextInput::SetHook(Hook hook) { Get().hook = std::move(hook); }

void TextInput::Start(const Rect& field) {
  Get().active = true;
  if (Get().hook) Get().hook(true, field);
}

void TextInput::Stop() {
  // Start reports each new field, but a repeated Stop stays silent.
  if (!Get().active) return;
  Get().active = false;
  if (Get().hook) Get().hook(false, {});
}

bool TextInput::active() { return Get().active; }

}  // namespace engine
