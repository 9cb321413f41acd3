// A unit's look on its sprite sheet: the run's pace, the hit flash and its
// end (alike on the hero's skeleton), the skill's glow that hits do not
// interrupt, death on real time.
#include <gtest/gtest.h>

#include "BattleUI/SkeVisual.h"
#include "BattleUI/SpriteVisual.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

class SpriteVisualTest : public ::testing::Test {
 protected:
  SpriteVisualTest() {
    engine::GameObject* object = engine::GameObject::Create("Visual");
    visual = SpriteVisual::Attach(*object, engine::art::Unit("ZomThuong"), 1.f);
  }
  void Seconds(double s) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that falls just under a
    // whole number does not lose one: 0.1 s is 6 frames.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) runtime.Step(1.0 / 60);
  }
  float tint() const { return visual->spriteRenderer->tintAmount; }

  // Constructed before the constructor's body runs, so the engine is up when the body creates the
  // object.
  engine::Runtime runtime;
  SpriteVisual* visual = nullptr;
};

TEST_F(SpriteVisualTest, TheRunPlaysAtThePaceOfTheSpeed) {
  ASSERT_TRUE(visual->animator) << "the unit's sheet is in the generated atlas";
  struct Row {
    float ref, speed, factor;
  };
  // The order of the rows matters: 7 / 3.5 = 2, then 1.75 / 3.5 = 0.5, and the last row expects
  // that 0.5 again because a reference of 0 leaves the parameter as it was.
  for (const Row& row : {Row{3.5f, 7.f, 2.f}, Row{3.5f, 1.75f, 0.5f}, Row{0.f, 7.f, 0.5f}}) {
    visual->refRunSpeed = row.ref;
    visual->SetRunSpeed(row.speed);
    EXPECT_FLOAT_EQ(visual->animator->GetFloat("runSpeed"), row.factor) << "a reference speed of 0 sets nothing";
  }
  visual->SetFlipped(true);
  EXPECT_TRUE(visual->IsFlipped());
  EXPECT_TRUE(visual->spriteRenderer->flipX);
}

TEST_F(SpriteVisualTest, EachHitFlashesWhiteForAFractionOfASecond) {
  // A unit on its sheet and the hero on its skeleton flash alike.
  SkeVisual* hero = SkeVisual::Attach(*engine::GameObject::Create("Hero"), engine::art::Unit("HeroMeoCam"), 1.f);
  struct Row {
    const char* name;
    UnitVisual* look;
    const engine::Sprite2D* body;
  };
  for (const Row& row : {Row{"sheet", visual, visual->spriteRenderer.get()}, Row{"skeleton", hero, hero->meshRenderer.get()}}) {
    SCOPED_TRACE(row.name);
    row.look->SetTint(engine::Color::FromHex(0x80ff80), 0.25f);
    row.look->PlayHit();
    EXPECT_FLOAT_EQ(row.body->tintAmount, 1.f);
    EXPECT_EQ(row.body->tint, engine::Color::White());
    Seconds(0.1);
    // The first flash would end at 0.15 s. The check at 0.2 s is only 0.1 s after this second hit,
    // so the body must still be white; at 0.3 s the restarted flash is over as well.
    row.look->PlayHit();  // a second hit before the first flash ended
    Seconds(0.1);
    EXPECT_FLOAT_EQ(row.body->tintAmount, 1.f) << "0.15 s after the second hit, not the first";
    Seconds(0.1);
    EXPECT_FLOAT_EQ(row.body->tintAmount, 0.25f) << "back to the resting tint";
    EXPECT_EQ(row.body->tint, engine::Color::FromHex(0x80ff80));
    // A hit just before a pause (the revive offer): the flash still ends.
    engine::Time::SetTimeScale(0);
    // With the time scale at 0 no game time passes, so the flash can end only if it counts real
    // time. The scale goes back to 1 afterwards so that the next row starts on running game time.
    row.look->PlayHit();
    Seconds(0.2);
    EXPECT_FLOAT_EQ(row.body->tintAmount, 0.25f);
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(SpriteVisualTest, TheSkillGlowRisesAndHitsDoNotFlashIt) {
  visual->SetVisualState(VisualState::PrepareSkill);
  // No frame has run since the glow began, so the tint is still near 0; a flash would have put it
  // at 1.
  visual->PlayHit();
  EXPECT_LT(tint(), 0.01f) << "no white flash while winding up";
  // Half-way through the rise the band is wide, so the exact curve is left open. Another 0.5 s
  // goes past the end, where the glow must hold its full value.
  Seconds(0.25);
  const float half = tint();
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 0.6f);
  Seconds(0.5);
  EXPECT_NEAR(tint(), SpriteVisual::kPrepareGlow, 1e-4);
  EXPECT_EQ(visual->spriteRenderer->tint, (engine::Color{1, 0, 0, 1}));
  // Stops the test here if the line is not shown, since the next check reads through warningLine.
  ASSERT_TRUE(visual->warningShown()) << "the charging attack's line";
  EXPECT_FLOAT_EQ(visual->warningLine->color.a, 1.f);
  visual->SetVisualState(VisualState::Normal);
  EXPECT_FLOAT_EQ(tint(), 0.f);
  EXPECT_FALSE(visual->warningShown());
  // Checked before a frame runs: entering the state again must start the line from transparent,
  // not from the full alpha it reached before.
  visual->SetVisualState(VisualState::PrepareSkill);
  EXPECT_FLOAT_EQ(visual->warningLine->color.a, 0.f) << "its fade plays again";
}

TEST_F(SpriteVisualTest, DeathPlaysOnRealTimeAndTheReviveBringsGameTimeBack) {
  ASSERT_TRUE(visual->animator);
  visual->PlayDie();
  EXPECT_EQ(visual->animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
  visual->PlayRevive();
  EXPECT_EQ(visual->animator->updateMode, engine::AnimatorUpdateMode::Normal);
  visual->HideVisual();
  EXPECT_FALSE(visual->gameObject().activeSelf());
}

}  // namespace
