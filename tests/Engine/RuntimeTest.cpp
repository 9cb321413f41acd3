/*
 * Checks the runtime that owns game objects: callback order over a frame, activation, destruction,
 * the hierarchy, transforms, scenes, services and frame systems. Components write "tag:callback"
 * entries to a shared log, and the tests compare that log with the exact expected order. Creating
 * objects, adding components and switching them on or off act at once, while destruction during
 * play waits for the end of a frame. Many tests therefore set up, clear the log, run a frame and
 * compare, and leaving out a clear would mix setup entries into the result.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Runtime;

// Records every callback it receives, tagged with its own name.
class Recorder : public Component {
 public:
  // The log is borrowed, not owned, and must outlive the component, since teardown still writes
  // OnDisable and OnDestroy to it.
  Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  // Both hooks run after the callback has been noted, so whatever a hook causes is logged behind
  // that entry.
  std::function<void()> onUpdate;
  std::function<void()> onAwake;

 protected:
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake();
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnTransformParentChanged() override { Note("ParentChanged"); }
  void OnTransformChildrenChanged() override { Note("ChildrenChanged"); }

 private:
  void Note(const char* what) { log_->push_back(tag_ + ":" + what); }
  std::vector<std::string>* log_;
  std::string tag_;
};

class RuntimeTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the runtime's teardown notices
  Runtime runtime;
  void Frame() { runtime.Step(0.02); }  // exactly one fixed step per frame
};

TEST_F(RuntimeTest, LifeCycleOrderOverFrames) {
  auto* go = GameObject::Create("hero");
  go->AddComponent<Recorder>(&log, "a");
  // Adding to an active object runs Awake and OnEnable before AddComponent returns; Start is left
  // to the first frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  log.clear();
  GameObject::Destroy(go);
  EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}))
      << "destroyed between frames: torn down at the end of the next one, without updates";
}

TEST_F(RuntimeTest, DestroyInsideAFrameStopsUpdatesAndFreesAtTheEnd) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* ra = a->AddComponent<Recorder>(&log, "a");
  b->AddComponent<Recorder>(&log, "b");
  engine::WeakRef<GameObject> weakB(b);
  Frame();
  log.clear();
  // The component on a was created first and so updates first: b is marked before its own Update,
  // though its FixedUpdate has already run. The hook would fire again in another frame, when b is
  // freed, so this test runs no further frames.
  ra->onUpdate = [&] { GameObject::Destroy(b); };
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "a:LateUpdate",
                                           "b:OnDisable", "b:OnDestroy"}));
  // Weak references turn empty once the object is freed, which has happened by the time Step
  // returns.
  EXPECT_FALSE(weakB);
  EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(RuntimeTest, InactiveObjectDefersAwakeUntilActivated) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent);
  parent->SetActive(false);
  child->AddComponent<Recorder>(&log, "c");
  EXPECT_TRUE(log.empty());
  // The child was never switched off itself; an inactive parent is enough to hold back its
  // callbacks.
  EXPECT_FALSE(child->activeInHierarchy());
  Frame();
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  // Activating the parent wakes components below it right away, without a frame.
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  log.clear();
  // Switched off again before any frame has run, so Start is still owed when the parent comes
  // back.
  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
  log.clear();
  parent->SetActive(true);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnEnable", "c:Start", "c:FixedUpdate", "c:Update",
                                           "c:LateUpdate"}))
      << "Awake runs once; Start waits for the first frame it is enabled in";
}

TEST_F(RuntimeTest, DisabledComponentGetsAwakeButNoStartOrUpdate) {
  auto* go = GameObject::Create("x");
  auto* r = go->AddComponent<Recorder>(&log, "r");
  // AddComponent has already given Awake and OnEnable, so disabling adds just OnDisable, and the
  // frame after it adds nothing. Start stays pending until the component is enabled again.
  r->SetEnabled(false);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable"}));
  log.clear();
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update",
                                           "r:LateUpdate"}));
}

TEST_F(RuntimeTest, FixedStepsFollowScaledTime) {
  struct Case {
    float scale;
    double frame;
    int frames;
    int expectedFixed;
  } cases[] = {{1.f, 0.02, 10, 10}, {1.f, 0.05, 4, 10}, {0.5f, 0.02, 10, 5}, {0.f, 0.02, 10, 0}};
  for (const auto& c : cases) {
    // A fresh runtime per case starts the clocks at zero, which the totals checked below rely on.
    Runtime rt;
    int fixed = 0;
    struct Counter : Component {
      int* n;
      explicit Counter(int* n) : n(n) {}
      void FixedUpdate() override { ++*n; }
    };
    GameObject::Create("c")->AddComponent<Counter>(&fixed);
    engine::Time::SetTimeScale(c.scale);
    rt.RunFrames(c.frames, c.frame);
    EXPECT_EQ(fixed, c.expectedFixed) << "scale " << c.scale << " frame " << c.frame;
    EXPECT_NEAR(engine::Time::unscaledTime(), c.frame * c.frames, 1e-9);
    EXPECT_NEAR(engine::Time::time(), c.frame * c.frames * c.scale, 1e-9);
  }
}

TEST_F(RuntimeTest, LongFramesAreClampedForGameTimeButNotRealTime) {
  runtime.Step(5.0);
  // The 5 s frame counts as one frame and moves game time by no more than maximumDeltaTime, while
  // the real clock advances by all 5 s.
  EXPECT_NEAR(engine::Time::deltaTime(), runtime.time().maximumDeltaTime, 1e-12);
  EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 5.0);
  EXPECT_EQ(engine::Time::frameCount(), 1);
}

TEST_F(RuntimeTest, FindAndHierarchy) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root);
  auto* b = GameObject::Create("b", a);
  EXPECT_EQ(GameObject::Find("b"), b);
  EXPECT_EQ(root->FindChild("a"), a);
  EXPECT_EQ(&b->root(), root);
  a->SetActive(false);
  // b is still active itself, but a, its parent, is not, and that hides it. Detaching b below
  // makes it findable again.
  EXPECT_EQ(GameObject::Find("b"), nullptr) << "Find sees active objects only";
  EXPECT_TRUE(b->activeSelf());
  b->SetParent(nullptr);
  EXPECT_EQ(GameObject::Find("b"), b);
  // A cycle is refused.
  root->SetParent(a);
  // a sits below root, so making it root's parent would close a loop; the call leaves root without
  // a parent.
  EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(RuntimeTest, HierarchyNoticesReachMovedSubtreeAndBothParents) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* moved = GameObject::Create("m", a);
  auto* below = GameObject::Create("below", moved);
  a->AddComponent<Recorder>(&log, "a");
  b->AddComponent<Recorder>(&log, "b");
  moved->AddComponent<Recorder>(&log, "m");
  below->AddComponent<Recorder>(&log, "below");
  log.clear();
  moved->SetParent(b);
  // The moved object hears first, then what lies below it, then the old parent and last the new
  // one.
  EXPECT_EQ(log, (std::vector<std::string>{"m:ParentChanged", "below:ParentChanged", "a:ChildrenChanged",
                                           "b:ChildrenChanged"}));
  log.clear();
  moved->SetParent(b);  // already there: no notice
  EXPECT_TRUE(log.empty());
  GameObject::Destroy(below);
  Frame();
  // Drops the per-frame entries so that only the teardown remains. "Update" also matches
  // FixedUpdate and LateUpdate.
  std::erase_if(log, [](const std::string& e) {
    return e.find("Update") != std::string::npos || e.find("Start") != std::string::npos;
  });
  EXPECT_EQ(log, (std::vector<std::string>{"below:OnDisable", "below:OnDestroy", "m:ChildrenChanged"}))
      << "a torn-down child tells its parent; the objects that go get no notice";
}

TEST_F(RuntimeTest, ServicesAreMadeOnceAndOutliveEveryObject) {
  // Takes the runtime in its constructor, while the other service below takes nothing; Service can
  // build both kinds.
  struct Counter {
    explicit Counter(Runtime& r) : owner(&r) {}
    Runtime* owner;
    int hits = 0;
  };
  struct Destroyer : Component {
    // Runs while the inner runtime is being torn down, so that runtime must still be the current
    // one and its services must still exist.
    void OnDestroy() override { Runtime::Current().Service<Counter>().hits += 1; }
  };
  std::vector<std::string> order;
  struct Noter {
    std::vector<std::string>* out = nullptr;
    // The pointer is null until the test sets it, so a service that was never given a list writes
    // nothing.
    ~Noter() {
      if (out) out->push_back("noter");
    }
  };
  {
    Runtime inner;
    // FindService only looks; Service creates the object on the first request and returns the same
    // one afterwards.
    EXPECT_EQ(inner.FindService<Counter>(), nullptr);
    Counter& c = inner.Service<Counter>();
    EXPECT_EQ(c.owner, &inner);
    EXPECT_EQ(&inner.Service<Counter>(), &c);
    inner.Service<Noter>().out = &order;
    GameObject::Create("x")->AddComponent<Destroyer>();
  }  // the component's OnDestroy reaches the service during teardown
  // One entry means the service was destroyed once, together with its runtime. The list is
  // declared outside the block so that it is still there to be written to.
  EXPECT_EQ(order, std::vector<std::string>{"noter"});
  // Also shows that the OnDestroy above reached the inner runtime: had it asked this one, Service
  // would have made a Counter here.
  EXPECT_EQ(runtime.FindService<Counter>(), nullptr) << "services belong to one runtime";
}

TEST_F(RuntimeTest, TransformComposesWithParent) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent);
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localScale = {2, 2, 2};
  child->transform().localPosition = {1, 1, 0};
  glm::vec3 world = child->transform().position();
  // The parent scales the child's offset before adding its own position: 10 + 2 * 1 = 12, and 0 +
  // 2 * 1 = 2.
  EXPECT_FLOAT_EQ(world.x, 12);
  EXPECT_FLOAT_EQ(world.y, 2);
  child->transform().SetPosition({0, 0, 0});
  // Setting a world position solves for the local one: (0 - 10) / 2 = -5.
  EXPECT_FLOAT_EQ(child->transform().localPosition.x, -5);
  EXPECT_FLOAT_EQ(child->transform().lossyScale().x, 2);
}

// The position, bit for bit the translation of the object's matrix.
template <class Label>
void ExpectPositionIsTheMatrixTranslation(const engine::Transform& t, const Label& label) {
  const glm::vec3 fast = t.position();
  // glm matrices are stored by column, so [3] is the translation column; the vec3 drops its fourth
  // component.
  const glm::vec3 matrix(t.LocalToWorld()[3]);
  // Compares bits because == would take -0 and 0 as equal and a NaN as different from itself.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(fast[i]), std::bit_cast<uint32_t>(matrix[i])) << label << " axis " << i;
}

// A root's position skips the matrices: it must still be the matrix's
// answer bit for bit, whatever the rotation and scale (and -0 comes out as 0).
TEST_F(RuntimeTest, RootPositionIsTheMatrixTranslationExactly) {
  struct Case {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  // Covers plain values, negative zeros, very large and very small magnitudes, rotations, and
  // negative and zero scales. None of the rotations or scales may affect a root's position.
  const Case cases[] = {
      {{1.f / 3.f, -7.25f, 0.f}, {1, 0, 0, 0}, {1, 1, 1}},
      {{-0.f, -0.f, -0.f}, {1, 0, 0, 0}, {1, 1, 1}},
      {{123456.7f, -0.1f, 2.f}, glm::angleAxis(0.7f, glm::vec3(0, 0, 1)), {-2.5f, 3.f, 1.f}},
      {{-1e-30f, 5e20f, -0.f}, glm::angleAxis(2.1f, glm::normalize(glm::vec3(1, 2, 3))), {0.f, 1e-3f, 7.f}},
  };
  auto* o = GameObject::Create("root");
  for (const Case& c : cases) {
    // The same object serves all cases, so position, rotation and scale are all set each time and
    // nothing carries over.
    o->transform().localPosition = c.position;
    o->transform().localRotation = c.rotation;
    o->transform().localScale = c.scale;
    ExpectPositionIsTheMatrixTranslation(o->transform(), c.position.x);
  }
}

// Below parents that only move, a position adds the translations up
// instead of multiplying matrices: it must still be the matrices' answer
// bit for bit, and any other chain (or a sum gone infinite) takes the
// matrices.
TEST_F(RuntimeTest, PositionBelowMovingParentsIsTheMatrixTranslationExactly) {
  // With the defaults a level has no rotation and unit scale, so a case that gives only a position
  // describes a parent that just moves.
  struct Level {
    glm::vec3 position;
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.f};
  };
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const glm::quat turn = glm::angleAxis(0.7f, glm::vec3(0, 0, 1));
  // Root first, the object measured last.
  const std::vector<std::vector<Level>> cases = {
      {{{1.f / 3.f, -7.25f, 0.f}}, {{0.1f, 0.2f, 0.3f}}},
      {{{1e8f, -1e-8f, 3.f}}, {{-1e8f, 1e-8f, -3.f}}, {{0.7f, 1.f / 7.f, 1e-30f}}},
      {{{-0.f, -0.f, -0.f}}, {{-0.f, -0.f, -0.f}}},
      {{{-0.f, 2.f, -0.f}}, {{0.f, -2.f, -0.f}}, {{-0.f, -0.f, 0.f}}},
      {{{5.f, 6.f, 7.f}, {1, -0.f, -0.f, -0.f}}, {{-0.f, 0.5f, 1.f}}},
      {{{0.25f, 0.5f, 0.f}}, {{3.f, 4.f, 0.f}, turn, {2.f, -3.f, 1.f}}},
      {{{0.25f, 0.5f, 0.f}, turn}, {{3.f, 4.f, 0.f}}},
      {{{0.25f, 0.5f, 0.f}, {1, 0, 0, 0}, {1.f, 1.f, -1.f}}, {{3.f, 4.f, 1.f}}},
      {{{1, 2, 3}}, {{4, 5, 6}}, {{7, 8, 9}}, {{10, 11, 12}}, {{13, 14, 15}}, {{16, 17, 18}}, {{19, 20, 21}},
       {{22, 23, 24}}, {{25, 26, 27}}, {{28, 29, 30}}},
      {{{3e38f, 0.f, 0.f}}, {{3e38f, 1.f, 0.f}}},
      {{{inf, 1.f, 0.f}}, {{1.f, 1.f, 0.f}}},
      {{{1.f, 1.f, 0.f}}, {{nan, 1.f, 0.f}}},
  };
  for (size_t n = 0; n < cases.size(); ++n) {
    // Null for the first level, which makes it a root. Each new object then becomes the next one's
    // parent, so after the loop this is the deepest, the one measured.
    GameObject* parent = nullptr;
    for (const Level& level : cases[n]) {
      parent = GameObject::Create("level", parent);
      parent->transform().localPosition = level.position;
      parent->transform().localRotation = level.rotation;
      parent->transform().localScale = level.scale;
    }
    ExpectPositionIsTheMatrixTranslation(parent->transform(), n);
  }
}

TEST_F(RuntimeTest, SceneLoadKeepsOnlyKeptAliveObjects) {
  auto* kept = GameObject::Create("kept");
  auto* keptChild = GameObject::Create("keptChild", kept);
  auto* gone = GameObject::Create("gone");
  GameObject::DontDestroyOnLoad(keptChild);  // applies to its root
  gone->AddComponent<Recorder>(&log, "g");
  bool built = false;
  // The builder is only stored here; it runs when the scene is loaded, and what it creates belongs
  // to the new scene.
  runtime.RegisterScene("Main", [&] {
    built = true;
    GameObject::Create("fresh");
  });
  log.clear();
  runtime.LoadScene("Main");
  EXPECT_TRUE(built);
  EXPECT_EQ(runtime.sceneName(), "Main");
  // Called between frames, LoadScene does its work before returning: the old object is already
  // torn down without a Step.
  EXPECT_EQ(log, (std::vector<std::string>{"g:OnDisable", "g:OnDestroy"}));
  EXPECT_NE(GameObject::Find("kept"), nullptr);
  EXPECT_NE(GameObject::Find("keptChild"), nullptr);
  EXPECT_EQ(GameObject::Find("gone"), nullptr);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
}

TEST_F(RuntimeTest, PauseResumeAndQuitReachEveryLiveComponent) {
  auto* active = GameObject::Create("on");
  active->AddComponent<Recorder>(&log, "on");
  auto* inactive = GameObject::Create("off");
  auto* disabled = inactive->AddComponent<Recorder>(&log, "off");
  // Only the component is switched off, its object stays active. It still has to receive the
  // application notices.
  disabled->SetEnabled(false);
  log.clear();
  runtime.SetPaused(true);
  runtime.SetPaused(true);  // no change, no notice
  runtime.SetPaused(false);
  runtime.Quit();
  // Each notice goes to both components, in creation order, before the next one is sent.
  EXPECT_EQ(log, (std::vector<std::string>{"on:Pause", "off:Pause", "on:Resume", "off:Resume", "on:Quit",
                                           "off:Quit"}));
  EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(RuntimeTest, RuntimeDestructionTearsDownObjects) {
  std::vector<std::string> outer;
  {
    Runtime inner;
    GameObject::Create("x")->AddComponent<Recorder>(&outer, "x");
    // The newest runtime is the current one, so Create put its object there. When it is destroyed,
    // the one before it becomes current again, as checked below.
    EXPECT_EQ(&Runtime::Current(), &inner);
  }
  EXPECT_EQ(outer.back(), "x:OnDestroy");
  EXPECT_EQ(&Runtime::Current(), &runtime);
}

TEST_F(RuntimeTest, ComponentsAddedDuringAwakeAreHandled) {
  auto* go = GameObject::Create("x");
  Recorder* r = nullptr;
  struct Spawner : Component {
    std::vector<std::string>* log;
    explicit Spawner(std::vector<std::string>* l) : log(l) {}
    // Adds to the object while its own component is still being added, so the runtime has to cope
    // with the component list growing in the middle of an Awake.
    void Awake() override { gameObject().AddComponent<Recorder>(log, "spawned"); }
  };
  go->AddComponent<Spawner>(&log);
  r = go->GetComponent<Recorder>();
  ASSERT_NE(r, nullptr);
  Frame();
  // The added component has the full life cycle, each callback once: Awake and OnEnable came at
  // once, the rest in the frame.
  EXPECT_EQ(log, (std::vector<std::string>{"spawned:Awake", "spawned:OnEnable", "spawned:Start",
                                           "spawned:FixedUpdate", "spawned:Update", "spawned:LateUpdate"}));
}

// Components that take only some of the per-frame calls, each noting its
// calls as "tag:call".
class Noter : public Component {
 public:
  Noter(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

 protected:
  void Note(const char* what) { log_->push_back(tag_ + ":" + what); }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};
class UpdateOnly : public Noter {
 public:
  using Noter::Noter;
  // Called after the note, letting a test change components or objects while the Update calls of a
  // frame are under way.
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
};
// Shows that an Update inherited from a base class counts as much as one the class overrides
// itself.
class InheritsUpdate : public UpdateOnly {  // overrides nothing itself
 public:
  using UpdateOnly::UpdateOnly;
};
class LateOnly : public Noter {
 public:
  using Noter::Noter;

 protected:
  void LateUpdate() override { Note("LateUpdate"); }
};
class FixedOnly : public Noter {
 public:
  using Noter::Noter;

 protected:
  void FixedUpdate() override { Note("FixedUpdate"); }
};
// Overrides no callback, so it must leave no trace in the order of the others.
class Plain : public Component {};

TEST_F(RuntimeTest, PerFrameCallsComeInCreationOrderToThoseThatTakeThem) {
  auto* one = GameObject::Create("one");
  auto* two = GameObject::Create("two");
  auto* a = one->AddComponent<UpdateOnly>(&log, "a");
  two->AddComponent<Plain>();
  two->AddComponent<LateOnly>(&log, "b");
  one->AddComponent<InheritsUpdate>(&log, "c");
  two->AddComponent<FixedOnly>(&log, "d");
  auto* e = two->AddComponent<UpdateOnly>(&log, "e");
  one->AddComponent<Recorder>(&log, "f");
  // Gets the Recorder's Start out of the way, so the next frame holds only the repeating calls.
  Frame();
  log.clear();
  Frame();
  // Within each callback the order is that in which the components were added, across both
  // objects: c sits on the first object but still comes after those added to the second.
  EXPECT_EQ(log, (std::vector<std::string>{"d:FixedUpdate", "f:FixedUpdate", "a:Update", "c:Update", "e:Update",
                                           "f:Update", "b:LateUpdate", "f:LateUpdate"}));

  // Within a frame: a later component disabled, an earlier one destroyed,
  // two added (they start next frame, after the older ones).
  log.clear();
  a->onUpdate = [&] {
    e->SetEnabled(false);
    GameObject::Destroy(one->GetComponent<Recorder>());
    one->AddComponent<LateOnly>(&log, "g");
    one->AddComponent<UpdateOnly>(&log, "h");
    // Clears itself so the changes are made in one frame only.
    a->onUpdate = nullptr;
  };
  Frame();
  // e is skipped at once and f gets no further updates, only its teardown at the end of the frame.
  // f's FixedUpdate is there because it ran before the hook.
  EXPECT_EQ(log, (std::vector<std::string>{"d:FixedUpdate", "f:FixedUpdate", "a:Update", "c:Update",
                                           "b:LateUpdate", "f:OnDisable", "f:OnDestroy"}));
  log.clear();
  e->SetEnabled(true);
  Frame();
  // The additions now take part, each behind the older components of its kind: h after e, g after
  // b.
  EXPECT_EQ(log, (std::vector<std::string>{"d:FixedUpdate", "a:Update", "c:Update", "e:Update", "h:Update",
                                           "b:LateUpdate", "g:LateUpdate"}))
      << "enabled again, e takes its old place";
  log.clear();
  GameObject::Destroy(two);
  Frame();
  Frame();
  // The second object took b, d and e with it. Neither frame shows their calls, as an object
  // destroyed between frames gets no more updates.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "c:Update", "h:Update", "g:LateUpdate", "a:Update",
                                           "c:Update", "h:Update", "g:LateUpdate"}));
}

}  // namespace

TEST_F(RuntimeTest, FrameSystemsRunInTheirPhasesByOrderThenAddition) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&log, "a");
  Frame();
  log.clear();
  using engine::FramePhase;
  // Added out of phase order on purpose, so the result can only come from the phases and order
  // numbers.
  runtime.AddSystem(FramePhase::Render, 0, [&] { log.push_back("render"); });
  runtime.AddSystem(FramePhase::LateUpdate, 0, [&] { log.push_back("late"); });
  runtime.AddSystem(FramePhase::Update, 5, [&] { log.push_back("update5"); });
  runtime.AddSystem(FramePhase::Update, -1, [&] { log.push_back("update-1"); });
  runtime.AddSystem(FramePhase::Update, 5, [&] { log.push_back("update5b"); });
  runtime.AddSystem(FramePhase::Routines, 0, [&] { log.push_back("routines"); });
  runtime.AddSystem(FramePhase::FixedStep, 0, [&] { log.push_back("fixed"); });
  runtime.AddSystem(FramePhase::Input, 0, [&] { log.push_back("input"); });
  Frame();
  // In each phase components go before systems, even one with order -1. The two systems with order
  // 5 keep the order in which they were added.
  EXPECT_EQ(log, (std::vector<std::string>{"input", "a:FixedUpdate", "fixed", "a:Update", "update-1", "update5",
                                           "update5b", "routines", "a:LateUpdate", "late", "render"}));
}

TEST_F(RuntimeTest, FrameSystemsAddedOrRemovedWhileRunning) {
  using engine::FramePhase;
  std::vector<std::string> seen;
  // Declared ahead of the systems and captured by reference, because AddSystem returns an id only
  // after the lambda has been made. Both are filled in before the first frame runs it.
  int second = 0;
  int self = 0;
  self = runtime.AddSystem(FramePhase::Update, 0, [&] {
    seen.push_back("first");
    runtime.RemoveSystem(self);
    runtime.RemoveSystem(second);
    // Order -5 would put it ahead of the running system, yet it does not run in this pass; its
    // first turn is in the next frame.
    runtime.AddSystem(FramePhase::Update, -5, [&] { seen.push_back("added"); });
  });
  second = runtime.AddSystem(FramePhase::Update, 1, [&] { seen.push_back("second"); });
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"first"})) << "removed ones stop at once; added ones wait a phase";
  Frame();
  // One new entry: both removals lasted, and the system added from inside the first one ran once.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}
