/*
 * Drives an animator by stepping the engine's runtime by hand and checks which state it is in,
 * which sprite it shows and how far the clip has run. The fixture builds one small state graph
 * that its tests steer through parameters, by name or by the id AddParameter returned. Parameter
 * changes take effect at the next step, so each test sets first, steps, then looks. The last test
 * leaves the fixture aside and plays a clip made of curves alone, for scale and alpha.
 */
#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::ConditionMode;
using engine::GameObject;

// Four frames at 4 fps: one second a pass.
std::shared_ptr<AnimationClip> Clip(const std::string& name, std::vector<engine::SpriteRef> frames, bool loop) {
  // The length follows from the number of frames, so the two-frame clips of the fixture last 0.5
  // s.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->frames = std::move(frames);
  clip->fps = 4;
  clip->loop = loop;
  return clip;
}

// Idle and run follow the running flag both ways; attack and angry can be entered from any state.
// Attack falls back to idle by itself, while angry has no transition of its own leading out.
class AnimatorTest : public ::testing::Test {
 protected:
  // The clips keep pointers to these elements, so the vector gets its full size here and must not
  // grow later.
  AnimatorTest() : frames(8) {
    for (size_t i = 0; i < frames.size(); ++i) frames[i].name = "f" + std::to_string(i);
    auto c = std::make_shared<AnimatorController>();
    running = c->AddParameter("running", AnimatorParameterType::Bool);
    attack = c->AddParameter("attack", AnimatorParameterType::Trigger);
    level = c->AddParameter("level", AnimatorParameterType::Int);
    speedParam = c->AddParameter("speed", AnimatorParameterType::Float, 1.f);
    const int idle = c->AddState("idle", Clip("idle", {&frames[0], &frames[1], &frames[2], &frames[3]}, true));
    // The state's own speed of 1 is combined with the "speed" parameter, so a test can change how
    // fast run plays without touching the graph.
    const int run = c->AddState("run", Clip("run", {&frames[4], &frames[5]}, true), 1.f, "speed");
    const int hit = c->AddState("attack", Clip("attack", {&frames[6], &frames[7]}, false));
    // A state may have no clip; this one only has to be reached.
    const int angry = c->AddState("angry", nullptr);
    c->AddTransition(idle, run).conditions.push_back({running, ConditionMode::If});
    c->AddTransition(run, idle).conditions.push_back({running, ConditionMode::IfNot});
    c->AddAnyStateTransition(hit).conditions.push_back({attack, ConditionMode::If});
    // No condition is added, so the end of the clip alone leads back to idle.
    c->AddTransition(hit, idle).hasExitTime = true;
    // Greater is strict: level 2 does not pass and level 3 does.
    c->AddAnyStateTransition(angry).conditions.push_back({level, ConditionMode::Greater, 2});
    object = GameObject::Create("figure");
    sprite = object->AddComponent<engine::Sprite2D>();
    animator = object->AddComponent<Animator>();
    animator->SetController(c);
  }

  std::vector<engine::Sprite> frames;
  engine::Runtime runtime;
  int running, attack, level, speedParam;
  GameObject* object;
  engine::Sprite2D* sprite;
  Animator* animator;
};

TEST_F(AnimatorTest, TriggerIsConsumedOnceByTheTransitionThatUsesIt) {
  // No step has run yet: setting the controller already enters the state that was added first.
  EXPECT_TRUE(animator->IsInState("idle"));
  animator->SetTrigger("attack");
  EXPECT_TRUE(animator->GetBool(attack));
  runtime.Step(0.1);
  EXPECT_TRUE(animator->IsInState("attack"));
  EXPECT_FALSE(animator->GetBool(attack));  // consumed
  runtime.Step(0.1);
  runtime.Step(0.1);
  EXPECT_TRUE(animator->IsInState("attack"));  // not restarted: the trigger fired once
  // The step that takes the transition also advances the new clip, so three steps of 0.1 s count,
  // not two.
  EXPECT_NEAR(animator->normalizedTime(), 0.6, 1e-5);  // 0.3 s of a 0.5 s clip
  // Brings the clip to 0.6 s, past its end at 0.5 s, where the exit-time transition applies.
  for (int i = 0; i < 3; ++i) runtime.Step(0.1);
  EXPECT_TRUE(animator->IsInState("idle"));  // back after the clip's exit time

  // A trigger set with no transition to take it waits for one.
  animator->SetBool("running", true);
  runtime.Step(0.1);
  EXPECT_TRUE(animator->IsInState("run"));
  // The trigger was consumed long before, so resetting it changes nothing and the figure stays in
  // run.
  animator->ResetTrigger("attack");
  runtime.Step(0.1);
  EXPECT_TRUE(animator->IsInState("run"));
}

