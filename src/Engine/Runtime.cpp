/*
 * Drives the game one frame at a time and owns the objects, scenes, systems and routines it runs.
 * Step advances the clocks, then runs input systems, pending Start calls, fixed steps, Update,
 * routines, LateUpdate, end-of-frame routines, teardown and render systems, in that order.
 * Destruction and scene changes asked for during a frame are queued, and EndOfFrame carries them
 * out, so the component lists keep their pointers valid while a phase walks them. Nothing here
 * locks; work from other threads comes in through MainThreadDispatcher.
 */
#include "Engine/Runtime.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>

#include "Engine/ComponentCalls.h"
#include "Engine/Log.h"
#include "Engine/MainThreadDispatcher.h"
#include "Engine/Platform.h"

namespace engine {
namespace {

// What Current returns. A new Runtime saves the old value in previous_ and its destructor puts it
// back, so runtimes can nest.
Runtime* g_current = nullptr;
// Tolerance for waits on accumulated floating-point time.
constexpr double kTimeEpsilon = 1e-7;

}  // namespace

// Whether the component's class overrides the per-frame call: g++ tells the
// function a virtual call on it would reach (its bound member function
// extension), which is the base's empty one when nothing overrides it. Two
// equal addresses are the same code, so a component left out would have
// done nothing. Other compilers list every component.
bool Runtime::Overrides(Component* component, void (Component::*call)()) {
  return OverridesCall(component, call);
}

Runtime::Runtime() : previous_(g_current) {
  g_current = this;
  persistent_ = &NewScene("DontDestroyOnLoad");
  // Marked loaded by hand, because these two scenes do not go through BuildScene.
  persistent_->state_ = Scene::State::Loaded;
  persistent_->loadOp_->done = true;
  active_ = &NewScene("");
  active_->state_ = Scene::State::Loaded;
  active_->loadOp_->done = true;
  // Work handed over by other threads runs first in every frame.
  AddSystem(FramePhase::Input, std::numeric_limits<int>::min(), [] { MainThreadDispatcher::RunPending(); });
}

Runtime::~Runtime() {
  shuttingDown_ = true;
  // Tear everything down now: disable and destroy notices, then free.
  for (auto& object : objects_)
    if (!object->parent_ && !object->tornDown_) TearDown(object.get());
  for (auto& state : routines_) {
    // Set before the frame goes: destructors of the routine's locals may call StopRoutine, which
    // then returns early. Frames are freed before objects_, so those locals can still reach
    // components.
    state->finished = true;
    state->DestroyFrame();
  }
  routines_.clear();
  objects_.clear();
  while (!services_.empty()) services_.pop_back();
  // Only the current runtime gives the place back; one destroyed out of order leaves g_current
  // alone.
  if (g_current == this) g_current = previous_;
}

Runtime& Runtime::Current() {
  if (!g_current) throw std::logic_error("engine::Runtime::Current: no runtime exists");
  return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

GameObject* Runtime::NewObject(std::string name) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject* object = objects_.back().get();
  // While a scene's builder runs, new objects belong to that scene, even if another one is active.
  object->scene_ = building_ ? building_ : active_;
  object->scene_->roots_.push_back(object);
  return object;
}

std::vector<GameObject*> Runtime::Objects() const {
  std::vector<GameObject*> live;
  live.reserve(objects_.size());
  for (const auto& o : objects_)
    if (!o->destroyPending_ && !o->tornDown_) live.push_back(o.get());
  return live;
}

size_t Runtime::pendingRoutines() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const auto& s) { return !s->finished; }));
}

void Runtime::Register(Component* component) {
  // Every component goes in components_, which serves the application-wide notices. The three
  // other lists hold just those with something to run in that phase, in order of registration.
  components_.push_back(component);
  if (Overrides(component, &Component::FixedUpdate)) fixedUpdates_.push_back(component);
  if (Overrides(component, &Component::Update)) updates_.push_back(component);
  if (Overrides(component, &Component::LateUpdate)) lateUpdates_.push_back(component);
}

