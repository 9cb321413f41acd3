#pragma once
// Tasks: routines that give a result, cancellable delays on the game or the
// real clock, and end-of-frame waits.
//
//   engine::Task<int> CountDown(engine::CancellationToken token) {
//     for (int i = 3; i > 0; --i)
//       if (!co_await engine::Delay{1.0, engine::Clock::Real, token}) co_return i;  // cancelled
//     co_return 0;
//   }
//   engine::Routine Show(Label* label, engine::CancellationToken token) {
//     const int left = co_await CountDown(token);
//     ...
//   }
//
// A task starts when it is awaited, inside the awaiting step, and belongs to
// the awaiting routine's owner: it stops with it. A task that finishes
// without suspending gives its result at once; one that suspends is resumed
// by the runtime like any routine, and the awaiting routine goes on as soon
// as the task ends, in the same step. A task that ends by an exception
// (logged) or is stopped gives a default-made result.

#include <coroutine>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "Engine/Routine.h"

namespace engine {

// Cancels the waits that hold its tokens. Main thread.
class CancellationToken {
 public:
  CancellationToken() = default;  // never cancelled
  bool cancelled() const { return flag_ && flag_->cancelled; }
  const std::shared_ptr<const CancellationFlag>& flag() const { return flag_; }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<const CancellationFlag> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<const CancellationFlag> flag_;
};

class CancellationSource {
 public:
  CancellationToken token() const { return CancellationToken(flag_); }
  void Cancel() { flag_->cancelled = true; }
  bool cancelled() const { return flag_->cancelled; }

 private:
  std::shared_ptr<CancellationFlag> flag_ = std::make_shared<CancellationFlag>();
};

enum class Clock : uint8_t {
  Game,  // scaled game time: stands while the time scale is 0
  Real,  // the real clock, unscaled and unclamped
};

// Waits `seconds` of the clock (at least until the next frame). co_await
// gives true once the time is over, false when the token was cancelled
// first: then the wait ends on the first routine pass after the
// cancellation (at once when it was cancelled before the wait began). When
// both are seen at the same pass, the cancellation wins.
struct Delay {
  // Not an aggregate: g++ 12 destroys the members of an aggregate made
  // inside a co_await expression twice, and the token holds a shared flag.
  Delay(double s, Clock c = Clock::Game, CancellationToken t = {}) : seconds(s), clock(c), token(std::move(t)) {}

  double seconds = 0;
  Clock clock = Clock::Game;
  CancellationToken token;

  bool await_ready() const noexcept { return token.cancelled(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) const {
    h.promise().wait = RoutineWait{clock == Clock::Game ? RoutineWait::Kind::ScaledSeconds : RoutineWait::Kind::RealSeconds,
                                   seconds, {}, {}, token.flag()};
  }
  bool await_resume() const noexcept { return !token.cancelled(); }
};

// Resumes at the end of the frame: after the late updates and their
// systems, before destroyed objects are torn down. Awaited during that pass
// (or between frames) it waits for the next frame's end.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::EndOfFrame, 0, {}, {}};
  }
  void await_resume() const noexcept {}
};

namespace detail {
template <class T>
struct TaskResult {
  std::optional<T> value;
  void return_value(T v) { value = std::move(v); }
  T Take() { return value ? std::move(*value) : T{}; }
};
template <>
struct TaskResult<void> {
  void return_void() noexcept {}
  void Take() noexcept {}
};
}  // namespace detail

template <class T = void>
class Task {
 public:
  struct promise_type : RoutinePromiseBase, detail::TaskResult<T> {
    Task get_return_object() noexcept { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { detail::LogRoutineException(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})), state_(std::move(other.state_)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
      state_ = std::move(other.state_);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  // Finished (also when stopped, or never started for an empty task).
  bool isDone() const { return !handle_ || handle_.done() || (state_ && state_->finished); }

  bool await_ready() {
    if (!handle_ || handle_.done()) return true;
    if (!state_) state_ = detail::StartChildRoutine(handle_, &handle_.promise().wait);
    return state_->finished;
  }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Routine, 0, {}, state_};
    state_->awaiter = detail::CurrentRoutine();
  }
  T await_resume() {
    if (!handle_ || !handle_.done()) {
      if constexpr (!std::is_void_v<T>) return T{};
      else return;
    }
    return handle_.promise().Take();
  }

 private:
  explicit Task(Handle h) noexcept : handle_(h) {}
  void Reset() noexcept {
    if (!handle_) return;
    if (state_ && !state_->finished) {
      if (state_->running) {
        // Destroyed from inside its own step: the scheduler frees the frame
        // once the step is over.
        state_->stopRequested = true;
        state_->ownsFrame = true;
        handle_ = {};
        state_.reset();
        return;
      }
      state_->finished = true;
      state_->handle = {};
    }
    handle_.destroy();
    handle_ = {};
    state_.reset();
  }

  Handle handle_;
  std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
