/*
 * Steps a Runtime by hand and checks at which frame scene loads, unloads and destruction take
 * effect, and how the object hierarchy reacts to lookups, reordering and reparenting. The static
 * calls on GameObject and Time are not handed the Runtime, so each test creates one before it
 * makes objects. Requests made between frames are judged by what is visible before and after the
 * next Step. In the load and unload table the rows build on each other, so their order is part of
 * the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"

namespace {

using namespace engine;

// A single-instance component as game managers keep them.
struct BattleManager : Component {
  // Static, so it outlives each Runtime; as a weak reference it turns false once the component is
  // destroyed, which is how the table sees the unload.
  static inline WeakRef<BattleManager> instance;
  void Awake() override { instance = this; }
};

// Flattens all loaded scenes into "scene:root" entries such as "Main:MainRoot", in scene order and
// then root order, so a comparison also fixes both orders. Children are left out.
std::vector<std::string> RootNames(Runtime& runtime) {
  std::vector<std::string> names;
  for (Scene* scene : runtime.loadedScenes())
    for (GameObject* root : scene->rootObjects()) names.push_back(scene->name() + ":" + root->name());
  return names;
}

TEST(SceneTest, LoadUnloadAndKeepAliveTable) {
  Runtime runtime;
  // Filled by the row that adds Battle and read by the row that unloads it; the lambdas capture it
  // by reference, so the rows cannot be reordered.
  Scene* battle = nullptr;
  runtime.RegisterScene("Main", [] { GameObject::Create("MainRoot"); });
  // Runs again on each load of Battle. Units is a child and never shows among the root names,
  // while Keeper moves to the persistent scene, so a second load leaves a second Keeper there.
  runtime.RegisterScene("Battle", [] {
    auto* root = GameObject::Create("BattleRoot");
    GameObject::Create("Units", root);
    root->AddComponent<BattleManager>();
    GameObject::DontDestroyOnLoad(GameObject::Create("Keeper"));
  });
  GameObject::DontDestroyOnLoad(GameObject::Create("Client"));

  struct Row {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> rootsAfterCall;   // before the frame ends
    std::vector<std::string> rootsAfterFrame;
    bool instance;
  } rows[] = {
      {"load Main between frames: done inside the call", [&] { runtime.LoadScene("Main"); },
       {"DontDestroyOnLoad:Client", "Main:MainRoot"},
       {"DontDestroyOnLoad:Client", "Main:MainRoot"}, false},
      {"add Battle: built at the end of the next frame", [&] { battle = &runtime.LoadSceneAdditive("Battle"); },
       {"DontDestroyOnLoad:Client", "Main:MainRoot"},
       {"DontDestroyOnLoad:Client", "DontDestroyOnLoad:Keeper", "Main:MainRoot", "Battle:BattleRoot"}, true},
      {"unload Battle: its roots go, the kept one stays", [&] { runtime.UnloadScene(*battle); },
       {"DontDestroyOnLoad:Client", "DontDestroyOnLoad:Keeper", "Main:MainRoot", "Battle:BattleRoot"},
       {"DontDestroyOnLoad:Client", "DontDestroyOnLoad:Keeper", "Main:MainRoot"}, false},
      {"add Battle again, then load Main: Battle goes with the old Main",
       [&] {
         battle = &runtime.LoadSceneAdditive("Battle");
         // Lets Battle be built before Main replaces everything; the second Keeper in the expected
         // roots comes from this build.
         runtime.Step(0.02);
         runtime.LoadScene("Main");
       },
       {"DontDestroyOnLoad:Client", "DontDestroyOnLoad:Keeper", "DontDestroyOnLoad:Keeper", "Main:MainRoot"},
       {"DontDestroyOnLoad:Client", "DontDestroyOnLoad:Keeper", "DontDestroyOnLoad:Keeper", "Main:MainRoot"}, false},
  };
  // The roots are compared twice, straight after the call and after one frame, to tell work done
  // at once from work deferred to the frame's end.
  for (auto& row : rows) {
    row.act();
    EXPECT_EQ(RootNames(runtime), row.rootsAfterCall) << row.what;
    runtime.Step(0.02);
    EXPECT_EQ(RootNames(runtime), row.rootsAfterFrame) << row.what;
    EXPECT_EQ(static_cast<bool>(BattleManager::instance), row.instance) << row.what;
  }
  // Reads the Scene after it was unloaded, so the object has to outlive its own unloading.
  EXPECT_FALSE(battle->isLoaded());
  EXPECT_EQ(runtime.sceneName(), "Main");
  EXPECT_EQ(runtime.UnloadScene(runtime.persistentScene()).isDone(), true);
}

TEST(SceneTest, SceneOperationsResumeAwaitingRoutinesOnTheNextFrame) {
  Runtime runtime;
  runtime.RegisterScene("Battle", [] { GameObject::Create("BattleRoot"); });
  struct Host : Component {};
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> log;
  // Takes its inputs as parameters and not as captures: a coroutine copies parameters into its
  // frame, while captures stay in the closure object.
  auto flow = [](Runtime* rt, std::vector<std::string>* log) -> Routine {
    Scene& scene = rt->LoadSceneAdditive("Battle");
    EXPECT_FALSE(scene.isLoaded()) << "never inside the call";
    co_await scene.loading();
    log->push_back("loaded at " + std::to_string(Time::frameCount()));
    // Asked for inside frame 3, so the unload happens at the end of that same frame and the
    // routine goes on in frame 4.
    SceneOp unload = rt->UnloadScene(scene);
    co_await unload;
    log->push_back("unloaded at " + std::to_string(Time::frameCount()));
  };
  runtime.Step(0.02);  // frame 1
  host->StartCoroutine(flow(&runtime, &log));
  // Runs frames 2 to 5, one more than the routine needs.
  runtime.RunFrames(4, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded at 3", "unloaded at 4"}))
      << "asked for between frames: built at the end of frame 2, resumed in 3; unloaded at its end, resumed in 4";
}

TEST(SceneTest, UnloadingTheActiveSceneHandsOverToAnother) {
  Runtime runtime;
  runtime.LoadScene("Main");
  Scene& battle = runtime.LoadSceneAdditive("Battle");
  // An additive scene is built at the end of a frame, so Battle is made active only after this
  // step.
  runtime.Step(0.02);
  runtime.SetActiveScene(battle);
  EXPECT_EQ(GameObject::Create("made")->scene().name(), "Battle") << "new roots go to the active scene";
  runtime.UnloadScene(battle);
  runtime.Step(0.02);
  EXPECT_EQ(runtime.activeScene().name(), "Main");
  EXPECT_EQ(GameObject::Find("made"), nullptr);
}

TEST(SceneTest, HierarchyTable) {
  Runtime runtime;
  auto* canvas = GameObject::Create("Canvas");
  auto* popups = GameObject::Create("Popups", canvas);
  auto* shop = GameObject::Create("Shop", popups);
  auto* hidden = GameObject::Create("Hidden", popups);
  hidden->SetActive(false);
  // Active itself, but below an inactive parent, which is enough to hide it from FindPath.
  auto* button = GameObject::Create("Button", hidden);
  GameObject::Create("Canvas");  // a second root of the same name, without the path

  EXPECT_EQ(GameObject::FindPath("Canvas/Popups/Shop"), shop);
  EXPECT_EQ(GameObject::FindPath("/Canvas/Popups/Shop"), shop);
  EXPECT_EQ(GameObject::FindPath("Canvas/Popups/Hidden/Button"), nullptr) << "inactive";
  EXPECT_EQ(GameObject::FindPath("Popups/Shop"), nullptr) << "starts at a root";
  EXPECT_EQ(GameObject::FindPath("Shop"), shop) << "a plain name is looked up anywhere";
  EXPECT_EQ(canvas->FindChild("Popups/Hidden/Button"), button) << "below an object, inactive ones too";

  struct Unit : Component {};
  struct Panel : Component {};
  auto* unit = canvas->AddComponent<Unit>();
  auto* panel = hidden->AddComponent<Panel>();
  EXPECT_EQ(shop->GetComponentInParent<Unit>(), unit);
  EXPECT_EQ(button->GetComponentInParent<Unit>(), unit) << "found on an active ancestor";
  EXPECT_EQ(button->GetComponentInParent<Panel>(), nullptr) << "the panel's object is inactive";
  EXPECT_EQ(button->GetComponentInParent<Panel>(true), panel);

  // Sibling order: children and the scene's roots.
  auto names = [](const std::vector<GameObject*>& list) {
    std::vector<std::string> n;
    for (auto* o : list) n.push_back(o->name());
    return n;
  };
  auto* extra = GameObject::Create("Extra", popups);
  EXPECT_EQ(names(popups->children()), (std::vector<std::string>{"Shop", "Hidden", "Extra"}));
  shop->SetAsLastSibling();
  EXPECT_EQ(names(popups->children()), (std::vector<std::string>{"Hidden", "Extra", "Shop"}));
  extra->SetAsFirstSibling();
  EXPECT_EQ(names(popups->children()), (std::vector<std::string>{"Extra", "Hidden", "Shop"}));
  shop->SetSiblingIndex(1);
  EXPECT_EQ(shop->GetSiblingIndex(), 1);
  // An index past the end is clamped: with three children, 99 becomes 2.
  shop->SetSiblingIndex(99);
  EXPECT_EQ(shop->GetSiblingIndex(), 2);
  canvas->SetAsLastSibling();
  EXPECT_EQ(names(runtime.activeScene().rootObjects()), (std::vector<std::string>{"Canvas", "Canvas"}));
  // Both roots are named Canvas, so the names above cannot show the order; only the pointer can.
  EXPECT_EQ(runtime.activeScene().rootObjects().back(), canvas);
  shop->SetParent(nullptr);
  EXPECT_EQ(runtime.activeScene().rootObjects().back(), shop) << "a root again, in its scene";
}

TEST(SceneTest, ReparentingKeepsLocalOrWorldPlacement) {
  Runtime runtime;
  auto* a = GameObject::Create("a");
  a->transform().localPosition = {10, 0, 0};
  a->transform().localScale = {2, 2, 2};
  a->transform().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
  // Expected values follow from a's placement. Local kept: (1,0,0) is scaled to (2,0,0), turned by
  // 90 degrees to (0,2,0) and moved to (10,2,0). World kept: (1,0,0) minus (10,0,0) is (-9,0,0),
  // turned back it is (0,9,0), and halved (0,4.5,0); the local scale becomes 1/2 to cancel the
  // parent's 2.
  struct Case {
    bool worldStays;
    glm::vec3 localPosition;
    glm::vec3 worldPosition;
    float localScale;
  } cases[] = {
      {false, {1, 0, 0}, {10, 2, 0}, 1.f},  // local kept: placed by the parent
      {true, {0, 4.5f, 0}, {1, 0, 0}, 0.5f},  // world kept
  };
  for (const auto& c : cases) {
    auto* child = GameObject::Create("child");
    child->transform().localPosition = {1, 0, 0};
    child->SetParent(a, c.worldStays);
    const glm::vec3 local = child->transform().localPosition;
    const glm::vec3 world = child->transform().position();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(local[i], c.localPosition[i], 1e-5f) << "worldStays " << c.worldStays;
      EXPECT_NEAR(world[i], c.worldPosition[i], 1e-5f) << "worldStays " << c.worldStays;
    }
    EXPECT_NEAR(child->transform().localScale.x, c.localScale, 1e-6f);
    EXPECT_NEAR(child->transform().lossyScale().x, c.worldStays ? 1.f : 2.f, 1e-6f);
  }
}

TEST(SceneTest, DestroyAfterADelayOfGameTime) {
  // The delay runs on scaled time: at scale 0.5 a 0.02 s frame counts 0.01 s, so 0.1 s takes 10
  // frames, and at scale 0 it never runs out. A zero or negative delay ends with the next frame.
  struct Case {
    float scale;
    double delay;
    int goneAfterFrame;  // -1: still there after 20 frames of 0.02 s
  } cases[] = {{1.f, 0.1, 5}, {0.5f, 0.1, 10}, {0.f, 0.1, -1}, {1.f, 0.0, 1}, {1.f, -1.0, 1}};
  for (const auto& c : cases) {
    Runtime runtime;
    Time::SetTimeScale(c.scale);
    auto* go = GameObject::Create("doomed");
    struct Part : Component {};
    auto* part = GameObject::Create("other")->AddComponent<Part>();
    // Weak references let the loop watch both targets without touching destroyed memory.
    WeakRef<GameObject> weak(go);
    WeakRef<Part> weakPart(part);
    GameObject::Destroy(go, c.delay);
    GameObject::Destroy(part, c.delay);
    int gone = -1;
    for (int f = 1; f <= 20 && gone < 0; ++f) {
      runtime.Step(0.02);
      if (!weak) gone = f;
    }
    EXPECT_EQ(gone, c.goneAfterFrame) << "scale " << c.scale << " delay " << c.delay;
    // Checked when the loop ends, so a component that outlived the object by even one frame would
    // fail here.
    EXPECT_EQ(static_cast<bool>(weakPart), c.goneAfterFrame < 0) << "the component goes with the same delay";
  }
}

}  // namespace