void Runtime::QueueStart(Component* component) {
  // The two flags keep a component from being queued twice and Start from running twice.
  if (component->started_ || component->startQueued_) return;
  component->startQueued_ = true;
  pendingStarts_.push_back(component);
}

void Runtime::QueueDestroy(GameObject* object) {
  // The whole subtree goes; components stop receiving updates at once.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Marked now, not at the end of the frame, so CallEach and StartRoutine refuse these
    // components from here on.
    o->destroyPending_ = true;
    for (auto& c : o->components_) c->destroyPending_ = true;
    for (GameObject* child : o->children_) stack.push_back(child);
  }
  // The root is enough, since TearDown walks the subtree itself.
  destroyObjects_.push_back(object);
}

void Runtime::QueueDestroy(Component* component) {
  component->destroyPending_ = true;
  destroyComponents_.push_back(component);
}

template <class F>
void Runtime::ForEachLive(F&& f) {
  // Indexed up to the old size: a notice may register components, which can move the vector's
  // storage and would invalidate iterators. Those added meanwhile do not get this notice.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->tornDown_ && c->awakened_) f(c);
  }
}

// ---- frame loop ----

void Runtime::CallEach(const std::vector<Component*>& list, void (Component::*call)()) {
  // Only those listed before the phase began; a call may add more.
  const size_t n = list.size();
  constexpr size_t kAhead = 8;  // components lie scattered in memory: ask for them early
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
    Component* c = list[i];
    // Checked right before each call, because an earlier call in the same phase may have disabled
    // or destroyed this component. One whose Start has not run yet is passed over.
    if (c->started_ && c->notifiedEnabled_ && !c->destroyPending_) (c->*call)();
  }
}

void Runtime::Step(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  inFrame_ = true;
  time_.frameCount += 1;
  // Real time takes the whole delta, while the game clocks take a capped one. With a cap of 0.1, a
  // scale of 0.5 and a real delta of 1.0, realtimeSinceStartup grows by 1.0, unscaledTime by 0.1
  // and time by 0.05.
  time_.realtimeSinceStartup += realDelta;
  time_.unscaledDeltaTime = std::min(realDelta, time_.maximumDeltaTime);
  time_.unscaledTime += time_.unscaledDeltaTime;
  time_.deltaTime = time_.unscaledDeltaTime * static_cast<double>(time_.timeScale);
  time_.time += time_.deltaTime;

  RunSystems(FramePhase::Input);
  // Before the fixed steps and Update, so a component queued by now gets Start before its first
  // per-frame call. One queued during Update waits for the next frame.
  RunStarts();

  if (time_.fixedDeltaTime > 0) {
    fixedAccumulator_ += time_.deltaTime;
    // Runs as many fixed steps as the accumulated time holds and carries the rest over. With a
    // step of 0.02 and a delta of 0.05, two steps run and 0.01 stays for the next frame; a short
    // frame may run none. The tolerance keeps rounding from delaying a step that is due.
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
      fixedAccumulator_ -= time_.fixedDeltaTime;
      time_.fixedTime += time_.fixedDeltaTime;
      time_.inFixedStep = true;
      CallEach(fixedUpdates_, &Component::FixedUpdate);
      RunSystems(FramePhase::FixedStep);
      time_.inFixedStep = false;
    }
  }

  {
    CallEach(updates_, &Component::Update);
  }
  RunSystems(FramePhase::Update);

  RunRoutines();
  RunSystems(FramePhase::Routines);

  {
    CallEach(lateUpdates_, &Component::LateUpdate);
  }
  RunSystems(FramePhase::LateUpdate);

  // Ahead of EndOfFrame, so these routines can still use objects whose destruction was queued this
  // frame. Render systems run after it and see the scene without them.
  RunEndOfFrameRoutines();
  EndOfFrame();
  RunSystems(FramePhase::Render);
  inFrame_ = false;
}

int Runtime::AddSystem(FramePhase phase, int order, std::function<void()> run) {
  const int id = nextSystemId_++;
  System system{id, phase, order, std::move(run), false};
  // Inserting now could move the System whose function is executing, so additions wait in
  // addedSystems_.
  if (runningSystems_)
    addedSystems_.push_back(std::move(system));  // joins once the running phase is over
  else
    InsertSystem(std::move(system));
  return id;
}

