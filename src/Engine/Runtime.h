#pragma once
// The runtime: scenes of objects, the frame loop, time and routines.
//
// A program makes one Runtime and drives it with RunRealTime; a test makes its
// own and calls Step with a fixed delta. The most recently made live runtime
// is Runtime::Current(), which GameObject::Create, Time and the routine
// scheduler use.
//
// One frame (Step):
//   1. time advances (the delta is clamped to maximumDeltaTime, then scaled);
//   2. systems of the Input phase (work queued by other threads, platform
//      events, pointer dispatch);
//   3. pending Start calls;
//   4. FixedUpdate, zero or more times, one per fixedDeltaTime of scaled time,
//      each followed by the FixedStep systems (contacts);
//   5. Update, then the Update systems (movement jobs);
//   6. routines whose wait is over are resumed, then the Routines systems
//      (tweens);
//   7. LateUpdate, then the LateUpdate systems (canvas layout), then the
//      routines waiting for the end of the frame;
//   8. objects and components destroyed during the frame (or whose delayed
//      destruction is due) are torn down, then scene loads and unloads;
//   9. the Render systems (drawing; none are installed headless).
//
// Systems are engine services that run once per phase rather than per
// component. Within a phase they run by their order value, then in the order
// they were added; one added during a phase first runs in the next one, one
// removed during a phase does not run again.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"

namespace engine {

enum class FramePhase : uint8_t { Input, FixedStep, Update, Routines, LateUpdate, Render };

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
  // Runs frames paced by the real clock at about targetFps (0: the
  // platform's target frame rate, read every frame) until Quit() is called
  // or keepGoing (when given) answers false.
  void RunRealTime(double targetFps, const std::function<bool()>& keepGoing = {});
  // Sends OnApplicationQuit to every live component and ends RunRealTime.
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  // Application pause and resume notices.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // Scene loading (see Scene.h). A scene's builder makes its objects; a
  // name without a builder loads an empty scene.
  void RegisterScene(std::string name, std::function<void()> build);
  // Replaces every loaded scene (those kept alive excepted) by the named
  // one, which becomes active: at the end of the frame, or now when called
  // between frames.
  void LoadScene(const std::string& name);
  // Loads the named scene beside the others at the end of the frame (the
  // next frame's when called between frames); the active scene stays.
  Scene& LoadSceneAdditive(std::string name);
  // Destroys the scene's roots at the end of the frame. The scene of the
  // objects kept alive cannot be unloaded (logged). Unloading the active
  // scene makes the earliest other loaded scene active.
  SceneOp UnloadScene(Scene& scene);
  Scene& activeScene() const { return *active_; }
  // A loaded (or loading) scene becomes where new root objects go.
  void SetActiveScene(Scene& scene);
  // The scene of the objects kept alive across loads.
  Scene& persistentScene() const { return *persistent_; }
  // Loaded scenes in the order they were loaded, the persistent one first.
  std::vector<Scene*> loadedScenes() const;
  // The earliest loaded scene of that name, or null.
  Scene* FindScene(std::string_view name) const;
  const std::string& sceneName() const { return active_->name(); }

  // Frame systems (see the frame order above). The id removes the system.
  int AddSystem(FramePhase phase, int order, std::function<void()> run);
  void RemoveSystem(int id);

  // An engine service with state of its own per runtime (the UI's canvas
  // registry and event system, ...): made on first use, from the runtime when
  // it takes one; destroyed with the runtime after every object, the last
  // made first.
  template <class T>
  T& Service() {
    for (auto& s : services_)
      if (s.type == typeid(T)) return *static_cast<T*>(s.instance.get());
    std::shared_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Runtime&>)
      made = std::make_shared<T>(*this);
    else
      made = std::make_shared<T>();
    T& ref = *made;
    services_.push_back({std::type_index(typeid(T)), std::move(made)});
    return ref;
  }
  // The service when it has been made, else null.
  template <class T>
  T* FindService() const {
    for (auto& s : services_)
      if (s.type == typeid(T)) return static_cast<T*>(s.instance.get());
    return nullptr;
  }
  // True while the runtime tears everything down in its destructor.
  bool shuttingDown() const { return shuttingDown_; }

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  bool inFrame() const { return inFrame_; }

  // Starts a routine without an owner (its first step runs now): it runs
  // until it ends or StopTask stops it, whatever happens to the objects.
  RoutineHandle StartTask(Routine routine);
  void StopTask(const RoutineHandle& handle);

  // Live objects in creation order (destroyed ones are skipped).
  std::vector<GameObject*> Objects() const;
  size_t pendingRoutines() const;

 private:
  friend class GameObject;
  friend class Component;

  GameObject* NewObject(std::string name);
  void Register(Component* component);
  static bool Overrides(Component* component, void (Component::*call)());
  void QueueStart(Component* component);
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutines(Component* owner);
  void StopRoutine(const std::shared_ptr<RoutineState>& state);

  void CallEach(const std::vector<Component*>& list, void (Component::*call)());
  void RunSystems(FramePhase phase);
  void RunStarts();
  void RunRoutines();
  void RunEndOfFrameRoutines();
  friend std::shared_ptr<RoutineState> detail::StartChildRoutine(std::coroutine_handle<>, RoutineWait*);
  void Resume(const std::shared_ptr<RoutineState>& state);
  bool WaitOver(const RoutineState& state) const;
  void EndOfFrame();
  void TearDown(GameObject* object);
  void TearDownComponent(Component* component);
  template <class F>
  void ForEachLive(F&& f);

  struct ServiceSlot {
    std::type_index type;
    std::shared_ptr<void> instance;
  };
  std::vector<ServiceSlot> services_;  // creation order

  TimeState time_;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
  std::map<std::string, std::function<void()>, std::less<>> sceneBuilders_;
  std::string pendingScene_;
  bool sceneLoadPending_ = false;
  std::vector<std::unique_ptr<Scene>> scenes_;  // every scene ever made, by handle
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  Scene* building_ = nullptr;  // whose builder runs now
  struct SceneChange {
    Scene* scene;
    bool load;
  };
  std::vector<SceneChange> sceneChanges_;  // additive loads and unloads, in call order
  Scene& NewScene(std::string name);
  void BuildScene(Scene& scene);
  void TearDownScene(Scene& scene, bool pickActive);
  void ApplySceneChanges();
  struct DelayedDestroy {
    double due;
    WeakRef<GameObject> object;
    WeakRef<Component> component;
  };
  std::vector<DelayedDestroy> delayedDestroys_;  // in call order
  void DestroyLater(double scaledSeconds, GameObject* object, Component* component);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null once torn down
  // The components whose class overrides each per-frame call, in creation
  // order (so the calls come in the order of a walk over components_): a
  // frame visits only these instead of every component three times.
  std::vector<Component*> fixedUpdates_;
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Component*> pendingStarts_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  struct System {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> run;
    bool removed;
  };
  void InsertSystem(System system);
  std::vector<System> systems_;       // sorted by (phase, order, id)
  std::vector<System> addedSystems_;  // added while a phase ran
  bool runningSystems_ = false;
  int nextSystemId_ = 1;
  bool shuttingDown_ = false;
  uint64_t endOfFramePasses_ = 0;
  Runtime* previous_ = nullptr;
};

}  // namespace engine