TEST_F(AnimatorTest, FramesFollowTimeSpeedAndParameters) {
  runtime.Step(0.3);  // 0.3 s at 4 fps: frame 1
  EXPECT_EQ(sprite->sprite, &frames[1]);
  runtime.Step(0.3);
  runtime.Step(0.3);
  runtime.Step(0.3);  // 1.2 s: looped to frame 0
  // 1.2 s at 4 fps is frame position 4.8; the whole part, 4, wraps round the four frames to 0.
  EXPECT_EQ(sprite->sprite, &frames[0]);
  animator->SetBool(running, true);
  animator->SetFloat(speedParam, 2.f);
  runtime.Step(0.2);  // enters run, then 0.4 s of clip at double speed
  EXPECT_TRUE(animator->IsInState(Animator::StringToHash("run")));
  // 0.4 s at 4 fps is position 1.6, so the second of run's two frames is shown.
  EXPECT_EQ(sprite->sprite, &frames[5]);
  animator->SetInteger("level", 2);
  runtime.Step(0.1);
  EXPECT_FALSE(animator->IsInState("angry"));
  animator->SetInteger("level", 3);
  runtime.Step(0.1);
  EXPECT_EQ(animator->currentStateName(), "angry");
  animator->SetFloat("missing", 1.f);  // not a parameter: nothing happens
  // Reading an unknown name gives 0, and the write above did not create the parameter.
  EXPECT_EQ(animator->GetFloat("missing"), 0.f);
}

TEST_F(AnimatorTest, RealTimeModeAdvancesAtTimeScaleZero) {
  engine::Time::SetTimeScale(0.f);
  runtime.Step(0.3);
  EXPECT_EQ(sprite->sprite, &frames[0]);  // scaled: frozen
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.f);
  animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  runtime.Step(0.3);
  EXPECT_EQ(sprite->sprite, &frames[1]);
  // Only the step after the switch counts: 0.3 s of a one-second clip. The time that passed while
  // frozen is not made up.
  EXPECT_NEAR(animator->normalizedTime(), 0.3, 1e-5);
}

TEST(AnimationClipTest, ScaleAndAlphaCurvesDriveAPopupOpening) {
  engine::Runtime runtime;
  auto open = std::make_shared<AnimationClip>();
  open->loop = false;
  // Keys are pairs of time and value. The scale overshoots to 1.1 before it settles at 1.
  open->scale = {{0.f, 0.5f}, {0.2f, 1.1f}, {0.3f, 1.f}};
  open->alpha = {{0.f, 0.f}, {0.2f, 1.f}};
  auto c = std::make_shared<AnimatorController>();
  c->AddState("open", open);
  auto* popup = GameObject::Create("popup");
  auto* sprite = popup->AddComponent<engine::Sprite2D>();
  popup->AddComponent<Animator>()->SetController(c);
  // The first key is applied as soon as the controller is set, so the popup is not seen at full
  // size before the first step.
  EXPECT_FLOAT_EQ(popup->transform().localScale.x, 0.5f);
  runtime.Step(0.1);
  // Halfway between the keys at 0 s and 0.2 s: 0.5 + (1.1 - 0.5) / 2 = 0.8. Alpha lies halfway
  // from 0 to 1 in the same way.
  EXPECT_NEAR(popup->transform().localScale.x, 0.8f, 1e-5);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5);
  // Runs to 0.6 s, beyond the last key of both curves; a clip that does not loop holds its final
  // values.
  for (int i = 0; i < 5; ++i) runtime.Step(0.1);
  EXPECT_FLOAT_EQ(popup->transform().localScale.y, 1.f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.f);

  // A popup's group takes the alpha instead of the sprite.
  float groupAlpha = -1;
  auto* animator = popup->GetComponent<Animator>();
  animator->SetAlphaTarget([&](float a) { groupAlpha = a; });
  // Starts the state over although it is already the current one; without that the curve would
  // still stand at 1 and not at 0.5.
  animator->Play("open");
  runtime.Step(0.1);
  EXPECT_NEAR(groupAlpha, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.f);
}

}  // namespace