void Runtime::InsertSystem(System system) {
  // Sorted by phase, then order, then id, so equal orders run in the order they were added. In one
  // phase, id 1 with order 0, id 2 with order 0 and id 3 with order -5 run as 3, 1, 2.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), system, [](const System& a, const System& b) {
    if (a.phase != b.phase) return a.phase < b.phase;
    if (a.order != b.order) return a.order < b.order;
    return a.id < b.id;
  });
  systems_.insert(at, std::move(system));
}

void Runtime::RemoveSystem(int id) {
  // Only marked here, because a system may remove itself, and erasing it would destroy the
  // function while it runs. RunSystems skips marked entries and erases them after its loop. One
  // still in addedSystems_ has not run and can go at once.
  for (auto& s : systems_)
    if (s.id == id) s.removed = true;
  std::erase_if(addedSystems_, [id](const System& s) { return s.id == id; });
  if (!runningSystems_) std::erase_if(systems_, [](const System& s) { return s.removed; });
}

void Runtime::RunSystems(FramePhase phase) {
  if (systems_.empty() && addedSystems_.empty()) return;
  runningSystems_ = true;
  for (size_t i = 0; i < systems_.size(); ++i) {
    System& system = systems_[i];
    if (system.phase == phase && !system.removed) system.run();
  }
  runningSystems_ = false;
  std::erase_if(systems_, [](const System& s) { return s.removed; });
  for (auto& added : addedSystems_) InsertSystem(std::move(added));
  addedSystems_.clear();
}

void Runtime::RunFrames(int frames, double realDelta) {
  for (int i = 0; i < frames; ++i) Step(realDelta);
}

void Runtime::RunRealTime(double targetFps, const std::function<bool()>& keepGoing) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  // An empty keepGoing means run until Quit. Both conditions are read between frames, so a Quit
  // during Step lets that frame finish.
  while (!quitRequested_ && (!keepGoing || keepGoing())) {
    // Asked again each frame, so a change of the platform's rate takes effect on the next one. A
    // targetFps of 0 or less selects that rate.
    const double fps = targetFps > 0 ? targetFps : Platform::Current().effectiveFrameRate();
    const auto frameLength = std::chrono::duration<double>(1.0 / fps);
    const auto now = Clock::now();
    Step(std::chrono::duration<double>(now - last).count());
    last = now;
    // Counted from the start of this frame: at 50 fps a step of 5 ms is followed by about 15 ms of
    // sleep. After an overlong frame the next starts at once, and its measured delta includes the
    // time lost.
    const auto next = now + std::chrono::duration_cast<Clock::duration>(frameLength);
    if (Clock::now() < next) std::this_thread::sleep_until(next);
  }
}

void Runtime::Quit() {
  if (quitRequested_) return;
  // Set before the notices, so a component that calls Quit from OnApplicationQuit does not start
  // them again.
  quitRequested_ = true;
  ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

void Runtime::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Runtime::RegisterScene(std::string name, std::function<void()> build) {
  sceneBuilders_[std::move(name)] = std::move(build);
}

void Runtime::LoadScene(const std::string& name) {
  pendingScene_ = name;
  sceneLoadPending_ = true;
  // Inside a frame the load waits for its end, and a later call replaces the name. Outside a frame
  // it happens before this returns, along with any destruction already queued.
  if (!inFrame_) EndOfFrame();
}

Scene& Runtime::NewScene(std::string name) {
  // The number is the count before insertion plus one, so the first scene gets 1. Unloading leaves
  // the entry in scenes_, so references to the Scene stay valid.
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), static_cast<int>(scenes_.size()) + 1)));
  return *scenes_.back();
}

Scene& Runtime::LoadSceneAdditive(std::string name) {
  Scene& scene = NewScene(std::move(name));
  // Only queued, even outside a frame: the builder runs in the next EndOfFrame, and the returned
  // scene has no built objects until then.
  sceneChanges_.push_back({&scene, true});
  return scene;
}

