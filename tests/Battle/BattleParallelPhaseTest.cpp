/*
 * Steps a runtime frame by frame and checks a phase that first asks its member parts to decide,
 * then applies those that said yes. Probe parts enter and leave the phase through their own
 * enable, start and disable hooks, and log decisions and applies into fields the tests read. The
 * fixture hands its probes one shared list, so the order of entries across parts can be compared.
 * Creation order matters in these tests: it is the order the applies are expected in.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Battle/BattleParallelPhase.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"

namespace {

// Counts its Update calls.
class Ticker : public engine::Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

// A part that records what the phase asks of it.
class Probe : public engine::Component, public ParallelPart {
 public:
  int id = 0;
  int decided = 0;
  int* decisions = nullptr;  // counted outside too, for a part that is gone
  // Stays -1 while no ticker is set, so a 0 here would mean a decision taken before the ticker's
  // first Update.
  int seenUpdates = -1;  // the ticker's count when it decided
  const Ticker* ticker = nullptr;
  std::vector<int>* applied = nullptr;
  std::function<void()> onApply;

  bool Decide() override {
    ++decided;
    if (decisions) ++*decisions;
    if (ticker) seenUpdates = ticker->updates;
    return id > 0;
  }
  void Apply() override {
    applied->push_back(id);
    if (onApply) onApply();
  }

 protected:
  // Membership follows the enabled state through these hooks, so switching the component or its
  // object on and off is all a test needs to do.
  void OnEnable() override { JoinPhase(*this); }
  void Start() override { StartPhase(*this); }
  void OnDisable() override { LeavePhase(*this); }
};

class BattleParallelPhaseTest : public ::testing::Test {
 protected:
  Probe* Make(int id) {
    auto* p = engine::GameObject::Create("probe")->AddComponent<Probe>();
    p->id = id;
    p->applied = &applied;
    return p;
  }
  void Step() {
    // Emptied first, so the list holds the applies of the latest frame alone.
    applied.clear();
    runtime.Step(1.0 / 60);
  }

  engine::Runtime runtime;
  std::vector<int> applied;
};

TEST_F(BattleParallelPhaseTest, PartsApplyInCreationOrderWhateverTheOrderTheyWereEnabledIn) {
  Probe* a = Make(1);
  Probe* quiet = Make(0);  // decides, asks for no Apply
  Probe* b = Make(2);
  Probe* c = Make(3);
  Step();
  EXPECT_EQ(applied, (std::vector<int>{1, 2, 3})) << "from the frame of their Start";
  EXPECT_EQ(quiet->decided, 1);
  for (Probe* p : {a, b, c}) p->gameObject().SetActive(false);
  // Enabled again as 3, 1, 2, yet still applied as 1, 2, 3. The quiet part was left enabled, which
  // makes the count four.
  for (Probe* p : {c, a, b}) p->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(applied, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(BattleParallelPhase::Of(runtime).partCount(), 4);
}

TEST_F(BattleParallelPhaseTest, ThePartsOfAFrameAreThoseEnabledWhenThePhaseRuns) {
  struct Case {
    const char* name;
    std::function<void(Probe&)> between;  // done between two frames
    int decided;                          // in the frame after
  } cases[] = {
      {"disabled and enabled again",
       [](Probe& p) {
         p.SetEnabled(false);
         p.SetEnabled(true);
       },
       1},
      {"enabled and disabled again",
       [](Probe& p) {
         p.SetEnabled(false);
         p.SetEnabled(true);
         p.SetEnabled(false);
       },
       0},
      {"its object inactive", [](Probe& p) { p.gameObject().SetActive(false); }, 0},
      {"destroyed", [](Probe& p) { engine::GameObject::Destroy(&p.gameObject()); }, 0},
  };
  for (const Case& c : cases) {
    Probe* p = Make(1);
    // A case may destroy the object, after which p must not be touched; this reference tells
    // whether it still can be.
    const engine::WeakRef<Probe> alive(p);
    Step();
    int decisions = 0;
    // Hooked up after the first frame, so only the frame that follows the change is counted.
    p->decisions = &decisions;
    c.between(*p);
    Step();
    EXPECT_EQ(decisions, c.decided) << c.name;
    EXPECT_EQ(applied.size(), static_cast<std::size_t>(c.decided)) << c.name;
    if (alive) engine::GameObject::Destroy(&p->gameObject());
    Step();
  }
}

TEST_F(BattleParallelPhaseTest, ThePhaseRunsAfterEveryUpdateAndSkipsAPartDisabledByAnEarlierApply) {
  Probe* first = Make(1);
  Probe* second = Make(2);
  // Made after both parts, so its Update comes after theirs would.
  auto* ticker = engine::GameObject::Create("ticker")->AddComponent<Ticker>();
  first->ticker = second->ticker = ticker;
  // Both parts have said yes by the time this runs, so the second loses an apply it had already
  // asked for.
  first->onApply = [second] { second->SetEnabled(false); };
  Step();
  EXPECT_EQ(first->seenUpdates, 1) << "the frame's updates are done when a part decides";
  EXPECT_EQ(second->decided, 1);
  EXPECT_EQ(applied, std::vector<int>{1}) << "disabled before its turn, it is not applied";
  Step();
  EXPECT_EQ(first->seenUpdates, 2);
  EXPECT_EQ(second->decided, 1);
}

}  // namespace
