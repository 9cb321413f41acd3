/*
 * Keeps one process-wide list of actions behind a mutex: Enqueue appends to it from any thread,
 * and RunPending takes the whole list and runs it on the calling thread.
 */
#include "Engine/MainThreadDispatcher.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/Log.h"

namespace engine {
namespace {

struct Queue {
  std::mutex lock;
  std::vector<std::function<void()>> actions;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (!action) return;
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> hold(q.lock);
  q.actions.push_back(std::move(action));
}

void MainThreadDispatcher::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> hold(q.lock);
    if (q.actions.empty()) return;
    // The swap empties the queue under the lock and the actions run after its release, so one that
    // calls Enqueue neither deadlocks nor lengthens this batch.
    batch.swap(q.actions);
  }
  for (auto& action : batch) {
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error(std::string("main-thread action failed: ") + e.what());
    } catch (...) {
      Log::Error("main-thread action failed");
    }
  }
}

size_t MainThreadDispatcher::pendingCount() {
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> hold(q.lock);
  return q.actions.size();
}

}  // namespace engine