SceneOp Runtime::UnloadScene(Scene& scene) {
  if (&scene == persistent_) {
    Log::Error("the scene of the objects kept alive cannot be unloaded");
    return SceneOp();
  }
  // Repeated calls share one operation and queue one teardown. A scene that is already unloaded
  // gets an operation that is done from the start.
  if (!scene.unloadOp_) {
    scene.unloadOp_ = std::make_shared<SceneOp::State>();
    if (scene.state_ == Scene::State::Unloaded)
      scene.unloadOp_->done = true;
    else
      sceneChanges_.push_back({&scene, false});
  }
  return SceneOp(scene.unloadOp_);
}

void Runtime::SetActiveScene(Scene& scene) {
  // A scene still loading is accepted, so an additive scene can be made active before its builder
  // has run.
  if (scene.state_ == Scene::State::Loaded || scene.state_ == Scene::State::Loading)
    active_ = &scene;
  else
    Log::Error("SetActiveScene: scene '" + scene.name() + "' is not loaded");
}

std::vector<Scene*> Runtime::loadedScenes() const {
  std::vector<Scene*> loaded;
  for (const auto& s : scenes_)
    if (s->isLoaded()) loaded.push_back(s.get());
  return loaded;
}

Scene* Runtime::FindScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->isLoaded() && s->name_ == name) return s.get();
  return nullptr;
}

void Runtime::BuildScene(Scene& scene) {
  // Saved and restored so that a build inside another returns to the outer scene.
  Scene* outer = building_;
  building_ = &scene;
  auto builder = sceneBuilders_.find(scene.name_);
  // A name without a builder is no error; the scene simply becomes loaded and empty.
  if (builder != sceneBuilders_.end() && builder->second) builder->second();
  building_ = outer;
  if (scene.state_ == Scene::State::Loading) scene.state_ = Scene::State::Loaded;
  scene.loadOp_->done = true;
}

void Runtime::TearDownScene(Scene& scene, bool pickActive) {
  scene.state_ = Scene::State::Unloading;
  // Teardown notices may add roots to this scene; loop until it is empty.
  while (!scene.roots_.empty()) {
    // A copy, because TearDown takes each root out of roots_ while this loop runs.
    const std::vector<GameObject*> roots = scene.roots_;
    for (GameObject* root : roots)
      if (!root->tornDown_) TearDown(root);
    std::erase_if(scene.roots_, [](GameObject* o) { return o->tornDown_; });
  }
  scene.state_ = Scene::State::Unloaded;
  // Also finishes the load operation of a scene torn down before it was built, so nothing waits on
  // it forever.
  scene.loadOp_->done = true;
  if (scene.unloadOp_) scene.unloadOp_->done = true;
  // New objects need an active scene to go to. The first other loaded scene takes over, leaving
  // out the persistent one, and if there is none an empty scene is made. A full load passes
  // pickActive as false because it sets its own scene right after.
  if (active_ == &scene && pickActive) {
    active_ = nullptr;
    for (const auto& s : scenes_)
      if (s.get() != persistent_ && s->isLoaded()) {
        active_ = s.get();
        break;
      }
    if (!active_) {
      active_ = &NewScene("");
      active_->state_ = Scene::State::Loaded;
      active_->loadOp_->done = true;
    }
  }
}

void Runtime::ApplySceneChanges() {
  std::vector<SceneChange> changes;
  // Swapped out first, so changes asked for by builders or teardown notices land in a fresh list
  // and are applied in EndOfFrame's next round.
  changes.swap(sceneChanges_);
  for (const SceneChange& change : changes) {
    Scene& scene = *change.scene;
    if (change.load) {
      // Skips a scene that was torn down while its build was still queued.
      if (scene.state_ == Scene::State::Loading) BuildScene(scene);
    } else if (scene.state_ != Scene::State::Unloaded) {
      TearDownScene(scene, true);
    }
  }
}

void Runtime::DestroyLater(double scaledSeconds, GameObject* object, Component* component) {
  // Weak references, so a target that is gone before the time comes is dropped in EndOfFrame. The
  // delay is scaled time and stands still while the time scale is 0.
  delayedDestroys_.push_back({time_.time + scaledSeconds, WeakRef<GameObject>(object), WeakRef<Component>(component)});
}

