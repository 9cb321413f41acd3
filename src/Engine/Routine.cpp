/*
 * Frees coroutine frames and logs exceptions that escape them. A Routine owns its frame until
 * Release hands it to a RoutineState, whose DestroyFrame frees it only when ownsFrame is set.
 */
#include "Engine/Routine.h"

#include <exception>
#include <string>

#include "Engine/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept { detail::LogRoutineException(); }

void detail::LogRoutineException() noexcept {
  try {
    // Rethrows the exception being handled to learn its type; outside a handler this would
    // terminate the program.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::DestroyFrame() {
  if (handle) {
    if (ownsFrame) handle.destroy();
    handle = {};
  }
  condition = nullptr;
  other.reset();
  cancel.reset();
}

}  // namespace engine
