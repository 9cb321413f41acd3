#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>

#include "Battle/BattleFixture.h"
#include "Battle/BattleSeams.h"
#include "Engine/Jobs/Jobs.h"
#include "Engine/Rng.h"
#include "Engine/Time.h"

namespace {

// Runs an action in its Update or in a routine of the frame it is armed for.
class FrameAction : public engine::Component {
 public:
  std::function<void()> onUpdate;
  std::function<void()> afterStep;  // in a routine: after the movement step of the frame

 protected:
  void Update() override {
    if (onUpdate) std::exchange(onUpdate, nullptr)();
    if (afterStep) StartCoroutine(RunAfterStep());
  }

 private:
  engine::Routine RunAfterStep() {
    std::function<void()> f = std::exchange(afterStep, nullptr);
    co_await engine::NextFrame{};
    f();
  }
};

class SlowSpell : public HeroSlowSpell {
 public:
  float percent = 0;
  float SlowMovePercent() const override { return percent; }
};

class SimpleMoveSystemTest : public BattleFixture {
 protected:
  void SetUp() override { StartDefault(); }

  static glm::vec2 At(const SimpleMove* m) {
    const glm::vec3 p = const_cast<SimpleMove*>(m)->transform().position();
    return {p.x, p.y};
  }
  // A mover dashing from (-20, 0) along +x for 40 at 12 a second, 5 frames in.
  SimpleMove* Dasher() {
    SimpleMove* m = MakeMover({-20, 0}, 1, 3);
    m->SetLastDir(glm::vec3(1, 0, 0));
    Step(1);
    m->Dash(glm::vec3(20, 0, 0), 40, 12);
    Step(5);
    return m;
  }
  // A mover heading along +x already (no turning) towards a far point.
  SimpleMove* Walker(glm::vec2 at, glm::vec2 to, float speed) {
    SimpleMove* m = MakeMover(at, 1, speed);
    const glm::vec2 d = glm::normalize(to - at);
    m->SetLastDir(glm::vec3(d, 0.f));
    m->SetDestination(glm::vec3(to, 0.f));
    return m;
  }
};

TEST_F(SimpleMoveSystemTest, SpeedFollowsModifierTimeFactorAndSlowSpell) {
  struct Case {
    const char* name;
    float speedMod, timeScale, slowSpell;
    bool dashing;
    float perSecond;
  } cases[] = {
      {"plain speed", 0, 1, 0, false, 3},
      {"half with SpdMod -0.5", -0.5f, 1, 0, false, 1.5f},
      {"the night's time factor", 0, 2, 0, false, 6},
      {"a 30 % slow spell", 0, 1, 30, false, 2.1f},
      {"a 30 % slow spell on a dash", 0, 1, 30, true, 8.4f},
  };
  for (const Case& c : cases) {
    Fresh();
    StartDefault();
    hero->gameObject().AddComponent<SlowSpell>()->percent = c.slowSpell;
    SimpleMove* m = Walker({-40, 0}, {40, 0}, 3);
    m->SpdMod = c.speedMod;
    m->TimeScale = c.timeScale;
    if (c.dashing) m->Dash(glm::vec3(40, 0, 0), 80, 12);
    Step(1);  // the mover joins
    const float x0 = At(m).x;
    Step(60);
    EXPECT_NEAR(At(m).x - x0, c.perSecond, 1e-3f) << c.name;
    EXPECT_FLOAT_EQ(At(m).y, 0) << c.name;
  }
}

TEST_F(SimpleMoveSystemTest, RegistrationIsASetJoinedFromTheNextFrame) {
  // A listed mover disabled and enabled again in one frame stays listed once
  // and moves at its own speed, not twice it.
  SimpleMove* listed = Walker({-40, 10}, {40, 10}, 6);
  Step(2);
  ASSERT_EQ(moveSystem->GetMoverCount(), 1);
  auto* action = scene->AddComponent<FrameAction>();
  action->onUpdate = [&] {
    listed->SetEnabled(false);
    listed->SetEnabled(true);
  };
  float x = At(listed).x;
  Step(1);
  EXPECT_EQ(moveSystem->GetMoverCount(), 1);
  EXPECT_NEAR(At(listed).x - x, 6.f / 60, 1e-5f);
  // A new mover enabled and disabled in one frame never joins.
  action->onUpdate = [&] {
    SimpleMove* brief = Walker({-40, -10}, {40, -10}, 6);
    brief->SetEnabled(false);
  };
  Step(3);
  EXPECT_EQ(moveSystem->GetMoverCount(), 1);
  // Enabled during frame k, in its updates or after the movement step, it
  // moves first in frame k + 1.
  for (bool afterStep : {false, true}) {
    SimpleMove* late = nullptr;
    auto make = [&] { late = Walker({-40, afterStep ? 20.f : 30.f}, {40, 30}, 6); };
    if (afterStep) {
      action->afterStep = make;
    } else {
      action->onUpdate = make;
    }
    Step(afterStep ? 2 : 1);  // frame k (the routine runs in the frame after it is armed)
    ASSERT_NE(late, nullptr);
    x = At(late).x;
    EXPECT_FLOAT_EQ(x, -40) << "not moved in the frame it was enabled";
    Step(1);
    EXPECT_GT(At(late).x, x) << "moved in the next frame";
  }
  EXPECT_EQ(moveSystem->GetMoverCount(), 3);
  // Destroyed, it leaves the list at the next step.
  engine::GameObject::Destroy(&listed->gameObject());
  Step(2);
  EXPECT_EQ(moveSystem->GetMoverCount(), 2);
}

TEST_F(SimpleMoveSystemTest, ArrivalStopsTheMoverAndACloseDestinationDoesNotRestartIt) {
  SimpleMove* m = Walker({0, 10}, {3, 10}, 6);
  m->StopingDistance = 0.5f;
  Step(60);
  EXPECT_FALSE(m->HasPath());
  EXPECT_LE(glm::length(At(m) - glm::vec2(3, 10)), 0.5f);
  const glm::vec2 stoppedAt = At(m);
  m->SetDestination(glm::vec3(3.3f, 10, 0));  // nearer than StopingDistance to the previous one
  Step(10);
  EXPECT_FALSE(m->HasPath());
  EXPECT_EQ(At(m), stoppedAt);
}

TEST_F(SimpleMoveSystemTest, AStoppedMoverKeepsItsPlacePathAndHeadingAndStillPushes) {
  SimpleMove* stopped = Walker({0, 0}, {0, 40}, 3);
  stopped->SetLastDir(glm::vec3(1, 0, 0));
  stopped->Stop();
  SimpleMove* walker = Walker({-2.5f, 0}, {40, 0}, 60);
  const glm::vec2 w0 = At(walker);
  Step(1);
  EXPECT_EQ(At(stopped), glm::vec2(0, 0));
  EXPECT_TRUE(stopped->HasPath());
  EXPECT_EQ(stopped->GetLastDir(), glm::vec3(1, 0, 0)) << "a stopped mover does not turn";
  EXPECT_LT(At(walker).x - w0.x, 1.f) << "the stopped mover pushes";
}

TEST_F(SimpleMoveSystemTest, SeparationPushesByTheOverlapWithinTheStep) {
  struct Case {
    const char* name;
    std::vector<glm::vec2> standing;
    bool ignoreAvoidance;
    float timeScale;
    float expectedStep;  // along x, from -2.5 at u = 1 a frame x time factor
  } cases[] = {
      // The step would end 1.5 from a body of radius 1: pushed back by 0.5.
      {"one body 1.5 away", {{0, 0}}, false, 1, 0.5f},
      {"with IgnoreAvoidance it walks into the overlap", {{0, 0}}, true, 1, 1.f},
      // Two symmetric bodies: their pushes are averaged, the y parts cancel.
      {"two bodies averaged", {{0, 0.6f}, {0, -0.6f}}, false, 1,
       1.f - 1.5f * (2.f - std::sqrt(1.5f * 1.5f + 0.36f)) / std::sqrt(1.5f * 1.5f + 0.36f)},
  };
  for (const Case& c : cases) {
    Fresh();
    StartDefault();
    for (glm::vec2 at : c.standing) MakeMover(at, 1);
    SimpleMove* walker = Walker({-2.5f, 0}, {40, 0}, 60);
    walker->IgnoreAvoidance = c.ignoreAvoidance;
    walker->TimeScale = c.timeScale;
    Step(1);
    EXPECT_NEAR(At(walker).x + 2.5f, c.expectedStep, 1e-5f) << c.name;
    EXPECT_NEAR(At(walker).y, 0, 1e-6f) << c.name;
  }
  // The push never makes the step longer than the speed allows.
  Fresh();
  StartDefault();
  MakeMover({0, 1.2f}, 1);
  SimpleMove* walker = Walker({-1, 0}, {40, 0}, 30);
  Step(1);
  EXPECT_LE(glm::length(At(walker) - glm::vec2(-1, 0)), 0.5f + 1e-6f);
}

TEST_F(SimpleMoveSystemTest, TurningIsLimitedExceptNearTheBorderAndWhileDashing) {
  struct Case {
    const char* name;
    glm::vec2 at, to;
    bool dash;
    float expectedDegrees;  // heading after one frame, from +x
  } cases[] = {
      {"in the open it turns 120 degrees a second", {0, 0}, {0, 40}, false, 2},
      {"near the border it snaps", {-48.95f, 0}, {-48.95f, 40}, false, 90},
      {"a dash snaps", {0, 0}, {0, 40}, true, 90},
  };
  for (const Case& c : cases) {
    Fresh();
    StartDefault();
    SimpleMove* m = MakeMover(c.at, 1, 3);
    m->SetLastDir(glm::vec3(1, 0, 0));
    Step(1);
    if (c.dash) {
      m->Dash(glm::vec3(c.to, 0), 40, 3);
    } else {
      m->SetDestination(glm::vec3(c.to, 0));
    }
    Step(1);
    const glm::vec3 d = m->GetLastDir();
    EXPECT_NEAR(std::atan2(d.y, d.x) * 180 / 3.14159265f, c.expectedDegrees, 1e-3f) << c.name;
  }
}

TEST_F(SimpleMoveSystemTest, ADashCoversItsDistanceAndEnds) {
  SimpleMove* m = MakeMover({-10, 20}, 1, 3);
  m->SetLastDir(glm::vec3(1, 0, 0));
  Step(1);
  m->Dash(glm::vec3(-4, 20, 0), 6, 12);
  int frames = 0;
  while (m->IsDashing() && frames < 100) {
    Step(1);
    ++frames;
  }
  EXPECT_EQ(At(m), glm::vec2(-4, 20));
  EXPECT_NEAR(frames, 30, 1) << "6 units at 12 a second";
  EXPECT_FLOAT_EQ(m->GetDashDistanceLeft(), 0);
  // Against the border it stops at the border, its radius inside.
  SimpleMove* blocked = MakeMover({46, -20}, 1, 3);
  Step(1);
  blocked->Dash(glm::vec3(52, -20, 0), 6, 12);
  Step(40);
  EXPECT_FLOAT_EQ(At(blocked).x, 49);
}

TEST_F(SimpleMoveSystemTest, ARecordNotRewrittenMovesNothing) {
  // A dash held by a stop keeps its distance: the step that did not move it
  // counts no length.
  SimpleMove* m = Dasher();
  const float left = m->GetDashDistanceLeft();
  EXPECT_NEAR(left, 39, 1e-4f);
  m->Stop();
  Step(10);
  EXPECT_EQ(m->GetDashDistanceLeft(), left);
  EXPECT_TRUE(m->IsDashing());
}

TEST_F(SimpleMoveSystemTest, WithoutAHeroNothingMovesAndNothingIsApplied) {
  SimpleMove* m = Dasher();
  engine::GameObject::Destroy(&hero->gameObject());
  Step(1);  // the hero goes at the end of this frame
  const glm::vec2 at = At(m);
  const float left = m->GetDashDistanceLeft();
  Step(10);
  EXPECT_EQ(At(m), at);
  EXPECT_EQ(m->GetDashDistanceLeft(), left);
}

TEST_F(SimpleMoveSystemTest, AJumpingMoverKeepsWhereTheJumpPutsIt) {
  DonViChienDau* unit = MakeUnit("Jumper", 1, Stats(100, 10), 0, {}, glm::vec2(-10, -10));
  engine::GameObject* visual = engine::GameObject::Create("Visual", &unit->gameObject());
  visual->transform().localPosition = glm::vec3(0, 0.5f, 0);
  unit->unitVisual = visual;
  auto* m = unit->gameObject().AddComponent<SimpleMove>();
  m->SetDestination(glm::vec3(20, 20, 0));
  engine::GameObject* target = engine::GameObject::Create("Target", scene);
  target->transform().SetPosition(glm::vec3(5, 6, 0));
  Step(2);
  m->JumpOnto(0.2f, 0.3f, 0.2f, target);
  bool rose = false;
  for (int i = 0; i < 60; ++i) {
    Step(1);
    rose = rose || visual->transform().localPosition.y > 5;
  }
  EXPECT_TRUE(rose);
  EXPECT_EQ(At(m), glm::vec2(5, 6));
  EXPECT_EQ(visual->transform().localPosition, glm::vec3(0, 0.5f, 0));
  EXPECT_TRUE(m->IsStopped()) << "the caller resumes it";
}

TEST_F(SimpleMoveSystemTest, MapQuestions) {
  // A push whose second half would leave the map (shrunk by the margin).
  EXPECT_EQ(moveSystem->ClipToMap({-45, 0}, {-8, 0}, 1), glm::vec2(-49, 0));
  EXPECT_EQ(moveSystem->ClipToMap({0, 0}, {3, 4}, 1), glm::vec2(3, 4));
  EXPECT_EQ(moveSystem->ClampToMap({60, -60}, 0.5f), glm::vec2(49.5f, -49.5f));
  EXPECT_TRUE(moveSystem->IsAtMapEdge({49, 0}, 1));
  EXPECT_FALSE(moveSystem->IsAtMapEdge({48.9f, 0}, 1));
  // Near a corner a mirrored candidate is taken; none fits far away.
  for (int i = 0; i < 20; ++i) {
    const glm::vec2 p = moveSystem->RandomPointNear(false, {48, 48}, 5);
    EXPECT_NEAR(glm::length(p - glm::vec2(48, 48)), 5, 1e-4f);
    EXPECT_TRUE(moveSystem->MapRegion.Contains(p)) << p.x << ", " << p.y;
  }
  EXPECT_EQ(moveSystem->RandomPointNear(false, {48, 48}, 200), glm::vec2(0, 0));
  moveSystem->SmallerCombatMapRegion = engine::Rect{0, 0, 2, 1};
  for (int i = 0; i < 20; ++i) {
    const glm::vec2 p = moveSystem->RandomPointInRegion(true);
    EXPECT_TRUE(p.x >= 0 && p.x <= 2 && p.y >= 0 && p.y <= 1);
  }
}

TEST_F(SimpleMoveSystemTest, BeyondTheCapRegistrationsAreRefusedAndCounted) {
  const int extra = 3;
  for (int i = 0; i < SimpleMoveSystem::kMaxMovers + extra; ++i)
    MakeMover({static_cast<float>(i % 100) - 49.5f, static_cast<float>(i / 100) - 49.5f}, 0.3f);
  Step(1);
  EXPECT_EQ(moveSystem->GetMoverCount(), SimpleMoveSystem::kMaxMovers);
  EXPECT_EQ(moveSystem->refusedCount(), extra);
}

// 1,000 seeded movers crowding towards points over 200 frames end bit for
// bit in the same places whether separation compares every pair or looks in
// the grid, and whatever the number of threads of the step: movers on child
// objects (their results applied in order), on root objects (applied by
// the workers), and roots of which some carry a second mover. The crowd
// spreads and gathers, so a mover overlaps none, one or two others (summed
// as they come), a few (put in order) or many; a tight clump has each
// overlap dozens.
TEST_F(SimpleMoveSystemTest, GridAllPairsSerialAndParallelGiveTheSameBits) {
  enum class Layout { Children, Roots, SomeShared, Clump, Heap };
  auto run = [this](Layout layout, SimpleMoveSystem::Neighbours neighbours, int workers) {
    Fresh();
    StartDefault();
    engine::jobs::SetWorkers(workers);
    moveSystem->neighbours = neighbours;
    engine::Rng rng(11, 3);
    std::vector<SimpleMove*> movers;
    for (int i = 0; i < 1000; ++i) {
      const float spread = layout == Layout::Clump ? 4.f : layout == Layout::Heap ? 1.f : 30.f;
      SimpleMove* m = MakeMover({rng.Range(-spread, spread), rng.Range(-spread, spread)}, rng.Range(0.3f, 1.2f),
                                rng.Range(1.f, 4.f));
      m->TurnRate = rng.Range(60.f, 360.f);
      m->IgnoreAvoidance = rng.Range(0, 10) == 0;
      m->SetDestination(glm::vec3(rng.Range(-5.f, 5.f), rng.Range(-5.f, 5.f), 0));
      if (layout != Layout::Children) m->gameObject().SetParent(nullptr, true);
      if (layout == Layout::SomeShared && i % 100 == 0) {
        auto* second = m->gameObject().AddComponent<SimpleMove>();
        second->Speed = 2;
        second->SetDestination(glm::vec3(10, -10, 0));
      }
      movers.push_back(m);
    }
    std::vector<glm::vec3> out;
    for (int frame = 0; frame < 200; ++frame) {
      if (frame % 50 == 25)
        for (SimpleMove* m : movers) m->SetDestination(glm::vec3(rng.Range(-20.f, 20.f), rng.Range(-20.f, 20.f), 0));
      Step(1);
    }
    for (SimpleMove* m : movers) {
      out.push_back(m->transform().position());
      out.push_back(m->GetLastDir());
    }
    engine::jobs::SetWorkers(0);
    return out;
  };
  using N = SimpleMoveSystem::Neighbours;
  struct Case {
    const char* name;
    Layout layout;
    N neighbours;
    int workers;
  } cases[] = {
      {"children, grid, one thread", Layout::Children, N::Grid, 1},
      {"children, grid, 8 threads", Layout::Children, N::Grid, 8},
      {"children, every pair, 8 threads", Layout::Children, N::AllPairs, 8},
      {"roots, grid, one thread", Layout::Roots, N::Grid, 1},
      {"roots, grid, 8 threads", Layout::Roots, N::Grid, 8},
      {"roots, some shared, grid, 8 threads", Layout::SomeShared, N::Grid, 8},
      {"clump, grid, one thread", Layout::Clump, N::Grid, 1},
      {"clump, grid, 8 threads", Layout::Clump, N::Grid, 8},
      // Everyone overlaps hundreds at first: the pushes that do not fit the mover's own lists.
      {"heap, grid, 8 threads", Layout::Heap, N::Grid, 8},
  };
  // The reference of each layout: every pair, on one thread.
  std::vector<glm::vec3> reference[5];
  for (Layout layout : {Layout::Children, Layout::Roots, Layout::SomeShared, Layout::Clump, Layout::Heap})
    reference[static_cast<int>(layout)] = run(layout, N::AllPairs, 1);
  for (const Case& c : cases) {
    const std::vector<glm::vec3> out = run(c.layout, c.neighbours, c.workers);
    const std::vector<glm::vec3>& expected = reference[static_cast<int>(c.layout)];
    ASSERT_EQ(out.size(), expected.size()) << c.name;
    int differ = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
      differ += std::memcmp(&out[i], &expected[i], sizeof(glm::vec3)) != 0;
    EXPECT_EQ(differ, 0) << c.name;
  }
}

}  // namespace