void Runtime::RunStarts() {
  // A Start may enable or create further components; the loop starts those in the same frame.
  while (!pendingStarts_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStarts_);
    for (Component* c : batch) {
      // Cleared before the checks, so a component disabled in the meantime is skipped now but can
      // be queued again when it is next enabled.
      c->startQueued_ = false;
      if (!c->tornDown_ && !c->destroyPending_ && c->notifiedEnabled_ && !c->started_) {
        c->started_ = true;
        c->Start();
      }
    }
    // The queue gets its buffer back, so that queueing starts does not
    // allocate every frame (a pooled object enabled and disabled again
    // within a frame queues its start each time).
    batch.clear();
    if (pendingStarts_.empty()) pendingStarts_.swap(batch);
  }
}

// ---- routines ----

namespace {
// The routine whose step runs now (tasks started inside it join its owner).
RoutineState* g_resuming = nullptr;
}  // namespace

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->owner = owner;
  Routine::Handle handle = routine.Release();
  // An empty Routine, such as a moved-from one, gives a handle that already counts as finished.
  if (!handle) {
    state->finished = true;
    return RoutineHandle(state);
  }
  state->handle = handle;
  state->wait = &handle.promise().wait;
  if (owner && (owner->destroyPending_ || !owner->gameObject().activeInHierarchy())) {
    Log::Warning("routine not started: object '" + owner->name() + "' is inactive");
    state->finished = true;
    // The coroutine has not run at all yet, since it suspends at its start; this frees the frame
    // with its parameters.
    state->DestroyFrame();
    return RoutineHandle(state);
  }
  // Listed before its first step, so that StopRoutines finds it if that step disables or destroys
  // the owner.
  routines_.push_back(state);
  Resume(state);
  return RoutineHandle(state);
}

RoutineHandle Runtime::StartTask(Routine routine) { return StartRoutine(nullptr, std::move(routine)); }

void Runtime::StopTask(const RoutineHandle& handle) { StopRoutine(handle.state()); }

std::shared_ptr<RoutineState> detail::StartChildRoutine(std::coroutine_handle<> handle, RoutineWait* wait) {
  Runtime& runtime = Runtime::Current();
  auto state = std::make_shared<RoutineState>();
  state->handle = handle;
  state->wait = wait;
  // The Task object frees this frame, so DestroyFrame must only let go of it.
  state->ownsFrame = false;
  state->owner = g_resuming ? g_resuming->owner : nullptr;
  runtime.routines_.push_back(state);
  runtime.Resume(state);
  return state;
}

std::shared_ptr<RoutineState> detail::CurrentRoutine() {
  return g_resuming ? g_resuming->shared_from_this() : nullptr;
}

void Runtime::Resume(const std::shared_ptr<RoutineState>& state) {
  state->running = true;
  // Steps nest when one starts another routine, so the outer routine is put back as the current
  // one afterwards.
  RoutineState* outer = g_resuming;
  g_resuming = state.get();
  state->handle.resume();
  g_resuming = outer;
  state->running = false;
  // A routine stopped during its own step gets as far as its next suspension and is freed here.
  // Destroying the frame while it was running would be undefined behaviour.
  if (state->stopRequested || state->handle.done()) {
    state->finished = true;
    state->DestroyFrame();
    // A task's awaiter goes on at once.
    if (std::shared_ptr<RoutineState> awaiter = state->awaiter.lock())
      if (!awaiter->finished && !awaiter->running && awaiter->kind == RoutineWait::Kind::Routine &&
          awaiter->other == state)
        Resume(awaiter);
    return;
  }
  // The co_await that suspended the step left its request in the promise. Relative times become
  // absolute here: 0.5 scaled seconds asked for at time 12.0 give a target of 12.5.
  RoutineWait& wait = *state->wait;
  state->kind = wait.kind;
  state->startFrame = time_.frameCount;
  state->startPass = endOfFramePasses_;
  switch (wait.kind) {
    case RoutineWait::Kind::ScaledSeconds: state->target = time_.time + wait.seconds; break;
    case RoutineWait::Kind::RealSeconds:
      state->target = time_.realtimeSinceStartup + wait.seconds;
      break;
    default: state->target = 0; break;
  }
  state->condition = std::move(wait.condition);
  state->other = std::move(wait.other);
  state->cancel = std::move(wait.cancel);
  // Back to the default, so an awaitable that writes no request counts as NextFrame instead of
  // repeating the old wait.
  wait = RoutineWait{};
}

