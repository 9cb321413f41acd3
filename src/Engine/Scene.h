#pragma once
// Scenes: named sets of root objects. A runtime has an active scene (where
// new root objects go), may load more beside it (additive scenes, such as
// the battle beside the main scene) and keeps the objects made to survive
// scene loads in a scene of their own ("DontDestroyOnLoad").
//
// A scene owns its roots: unloading it destroys them, and so everything
// under them, at the end of the frame. Loading and unloading complete at the
// end of a frame, never inside the call. A pointer to a single instance
// that lives in a scene (a battle manager) is kept as a WeakRef, so it reads
// empty once the scene is gone.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Routine.h"

namespace engine {

class GameObject;
class Runtime;

// An operation that completes at the end of a frame. A routine awaiting it
// resumes in the frame after.
class SceneOp {
 public:
  SceneOp() = default;
  bool isDone() const { return !state_ || state_->done; }

  bool await_ready() const noexcept { return isDone(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) const {
    auto state = state_;
    h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0, [state] { return state->done; }, {}};
  }
  void await_resume() const noexcept {}

 private:
  friend class Runtime;
  friend class Scene;
  struct State {
    bool done = false;
  };
  explicit SceneOp(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class Scene {
 public:
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Unique in its runtime, in the order scenes were made.
  int handle() const { return handle_; }
  // Built and not (being) unloaded.
  bool isLoaded() const { return state_ == State::Loaded; }
  // Waiting for the end of the frame to be built.
  bool isLoading() const { return state_ == State::Loading; }
  // Live root objects, in sibling order.
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  // Completes once the scene is built (at once for a built scene).
  SceneOp loading() const { return SceneOp(loadOp_); }

 private:
  friend class GameObject;
  friend class Runtime;
  enum class State { Loading, Loaded, Unloading, Unloaded };
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

  std::string name_;
  int handle_;
  State state_ = State::Loading;
  std::vector<GameObject*> roots_;
  std::shared_ptr<SceneOp::State> loadOp_ = std::make_shared<SceneOp::State>();
  std::shared_ptr<SceneOp::State> unloadOp_;
};

}  // namespace engine
