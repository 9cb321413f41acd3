#pragma once
// Routines: work that runs over several frames, written as C++20 coroutines.
//
//   engine::Routine Blink(Lamp* lamp) {
//     lamp->On();
//     co_await engine::WaitForSeconds{0.5};
//     lamp->Off();
//   }
//   component->StartCoroutine(Blink(lamp));
//
// Starting a routine runs its first step inside the start call, up to its
// first co_await. Suspended routines are resumed by the runtime once per frame,
// after the components' Update and before their LateUpdate. A wait never ends
// in the frame it began. A routine belongs to a component and stops when that
// component's object is deactivated or destroyed; one started with
// Runtime::StartTask has no owner and runs until it ends or is stopped.
// Task.h adds routines with results, cancellable delays and end-of-frame
// waits.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

// Set by a CancellationSource (Task.h).
struct CancellationFlag {
  bool cancelled = false;
};

// What a suspended routine waits for, as asked by its co_await.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until, While, Routine, EndOfFrame };
  Kind kind = Kind::NextFrame;
  double seconds = 0;                          // ScaledSeconds, RealSeconds
  std::function<bool()> condition;             // Until, While
  std::shared_ptr<RoutineState> other;         // Routine
  std::shared_ptr<const CancellationFlag> cancel = {};  // ends the wait early
};

// What every routine-like coroutine's promise carries for the scheduler.
struct RoutinePromiseBase {
  RoutineWait wait;
};

class Routine {
 public:
  struct promise_type : RoutinePromiseBase {
    Routine get_return_object() noexcept {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame over to the scheduler.
  Handle Release() noexcept {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) noexcept : handle_(h) {}
  Handle handle_;
};

// Shared state of one started routine.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  std::coroutine_handle<> handle;
  RoutineWait* wait = nullptr;  // in the coroutine's promise
  bool ownsFrame = true;        // false for a task: its Task object frees it
  Component* owner = nullptr;   // null: no owner
  bool finished = false;
  bool running = false;
  bool stopRequested = false;
  // Absolute wait target, filled by the scheduler after each step.
  RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
  int64_t startFrame = 0;
  uint64_t startPass = 0;  // end-of-frame passes before the wait began
  double target = 0;
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> other;
  std::shared_ptr<const CancellationFlag> cancel;
  // A task's awaiter, resumed as soon as the task ends.
  std::weak_ptr<RoutineState> awaiter;

  ~RoutineState();
  void DestroyFrame();
};

namespace detail {
void LogRoutineException() noexcept;
// Starts a task's frame as a routine of the routine running now (its
// owner's), running its first step; defined by the runtime.
std::shared_ptr<RoutineState> StartChildRoutine(std::coroutine_handle<> handle, RoutineWait* wait);
// The routine whose step runs now, or null.
std::shared_ptr<RoutineState> CurrentRoutine();
}  // namespace detail

// Refers to a started routine; awaiting it waits until that routine ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}

  bool running() const { return state_ && !state_->finished; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

  bool await_ready() const noexcept { return !running(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) const noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Routine, 0, {}, state_};
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineState> state_;
};

namespace detail {
template <RoutineWait::Kind K>
struct TimedWait {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) const noexcept {
    h.promise().wait = RoutineWait{K, seconds, {}, {}};
  }
  void await_resume() const noexcept {}
};
template <RoutineWait::Kind K>
struct ConditionWait {
  // Not an aggregate (see Delay in Task.h).
  ConditionWait(std::function<bool()> c) : condition(std::move(c)) {}

  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) noexcept {
    h.promise().wait = RoutineWait{K, 0, std::move(condition), {}};
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) const noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame, 0, {}, {}};
  }
  void await_resume() const noexcept {}
};
// Resumes once this many seconds of scaled game time have passed (never while
// the time scale is 0).
using WaitForSeconds = detail::TimedWait<RoutineWait::Kind::ScaledSeconds>;
// Resumes once this many seconds of real time have passed, whatever the scale.
using WaitForSecondsRealtime = detail::TimedWait<RoutineWait::Kind::RealSeconds>;
// Resumes on the first frame at which the condition holds. A lambda written
// inside the co_await expression may capture only values without a
// destructor (pointers, numbers): g++ 12 destroys its captures twice.
using WaitUntil = detail::ConditionWait<RoutineWait::Kind::Until>;
// Resumes on the first frame at which the condition no longer holds.
using WaitWhile = detail::ConditionWait<RoutineWait::Kind::While>;

}  // namespace engine