bool Runtime::WaitOver(const RoutineState& state) const {
  if (state.kind == RoutineWait::Kind::EndOfFrame) return false;  // the end-of-frame pass resumes these
  // Holds back even a zero delay, a true condition or a cancelled wait until a later frame.
  if (time_.frameCount <= state.startFrame) return false;
  if (state.cancel && state.cancel->cancelled) return true;
  switch (state.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    // Summed frame times drift: ten steps of 0.1 add up to slightly less than 1.0 in a double, and
    // without the tolerance a one-second wait would last an extra frame.
    case RoutineWait::Kind::ScaledSeconds: return time_.time + kTimeEpsilon >= state.target;
    case RoutineWait::Kind::RealSeconds:
      return time_.realtimeSinceStartup + kTimeEpsilon >= state.target;
    // A missing condition counts as met, here and for While, so the routine cannot hang on it.
    case RoutineWait::Kind::Until: return !state.condition || state.condition();
    case RoutineWait::Kind::While: return !state.condition || !state.condition();
    case RoutineWait::Kind::Routine: return !state.other || state.other->finished;
    case RoutineWait::Kind::EndOfFrame: return false;
  }
  return true;
}

void Runtime::RunEndOfFrameRoutines() {
  // The number tells old waits from new ones. With the counter at 7, a wait begun in Update stores
  // 7 and is resumed by pass 8. If that routine waits for the end of the frame again, it stores 8
  // and is left for pass 9.
  const uint64_t pass = ++endOfFramePasses_;
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> state = routines_[i];
    if (!state->finished && !state->running && state->kind == RoutineWait::Kind::EndOfFrame &&
        state->startPass < pass)
      Resume(state);
  }
}

void Runtime::RunRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    // Copied because a step may start routines and move the vector's storage; the copy also keeps
    // the state alive during Resume.
    std::shared_ptr<RoutineState> state = routines_[i];
    if (!state->finished && !state->running && WaitOver(*state)) Resume(state);
  }
  // Erased only after the loop, so the indices stay right while steps run.
  std::erase_if(routines_, [](const auto& s) { return s->finished; });
}

void Runtime::StopRoutine(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->finished) return;
  if (state->running) {
    // Resume acts on this once the step suspends.
    state->stopRequested = true;
    return;
  }
  // Marked first, so a destructor in the frame that stops the same routine again finds nothing to
  // do. Routines waiting on this one are not resumed here; WaitOver sees the flag in a later pass.
  state->finished = true;
  state->DestroyFrame();
}

void Runtime::StopRoutines(Component* owner) {
  // Indexing: a stopped frame's destructors may start or stop other routines.
  for (size_t i = 0; i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> state = routines_[i];
    if (state->owner == owner) StopRoutine(state);
  }
}

// ---- destruction ----

void Runtime::TearDownComponent(Component* c) {
  if (c->tornDown_) return;
  c->destroyPending_ = true;
  // Pairs OnDisable with an earlier enable notice. The flag is cleared before the call so the
  // notice cannot be repeated.
  if (c->notifiedEnabled_) {
    c->notifiedEnabled_ = false;
    c->OnDisable();
  }
  StopRoutines(c);
  // A component that was not awakened gets no OnDestroy either.
  if (c->awakened_) c->OnDestroy();
  StopRoutines(c);
  c->tornDown_ = true;
}

