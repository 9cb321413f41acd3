#pragma once
// Hands work from other threads (a transport's answers, an outside
// service's callbacks) to the main thread: actions queue under a lock and
// every runtime runs the queued ones once per frame, at the start of the
// frame (an Input-phase system).

#include <cstddef>
#include <functional>

namespace engine {

class MainThreadDispatcher {
 public:
  // Any thread. The action runs on the main thread during the next frame.
  static void Enqueue(std::function<void()> action);
  // Main thread: runs, in order, the actions queued before the call; those
  // they queue wait for the next call. A throwing action is logged and the
  // others still run.
  static void RunPending();
  static size_t pendingCount();
};

}  // namespace engine
