// A hero's figure on its skeleton: what each operation does in each state
// of the animator (a random attack only from standing idle), facing by the
// skeleton's first flip, the skill's glow, death on real
// time until the revive with the hat off, sorting and real time for popups, manual updates.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Battle/HeadgearVisual.h"
#include "BattleUI/SkeVisual.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Random.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

class SkeVisualTest : public ::testing::Test {
 protected:
  SkeVisualTest() {
    engine::Random::SeedPresentation(7);
    Make();
  }
  ~SkeVisualTest() override { engine::Time::SetTimeScale(1); }
  void Make() {
    engine::GameObject* object = engine::GameObject::Create("Visual");
    visual = SkeVisual::Attach(*object, engine::art::Unit("HeroMeoCam"), 1.f);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) runtime.Step(1.0 / 60);
  }
  engine::Animator& animator() const { return *visual->animator.get(); }
  std::string state() const { return std::string(animator().currentStateName()); }
  float tint() const { return visual->meshRenderer->tintAmount; }
  float secondsInState() const {
    const engine::AnimatorController& c = *animator().controller();
    return animator().normalizedTime() * c.states()[c.StateIndex(state())].clip->length();
  }

  engine::Runtime runtime;
  SkeVisual* visual = nullptr;
};

TEST_F(SkeVisualTest, TheFigureIsASkeletonWithAHeadBoneForHeadgear) {
  ASSERT_TRUE(visual->animator) << "the hero's sheet is in the generated atlas";
  const engine::GameObject* skeleton = visual->skeVisual.get();
  ASSERT_TRUE(skeleton);
  ASSERT_EQ(visual->headgearBones.size(), 1u);
  const engine::GameObject* head = visual->headgearBones[0].get();
  EXPECT_EQ(head->name(), HeadgearVisual::kDefaultBone);
  EXPECT_EQ(head->parent(), skeleton) << "the head turns with the skeleton";
  const engine::GameObject* body = skeleton->FindChild(SkeVisual::kBodyBone);
  ASSERT_TRUE(body);
  EXPECT_EQ(visual->meshRenderer.get(), body->GetComponent<engine::Sprite2D>());
  EXPECT_TRUE(visual->meshRenderer->sprite) << "the body draws the sheet";
  EXPECT_EQ(state(), SkeVisual::kAttackStartState);
}

TEST_F(SkeVisualTest, OperationsByTheAnimatorsState) {
  struct Row {
    const char* name;
    std::function<void(SkeVisual&)> before;  // brings the animator to its state
    std::function<void(SkeVisual&)> operation;
    const char* after;  // the state a few frames later ("attack_" for either variant)
  };
  const auto nothing = [](SkeVisual&) {};
  const auto running = [](SkeVisual& v) { v.SetRunning(true); };
  const auto dead = [](SkeVisual& v) { v.PlayDie(); };
  const auto attack = [](SkeVisual& v) { v.PlayRandomAttack(); };
  const auto skill = [](SkeVisual& v) { v.PlayWithSpeed(2.f); };
  const Row rows[] = {
      {"idle, random attack", nothing, attack, "attack_"},
      {"running, random attack", running, attack, "run"},
      {"dead, random attack", dead, attack, "die"},
      {"idle, skill", nothing, skill, "skill"},
      {"running, skill", running, skill, "skill"},
      {"running, death", running, dead, "die"},
      {"dead, revive", dead, [](SkeVisual& v) { v.PlayRevive(); }, "idle"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Make();
    row.before(*visual);
    Seconds(0.05);
    row.operation(*visual);
    Seconds(0.05);
    EXPECT_TRUE(state().starts_with(row.after)) << state();
    // An attack refused outside idle leaves nothing pending for later.
    EXPECT_FALSE(animator().GetBool(SkeVisual::kAttack));
  }
  // The skill plays at its speed; the run at the pace of the speed.
  EXPECT_FLOAT_EQ(animator().GetFloat(SkeVisual::kSkillSpeed), 1.f);
  visual->PlayWithSpeed(2.f);
  EXPECT_FLOAT_EQ(animator().GetFloat(SkeVisual::kSkillSpeed), 2.f);
  visual->SetRunSpeed(7.f);
  EXPECT_FLOAT_EQ(animator().GetFloat(SkeVisual::kRunSpeed), 2.f);
  visual->refRunSpeed = 0;
  visual->SetRunSpeed(1.f);
  EXPECT_FLOAT_EQ(animator().GetFloat(SkeVisual::kRunSpeed), 2.f) << "a reference speed of 0 sets nothing";
}

TEST_F(SkeVisualTest, RandomAttacksTakeBothVariantsFromThePresentationStream) {
  int seen[2] = {0, 0};
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(state(), "idle");
    visual->PlayRandomAttack();
    const int variant = animator().GetInteger(SkeVisual::kAttackVariant);
    ASSERT_TRUE(variant == 0 || variant == 1) << variant;
    ++seen[variant];
    runtime.Step(1.0 / 60);
    EXPECT_EQ(state(), "attack_" + std::to_string(variant));
    Seconds(1.0);  // back to idle
  }
  EXPECT_GT(seen[0], 5);
  EXPECT_GT(seen[1], 5);
}

