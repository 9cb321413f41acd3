/*
 * Tests general helpers: timed actions, layers, ranges, random picks, object trees, mirrored
 * activity and sprite lookup. A test that needs objects first makes a Runtime of its own and
 * creates the objects after it. Time moves only when the test steps the runtime by 1/60 s, which
 * is why the timed tests can name the exact frame of a callback. Those two tests are tables, and
 * each row gets a new runtime and host and sets its own time scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Random.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "Utils/PelkoGUIExtensions.h"
#include "Utils/PelkoUtils.h"
#include "Utils/SceneObjectStateSync.h"
#include "Utils/SpriteCollection.h"
#include "toolkit/Internal/KelvoTools.h"

namespace {

using engine::GameObject;
using engine::Runtime;

// An empty component to run actions on; it can be disabled apart from its object, which the host
// cases need.
struct Host : engine::Component {};

// Counts its wake-ups, to see that a detached child stays asleep.
struct Sleeper : engine::Component {
  // Points to the test's own counter, which can still be read after the component is destroyed.
  int* woken;
  explicit Sleeper(int* w) : woken(w) {}
  void Awake() override { ++*woken; }
  void OnEnable() override { ++*woken; }
};

constexpr double kFrame = 1.0 / 60;

// Frames stepped until the flag was set, or -1 within the limit.
int FramesUntil(Runtime& runtime, const bool& flag, int limit) {
  // The flag is a reference, so a change made by a callback inside Step is seen at once. The count
  // starts at 1: a flag set before the call still costs one step.
  for (int i = 1; i <= limit; ++i) {
    runtime.Step(kFrame);
    if (flag) return i;
  }
  return -1;
}

TEST(PelkoUtilsTest, DoActionWaitsOnTheClockItIsGivenAndOnlyOnALiveHost) {
  struct Case {
    const char* what;
    float timeScale;
    bool ignoreTimeScale;
    int hostState;  // 0 active, 1 object inactive, 2 component disabled, 3 deactivated after the start
    bool started;
    int firedFrame;  // 0.25 s at 60 frames a second: frame 15; -1 never (within 60 frames)
  } cases[] = {
      {"real time while paused", 0.f, true, 0, true, 15},
      {"game time while paused", 0.f, false, 0, true, -1},
      {"game time at scale 1", 1.f, false, 0, true, 15},
      {"game time at scale 0.5", 0.5f, false, 0, true, 30},
      {"inactive host", 1.f, true, 1, false, -1},
      {"disabled host", 1.f, true, 2, false, -1},
      {"host deactivated before the time", 1.f, true, 3, true, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime runtime;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    // These two changes come before DoAction, so no routine starts; state 3 below comes after it
    // and stops one that is running.
    if (c.hostState == 1) host->gameObject().SetActive(false);
    if (c.hostState == 2) host->SetEnabled(false);
    // At 0.5 a frame adds only 1/120 s of game time, so 0.25 s takes 30 frames.
    engine::Time::SetTimeScale(c.timeScale);
    bool fired = false;
    const engine::RoutineHandle handle = PelkoUtils::DoAction(host, [&] { fired = true; }, 0.25f, c.ignoreTimeScale);
    EXPECT_EQ(handle.running(), c.started);
    if (c.hostState == 3) host->gameObject().SetActive(false);
    EXPECT_EQ(FramesUntil(runtime, fired, 60), c.firedFrame);
  }
  EXPECT_FALSE(PelkoUtils::DoAction(nullptr, [] {}, 0.f).running());
}

TEST(PelkoUtilsTest, DoActionEachFrameActsOnItsFirstFrameAndFinishesOnce) {
  struct Case {
    float duration;
    float timeScale;
    bool ignoreTimeScale;
    int actions;        // actions before the finish
    int finishedFrame;  // frame (counted from the start frame as 0) of onFinish
  } cases[] = {
      {0.f, 1.f, false, 0, 0},     // only the finish, on the start frame
      {0.045f, 1.f, false, 3, 3},    // 1/60 steps: t = 1/60, 2/60, 3/60 >= 0.045
      {0.045f, 0.f, true, 3, 3},     // real time while paused
      {0.045f, 0.f, false, 61, -1},  // game time while paused: never finishes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "duration " << c.duration << " scale " << c.timeScale);
    Runtime runtime;
    runtime.Step(kFrame);  // the start frame's step is 1/60
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    engine::Time::SetTimeScale(c.timeScale);
    // frame is 0 during the call itself, so a finish inside it is recorded as 0; -1 stands for no
    // finish.
    int actions = 0, finishes = 0, frame = 0, finishedAt = -1;
    PelkoUtils::DoActionEachFrame(
        host, [&] { ++actions; }, c.duration, c.ignoreTimeScale,
        [&] {
          ++finishes;
          finishedAt = frame;
        });
    if (c.duration == 0.f) {
      EXPECT_EQ(finishes, 1) << "on the start frame, inside the call";
    }
    // Steps the very variable the callback reads, so it records the current frame. With the clock
    // stopped there is one action on the start frame and one on each of the 60 steps, 61 in all.
    for (frame = 1; frame <= 60; ++frame) runtime.Step(kFrame);
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(finishes, c.finishedFrame < 0 ? 0 : 1);
    EXPECT_EQ(finishedAt, c.finishedFrame);
  }
}

TEST(PelkoUtilsTest, GuidStringsAreTwentyFourBase64Characters) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string guid = PelkoUtils::GetNewGUIDString();
    // ASSERT, because substr(22) throws on a string shorter than 22. The 16 bytes of a GUID are
    // 128 bits, which take 22 characters of 6 bits and two of padding.
    ASSERT_EQ(guid.size(), 24u) << guid;
    EXPECT_EQ(guid.substr(22), "==");
    EXPECT_TRUE(std::all_of(guid.begin(), guid.begin() + 22,
                            [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '+' || ch == '/'; }))
        << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST(PelkoUtilsTest, LayersAreTakenModuloThirtyTwo) {
  const uint32_t mask = 1u << 8;
  EXPECT_TRUE(PelkoUtils::CheckLayerMask(mask, 8));
  // 40 modulo 32 is 8, the bit that is set.
  EXPECT_TRUE(PelkoUtils::CheckLayerMask(mask, 40));
  EXPECT_FALSE(PelkoUtils::CheckLayerMask(mask, 9));
  EXPECT_FALSE(PelkoUtils::CheckLayerMask(mask, 0));

  Runtime runtime;
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B", a);
  auto* c = GameObject::Create("C", b);
  PelkoUtils::SetLayer(a->transform(), 5, false);
  EXPECT_EQ(a->layer, 5);
  EXPECT_EQ(b->layer, 0);
  // 33 modulo 32 is 1; with true the change reaches the grandchild as well.
  PelkoUtils::SetLayer(a->transform(), 33, true);
  EXPECT_EQ(a->layer, 1);
  EXPECT_EQ(b->layer, 1);
  EXPECT_EQ(c->layer, 1);
}

TEST(PelkoUtilsTest, RangesAndPaths) {
  // Horizontal: x and z; the height does not count.
  EXPECT_FALSE(PelkoUtils::IsOutOfRange({0, 0, 0}, {3, 100, 4}, 5.f));
  // The horizontal distance is sqrt(9 + 16.81) = 5.08; with z at 4 it is exactly 5, which is not
  // out of range.
  EXPECT_TRUE(PelkoUtils::IsOutOfRange({0, 0, 0}, {3, 0, 4.1f}, 5.f));
  EXPECT_TRUE(PelkoUtils::IsInSideOfRange({0, 0, 0}, {3, 100, 4}, 5.f));
  EXPECT_FALSE(PelkoUtils::IsInSideOfRange({0, 0, 0}, {3, 100, 4}, 5.f, false));
  EXPECT_TRUE(PelkoUtils::IsInSideOfRange({0, 0, 0}, {0, 5, 0}, 5.f, false)) << "at most the range";

  // An empty path answers -1, to be told from a single point, whose length is 0.
  EXPECT_EQ(PelkoUtils::GetPathLength({}), -1.f);
  EXPECT_EQ(PelkoUtils::GetPathLength({{1, 2, 3}}), 0.f);
  EXPECT_FLOAT_EQ(PelkoUtils::GetPathLength({{0, 0, 0}, {3, 4, 0}, {3, 4, 2}}), 7.f);

  Runtime runtime;
  auto* boxObject = GameObject::Create("box");
  boxObject->transform().localPosition = {10, 0, 0};
  auto* box = boxObject->AddComponent<engine::BoxCollider2D>(glm::vec2(2, 2));  // x 9..11, y -1..1
  glm::vec3 closest;
  EXPECT_TRUE(PelkoUtils::IsOutOfRange(*box, {0, 0.5f, 0}, 8.f, closest));
  EXPECT_EQ(closest, glm::vec3(9, 0, 0)) << "nearest edge, at the box centre's height";
  // Only x counts: the edge is 9 away, which is not beyond 9. With the 0.5 of height it would be
  // 9.01 and out of range.
  EXPECT_FALSE(PelkoUtils::IsOutOfRange(*box, {0, 0.5f, 0}, 9.f, closest));
}

TEST(PelkoUtilsTest, RandomIndicesAndPoints) {
  // A fixed seed gives the same picks on every run.
  engine::Random::InitState(7);
  // More are asked for than exist, so each of the three comes back once; the order is random,
  // hence the sort.
  std::vector<int> all = PelkoUtils::GetRandomListIndex(3, 5);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{0, 1, 2}));
  for (int round = 0; round < 20; ++round) {
    const std::vector<int> some = PelkoUtils::GetRandomListIndex(10, 4);
    ASSERT_EQ(some.size(), 4u);
    EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 4u);
    EXPECT_TRUE(std::all_of(some.begin(), some.end(), [](int i) { return i >= 0 && i < 10; }));
  }
  EXPECT_TRUE(PelkoUtils::GetRandomListIndex(0, 3).empty());

  const engine::Rect rect{10, 20, 100, 50};
  for (int i = 0; i < 200; ++i) {
    // The second argument is a margin on each side: x from 10 + 5 to 110 - 5, y from 20 + 10 to 70
    // - 10.
    const glm::vec2 p = PelkoUtils::GetRandomInRect(rect, {5, 10});
    ASSERT_GE(p.x, 15.f);
    ASSERT_LE(p.x, 105.f);
    ASSERT_GE(p.y, 30.f);
    ASSERT_LE(p.y, 60.f);
  }
}

TEST(KelvoToolsTest, HierarchyPathsAndActivity) {
  Runtime runtime;
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B", a);
  auto* c = GameObject::Create("C", b);
  EXPECT_EQ(KelvoTools::GetHierarchy(c), "A\\B\\C");
  EXPECT_EQ(KelvoTools::GetHierarchy(a), "A");
  EXPECT_EQ(KelvoTools::GetHierarchy(nullptr), "");

  auto* host = c->AddComponent<Host>();
  EXPECT_TRUE(KelvoTools::GetActive(host));
  EXPECT_TRUE(KelvoTools::GetActive(c));
  host->SetEnabled(false);
  EXPECT_FALSE(KelvoTools::GetActive(host));
  host->SetEnabled(true);
  // c and its host keep their own switches on; an inactive object two levels up is enough.
  a->SetActive(false);
  EXPECT_FALSE(KelvoTools::GetActive(host));
  EXPECT_FALSE(KelvoTools::GetActive(c));
  // The casts choose between the overloads, as a bare nullptr would fit both.
  EXPECT_FALSE(KelvoTools::GetActive(static_cast<GameObject*>(nullptr)));
  EXPECT_FALSE(KelvoTools::GetActive(static_cast<engine::Component*>(nullptr)));
}

TEST(KelvoToolsTest, DestroyChildrenDetachesAtOnceAndWakesNothing) {
  Runtime runtime;
  auto* list = GameObject::Create("List");
  list->SetActive(false);  // a popup being rebuilt while hidden
  int woken = 0;
  // Weak references, since the items are gone after the step and a raw pointer would dangle.
  std::vector<engine::WeakRef<GameObject>> items;
  for (int i = 0; i < 3; ++i) {
    auto* item = GameObject::Create("Item" + std::to_string(i), list);
    item->AddComponent<Sleeper>(&woken);
    items.emplace_back(item);
  }
  auto* grandchild = GameObject::Create("Icon", items[0].get());
  PelkoGUIExtensions::DestroyChildren(list->transform());
  EXPECT_TRUE(list->children().empty()) << "the count drops at once";
  // Once detached, an item no longer has the hidden list above it to keep it asleep.
  EXPECT_EQ(woken, 0) << "a detached child of a hidden list does not wake";
  EXPECT_TRUE(grandchild->isDestroyed());
  runtime.Step(kFrame);
  for (const auto& item : items) EXPECT_FALSE(item) << "destroyed at the end of the frame";
  EXPECT_EQ(woken, 0);
}

TEST(SceneObjectStateSyncTest, MirrorsItsStateOntoItsTargets) {
  for (const bool opposite : {false, true}) {
    SCOPED_TRACE(opposite ? "opposite" : "same");
    Runtime runtime;
    auto* target = GameObject::Create("target");
    auto* holder = GameObject::Create("holder");
    // Inactive while it is set up, so the first activation already finds the targets and the flag.
    holder->SetActive(false);
    auto* sync = holder->AddComponent<SceneObjectStateSync>();
    sync->Targets = {target, nullptr};
    sync->isOpposite = opposite;
    holder->SetActive(true);
    EXPECT_EQ(target->activeSelf(), !opposite) << "while shown";
    holder->SetActive(false);
    EXPECT_EQ(target->activeSelf(), opposite) << "while hidden";
    // Shown again first, so the target changes back and the next check sees the disabling at work.
    holder->SetActive(true);
    sync->SetEnabled(false);
    EXPECT_EQ(target->activeSelf(), opposite) << "while disabled";
  }
}

TEST(SpriteCollectionTest, FindsTheFirstSpriteOfTheName) {
  engine::Sprite gold, gem, gold2;
  gold.name = gold2.name = "gold";
  gem.name = "gem";
  SpriteCollection collection;
  EXPECT_EQ(collection.GetSprite("gold"), nullptr) << "no sprites";
  // The null entry must be passed over, and of the two named gold the one earlier in the list
  // wins.
  collection.sprites = {nullptr, &gold, &gem, &gold2};
  EXPECT_EQ(collection.GetSprite("gold"), &gold);
  EXPECT_EQ(collection.GetSprite("gem"), &gem);
  EXPECT_EQ(collection.GetSprite("coin"), nullptr);
}

}  // namespace
