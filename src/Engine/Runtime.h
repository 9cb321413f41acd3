#pragma once
// The runtime: one scene of objects, the frame loop, time and routines.
//
// A program makes one Runtime and drives it with RunRealTime; a test makes its
// own and calls Step with a fixed delta. The most recently made live runtime
// is Runtime::Current(), which GameObject::Create, Time and the routine
// scheduler use.
//
// One frame (Step):
//   1. time advances (the delta is clamped to maximumDeltaTime, then scaled);
//   2. pending Start calls;
//   3. FixedUpdate, zero or more times, one per fixedDeltaTime of scaled time;
//   4. Update;
//   5. routines whose wait is over are resumed;
//   6. LateUpdate;
//   7. objects and components destroyed during the frame are torn down.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Routine.h"
#include "Engine/Time.h"

namespace engine {

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // One frame with the given real time since the previous one.
  void Step(double realDelta);
  void RunFrames(int frames, double realDelta);
  // Runs frames paced by the real clock at about targetFps until Quit() is
  // called or keepGoing (when given) answers false.
  void RunRealTime(double targetFps, const std::function<bool()>& keepGoing = {});
  // Sends OnApplicationQuit to every live component and ends RunRealTime.
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  // Application pause and resume notices.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // Scene loading: every object not kept alive is destroyed at the end of
  // the frame, then the scene's builder (if registered) runs.
  void RegisterScene(std::string name, std::function<void()> build);
  void LoadScene(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  bool inFrame() const { return inFrame_; }

  // Live objects in creation order (destroyed ones are skipped).
  std::vector<GameObject*> Objects() const;
  size_t pendingRoutines() const;

 private:
  friend class GameObject;
  friend class Component;

  GameObject* NewObject(std::string name);
  void Register(Component* component);
  void QueueStart(Component* component);
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutines(Component* owner);
  void StopRoutine(const std::shared_ptr<RoutineState>& state);

  void RunStarts();
  void RunRoutines();
  void Resume(const std::shared_ptr<RoutineState>& state);
  bool WaitOver(const RoutineState& state) const;
  void EndOfFrame();
  void TearDown(GameObject* object);
  void TearDownComponent(Component* component);
  template <class F>
  void ForEachLive(F&& f);

  TimeState time_;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
  std::string sceneName_;
  std::map<std::string, std::function<void()>, std::less<>> sceneBuilders_;
  std::string pendingScene_;
  bool sceneLoadPending_ = false;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null once torn down
  std::vector<Component*> pendingStarts_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  Runtime* previous_ = nullptr;
};

}  // namespace engine