TEST_F(SkeVisualTest, FacingFlipsTheSkeletonAgainstItsFirstFacing) {
  struct Row {
    bool initialFlip, wanted;
    float scaleX;
  };
  for (const Row& row : {Row{false, false, 1.f}, Row{false, true, -1.f}, Row{true, true, 1.f}, Row{true, false, -1.f}}) {
    SCOPED_TRACE(testing::Message() << row.initialFlip << " " << row.wanted);
    visual->initialFlip = row.initialFlip;
    visual->SetFlipped(row.wanted);
    EXPECT_FLOAT_EQ(visual->skeVisual->transform().localScale.x, row.scaleX);
    EXPECT_EQ(visual->IsFlipped(), row.wanted);
  }
}

// The hit flash, alike on both figures, is in SpriteVisualTest.
TEST_F(SkeVisualTest, TheGlowOfASkillRisesAndHitsDoNotFlashIt) {
  visual->SetTint(engine::Color::FromHex(0x80ff80), 0.25f);
  visual->SetVisualState(VisualState::PrepareSkill);
  visual->PlayHit();
  EXPECT_LT(tint(), 0.01f) << "no white flash while winding up";
  Seconds(0.25);
  EXPECT_GT(tint(), 0.2f);
  EXPECT_LT(tint(), 0.6f);
  Seconds(0.5);
  EXPECT_NEAR(tint(), SkeVisual::kPrepareGlow, 1e-4) << "the glow rises over 0.5 s and holds";
  EXPECT_EQ(visual->meshRenderer->tint, engine::Color::Red());
  visual->SetVisualState(VisualState::Normal);
  EXPECT_FLOAT_EQ(tint(), 0.25f);
}

TEST_F(SkeVisualTest, DeathPlaysOnRealTimeUntilTheRevive) {
  engine::GameObject* head = visual->headgearBones[0].get();
  visual->PlayDie();
  EXPECT_FALSE(head->activeSelf()) << "a hat does not float where the head was";
  EXPECT_EQ(animator().updateMode, engine::AnimatorUpdateMode::UnscaledTime);
  // The end's slow motion: the fall still plays, also after the figure was hidden and shown.
  engine::Time::SetTimeScale(0.1f);
  visual->gameObject().SetActive(false);
  visual->gameObject().SetActive(true);
  EXPECT_EQ(animator().updateMode, engine::AnimatorUpdateMode::UnscaledTime);
  Seconds(0.5);
  EXPECT_EQ(state(), "die");
  EXPECT_GT(secondsInState(), 0.45f) << "half a second of real time, not a twentieth";
  visual->PlayRevive();
  EXPECT_EQ(animator().updateMode, engine::AnimatorUpdateMode::Normal);
  EXPECT_TRUE(head->activeSelf()) << "the revived hero wears it again";
  visual->HideVisual();
  EXPECT_FALSE(visual->gameObject().activeSelf());
}

TEST_F(SkeVisualTest, PopupsSortItOnTheirLayerAndRunItOnRealTime) {
  visual->SetSorting(11, 4);
  EXPECT_EQ(visual->meshRenderer->sortingOrder, 11);
  EXPECT_EQ(visual->meshRenderer->sortingLayer, 4);
  visual->SetAnimatorUnscaled();
  engine::Time::SetTimeScale(0);
  Seconds(0.25);
  EXPECT_GT(animator().normalizedTime(), 0.f) << "it moves while the battle is paused";
}

TEST_F(SkeVisualTest, AManualFigureAdvancesOnRequestByAtMostAStep) {
  // An animator that does not run by itself makes the figure a manual one.
  animator().SetEnabled(false);
  visual->gameObject().SetActive(false);
  visual->gameObject().SetActive(true);
  ASSERT_TRUE(visual->manualUpdate);
  runtime.Step(0.5);  // a hitch: the frame's time is the engine's longest, 1/3 s
  visual->UpdateManually();
  EXPECT_TRUE(visual->updatedThisFrame);
  EXPECT_NEAR(secondsInState(), SkeVisual::kLongestManualStep, 1e-5);
  runtime.Step(1.0 / 60);  // the frame's end finishes the manual update
  EXPECT_FALSE(visual->updatedThisFrame);
  visual->gameObject().SetActive(false);
  visual->UpdateManually();
  EXPECT_FALSE(visual->updatedThisFrame) << "a hidden figure is not updated";
}

}  // namespace
