/*
 * Drives the hero through simulated stick input and checks the clock start, the walked distance,
 * the map edge, the facing, dashing and disabling. Each test writes a value to the joystick's
 * control path, which reaches the movement component at once, then steps frames and compares the
 * hero's position. At 60 frames per second and the fixture's speed of 4, one second of walking
 * covers 4 units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleFixture.h"
#include "Battle/Joystick.h"
#include "Battle/PlayerMovement.h"
#include "Battle/UnitVisual.h"
#include "Engine/Input/InputAction.h"

namespace {

// A visual that remembers whether it was told to run.
class RunVisual : public UnitVisual {
 public:
  bool running = false;
  void SetRunning(bool value) override { running = value; }
};

class PlayerMovementTest : public BattleFixture {
 protected:
  void SetUp() override {
    Start(MakeBattle(), Stats(1000, 100, 0, 4.f));
    movement = hero->gameObject().AddComponent<PlayerMovement>();
    hero->GetEffects().ApplySpeed();
  }
  // The value is delivered inside this call: tests read State() and MoveInput right after it,
  // without a Step.
  static void Stick(glm::vec2 value) { engine::Input::WriteControl(Joystick::kDefaultControlPath, value); }
  // Returns the displacement, not the end position. The stick stays deflected afterwards, so a
  // following Step would keep the hero walking until another value is written.
  glm::vec2 Walk(glm::vec2 stick, int frames) {
    const glm::vec2 from = hero->Position();
    Stick(stick);
    Step(frames);
    return hero->Position() - from;
  }
  PlayerMovement* movement = nullptr;
};

TEST_F(PlayerMovementTest, TheFirstInputStartsTheClockAndLaterOnesOnlyMove) {
  Step(30);
  EXPECT_EQ(manager->State(), BattleState::Started);
  Stick({0, 1});
  EXPECT_EQ(manager->State(), BattleState::FirstAct) << "the first move input starts the battle";
  // One change to Started and one to FirstAct; the inputs below must not add a third.
  EXPECT_EQ(CountEvents(BattleEventKind::StateChanged), 2);
  Stick({1, 0});
  Stick({0, 0});
  Stick({0, -1});
  EXPECT_EQ(CountEvents(BattleEventKind::StateChanged), 2) << "later inputs only move";
}

TEST_F(PlayerMovementTest, TheStickSetsTheDirectionAndTheStatsTheSpeed) {
  EXPECT_FLOAT_EQ(movement->moveSpeed, 4.f) << "the speed comes from the hero's stats";
  struct Case {
    glm::vec2 stick;
    glm::vec2 moved;  // in 60 frames (1 s)
  } cases[] = {
      {{1, 0}, {4, 0}},
      {{0.5f, 0}, {4, 0}},  // half tilt: the same speed
      {{0, -0.2f}, {0, -4}},
      {{0.3f, 0.4f}, {2.4f, 3.2f}},
  };
  // The tilt gives a direction only: {0.3, 0.4} has length 0.5, is normalised to {0.6, 0.8} and,
  // times 4, moves the hero by {2.4, 3.2}.
  for (const Case& c : cases) {
    const glm::vec2 moved = Walk(c.stick, 60);
    EXPECT_NEAR(moved.x, c.moved.x, 1e-3f) << c.stick.x << ", " << c.stick.y;
    EXPECT_NEAR(moved.y, c.moved.y, 1e-3f) << c.stick.x << ", " << c.stick.y;
  }
  const glm::vec2 released = Walk({0, 0}, 60);
  EXPECT_EQ(released, glm::vec2(0.f)) << "releasing the stick stops the hero";
  EXPECT_EQ(movement->MoveInput, glm::vec2(0.f));
}

TEST_F(PlayerMovementTest, TheHeroStaysHalfAUnitInsideTheMap) {
  // The battle's map spans -50 ... 50 on both axes.
  struct Case {
    glm::vec2 from, stick, to;
  } cases[] = {
      {{49, 0}, {1, 0}, {49.5f, 0}},
      {{-49, -49}, {-1, -1}, {-49.5f, -49.5f}},
      {{0, 49.2f}, {0.2f, 1}, {0.2f * 4 / std::sqrt(1.04f), 49.5f}},  // slides along the edge
  };
  // Free walking would carry the first hero to x = 53; it stops at 50 - 0.5. In the third case y
  // is held after 0.3 units while x still covers its full share, 0.2 / sqrt(1.04) * 4, about 0.78.
  for (const Case& c : cases) {
    hero->transform().SetPosition(glm::vec3(c.from, 0.f));
    Walk(c.stick, 60);
    EXPECT_NEAR(hero->Position().x, c.to.x, 1e-3f) << c.from.x << ", " << c.from.y;
    EXPECT_NEAR(hero->Position().y, c.to.y, 1e-3f) << c.from.x << ", " << c.from.y;
  }
}

TEST_F(PlayerMovementTest, TheVisualFacesTheWayTheHeroWalks) {
  auto* visual = hero->gameObject().AddComponent<RunVisual>();
  movement->visual = visual;
  struct Case {
    glm::vec2 stick;
    bool flipped, running;
  } cases[] = {
      {{-1, 0}, true, true}, {{0, 1}, true, true},  // straight up keeps the facing
      {{0.3f, -1}, false, true}, {{0, 0}, false, false}, {{-0.001f, 0.005f}, true, false},
  };
  // The order of the cases matters, since the facing carries over: {0, 1} stays flipped only
  // because {-1, 0} came before it. The last case shows that a tiny tilt still turns the visual
  // but is too small to count as running.
  for (const Case& c : cases) {
    Walk(c.stick, 2);
    EXPECT_EQ(visual->IsFlipped(), c.flipped) << c.stick.x << ", " << c.stick.y;
    EXPECT_EQ(visual->running, c.running) << c.stick.x << ", " << c.stick.y;
  }
}

TEST_F(PlayerMovementTest, ADashSuspendsWalkingAndADeadHeroStays) {
  movement->IsDashing = true;
  EXPECT_EQ(Walk({1, 0}, 30), glm::vec2(0.f)) << "no motion while dashing";
  EXPECT_EQ(movement->MoveInput, glm::vec2(1, 0)) << "the input is still taken";
  movement->IsDashing = false;
  // Half a second at speed 4 is 2 units; 1.9 leaves some slack.
  EXPECT_GT(Walk({1, 0}, 30).x, 1.9f);
  hero->CurrentHP = 0;
  EXPECT_EQ(Walk({1, 0}, 30), glm::vec2(0.f)) << "a dead hero does not walk";
}

TEST_F(PlayerMovementTest, NoInputArrivesWhileTheMovementIsDisabled) {
  movement->SetEnabled(false);
  Stick({1, 0});
  EXPECT_EQ(manager->State(), BattleState::Started);
  EXPECT_EQ(movement->MoveInput, glm::vec2(0.f));
  movement->SetEnabled(true);
  Stick({0, 1});
  EXPECT_EQ(movement->MoveInput, glm::vec2(0, 1));
}

}  // namespace