void Runtime::TearDown(GameObject* object) {
  if (object->tornDown_) return;
  // Whole subtree, parents before children.
  std::vector<GameObject*> subtree{object};
  // The vector grows while the index walks it, which goes through the tree level by level.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (GameObject* child : subtree[i]->children_) subtree.push_back(child);
  for (GameObject* o : subtree) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) c->destroyPending_ = true;
  }
  // First pass: every enabled component of the subtree gets OnDisable before any of them gets
  // OnDestroy, so those handlers can still use their neighbours. Indexed because a handler may add
  // components.
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->notifiedEnabled_) {
        c->notifiedEnabled_ = false;
        c->OnDisable();
      }
      StopRoutines(c);
    }
  // Second pass: OnDisable is not repeated, since the first pass cleared notifiedEnabled_.
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) TearDownComponent(o->components_[i].get());
  // Detached only after the notices, so handlers can still reach the parent.
  GameObject* parent = object->parent_;
  if (parent) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    object->parent_ = nullptr;
  } else {
    object->LeaveRoots();
  }
  for (GameObject* o : subtree) o->tornDown_ = true;
  if (parent && !parent->tornDown_) parent->NotifyChildrenChanged();
}

void Runtime::EndOfFrame() {
  if (!delayedDestroys_.empty()) {
    // Destructions asked for with a delay of game time that is now over.
    std::vector<DelayedDestroy> due;
    // Drops entries whose targets are gone, keeps those not yet due and moves the rest to due.
    // Destroy is called after this, when the list is no longer being changed.
    std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
      if (!d.object && !d.component) return true;
      if (d.due > time_.time + kTimeEpsilon) return false;
      due.push_back(std::move(d));
      return true;
    });
    for (auto& d : due) {
      if (GameObject* o = d.object.get()) GameObject::Destroy(o);
      if (Component* c = d.component.get()) GameObject::Destroy(c);
    }
  }
  // Keeps removed components in memory until the end, because the update lists and later teardown
  // handlers may still point at them.
  std::vector<std::unique_ptr<Component>> deadComponents;
  bool anything = false;
  // Teardown callbacks may destroy more; loop until quiet.
  while (!destroyComponents_.empty() || !destroyObjects_.empty() || sceneLoadPending_ || !sceneChanges_.empty()) {
    anything = true;
    std::vector<Component*> components;
    components.swap(destroyComponents_);
    for (Component* c : components) {
      // The same component may have been queued twice, or already torn down with its object.
      if (c->tornDown_) continue;
      TearDownComponent(c);
      auto& list = c->gameObject_->components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          deadComponents.push_back(std::move(*it));
          list.erase(it);
          break;
        }
    }
    std::vector<GameObject*> objects;
    objects.swap(destroyObjects_);
    for (GameObject* o : objects) TearDown(o);
    // Destruction asked for by teardown handlers is finished before scenes change.
    if (!destroyComponents_.empty() || !destroyObjects_.empty()) continue;
    if (!sceneChanges_.empty()) {
      ApplySceneChanges();
      continue;
    }
    if (sceneLoadPending_) {
      // Cleared first, so a LoadScene called by a teardown notice or the builder is noticed and
      // handled in another round.
      sceneLoadPending_ = false;
      for (const auto& scene : scenes_)
        if (scene.get() != persistent_ && scene->state_ != Scene::State::Unloaded) TearDownScene(*scene, false);
      Scene& next = NewScene(pendingScene_);
      active_ = &next;
      BuildScene(next);
    }
  }
  if (!anything) return;
  const auto tornDown = [](Component* c) { return c->tornDown_; };
  // Every list must forget the dead components before they are freed below, or the next frame
  // would call through dangling pointers.
  for (auto* list : {&components_, &fixedUpdates_, &updates_, &lateUpdates_}) std::erase_if(*list, tornDown);
  std::erase_if(pendingStarts_, [](Component* c) { return c->tornDown_; });
  std::vector<std::unique_ptr<GameObject>> deadObjects;
  std::vector<std::unique_ptr<GameObject>> live;
  live.reserve(objects_.size());
  // Splits the list in one pass and keeps the survivors in creation order. Nothing is freed during
  // the loop, so no destructor runs while objects_ is half moved.
  for (auto& o : objects_) (o->tornDown_ ? deadObjects : live).push_back(std::move(o));
  objects_.swap(live);
  // Freed last, once nothing refers to them any more.
  deadComponents.clear();
  deadObjects.clear();
}

}  // namespace engine
