/*
 * Builds a figure's skeleton and animator graph, then turns the calls of the battle into animator
 * parameters and a tint on the body's sprite. Clips and tint are independent: the graph picks the
 * clip, while Update fades the glow and times out the flash, both through WriteTint. The resting
 * tint is kept apart from what the sprite shows, so either effect can end by writing it back. An
 * animator that is disabled when the figure is enabled gets its time from UpdateManually, and
 * LateUpdate then closes that frame.
 */
#include "BattleUI/SkeVisual.h"

#include <algorithm>

#include "Battle/HeadgearVisual.h"
#include "BattleUI/SpriteVisual.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Random.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Time.h"

namespace {

const engine::Color kFlash = engine::Color::White();
const engine::Color kGlow{1.f, 0.f, 0.f, 1.f};

// Eases in and out for t from 0 to 1, so callers clamp first: 0.25 gives 0.0625 * 2.5 = 0.156, and
// 0.5 gives 0.5.
float SmoothStep(float t) { return t * t * (3.f - 2.f * t); }

}  // namespace

std::shared_ptr<engine::AnimatorController> SkeVisual::Controller(const engine::SpriteAtlas& atlas,
                                                                  std::string_view sheet) {
  using engine::AnimationClip;
  using engine::AnimatorParameterType;
  using engine::ConditionMode;
  auto c = std::make_shared<engine::AnimatorController>();
  const int running = c->AddParameter(std::string(kRunning), AnimatorParameterType::Bool);
  c->AddParameter(std::string(kRunSpeed), AnimatorParameterType::Float, 1.f);
  const int die = c->AddParameter(std::string(kDie), AnimatorParameterType::Trigger);
  const int revive = c->AddParameter(std::string(kRevive), AnimatorParameterType::Trigger);
  const int variant = c->AddParameter(std::string(kAttackVariant), AnimatorParameterType::Int);
  const int attack = c->AddParameter(std::string(kAttack), AnimatorParameterType::Trigger);
  const int skill = c->AddParameter(std::string(kSkill), AnimatorParameterType::Trigger);
  c->AddParameter(std::string(kSkillSpeed), AnimatorParameterType::Float, 1.f);
  // One clip serves both attacks and the skill; the states differ in speed alone.
  const auto strike = AnimationClip::FromSheet(atlas, sheet, "attack", false);
  const int idle = c->AddState(std::string(kAttackStartState), AnimationClip::FromSheet(atlas, sheet, "idle", true));
  const int run = c->AddState("run", AnimationClip::FromSheet(atlas, sheet, "run", true), 1.f, kRunSpeed);
  // The second variant is the quicker swipe.
  const int attacks[] = {c->AddState("attack_0", strike), c->AddState("attack_1", strike, 1.4f)};
  const int skillState = c->AddState("skill", strike, 1.f, kSkillSpeed);
  const int dead = c->AddState("die", AnimationClip::FromSheet(atlas, sheet, "die", false));

  // Death can cut into any state, and revive is the one transition that leads from it to another
  // state. Attack and skill have no transition out of it, so a fallen figure cannot start them.
  c->AddAnyStateTransition(dead).conditions.push_back({die, ConditionMode::If});
  c->AddTransition(dead, idle).conditions.push_back({revive, ConditionMode::If});
  for (int v = 0; v < 2; ++v) {
    auto& start = c->AddTransition(idle, attacks[v]);
    // Both conditions must hold, so the variant has to be set by the time the trigger is read. A
    // variant other than 0 or 1 matches no transition.
    start.conditions.push_back({attack, ConditionMode::If});
    start.conditions.push_back({variant, ConditionMode::Equals, static_cast<float>(v)});
    c->AddTransition(attacks[v], idle).hasExitTime = true;
  }
  // The skill may interrupt running and attacks, but not itself or the death. It returns to idle,
  // and from there the running flag, if still set, leads back to run.
  for (int from : {idle, run, attacks[0], attacks[1]})
    c->AddTransition(from, skillState).conditions.push_back({skill, ConditionMode::If});
  c->AddTransition(skillState, idle).hasExitTime = true;
  c->AddTransition(idle, run).conditions.push_back({running, ConditionMode::If});
  c->AddTransition(run, idle).conditions.push_back({running, ConditionMode::IfNot});
  return c;
}

SkeVisual* SkeVisual::Attach(engine::GameObject& object, const std::string& sheet, float scale) {
  // The scale goes on the object and not on the skeleton, because SetFlipped overwrites the
  // skeleton's x scale with 1 or -1.
  object.transform().localScale = glm::vec3(scale, scale, 1.f);
  engine::GameObject* skeleton = engine::GameObject::Create("Skeleton", &object);
  engine::GameObject* body = engine::GameObject::Create(std::string(kBodyBone), skeleton);
  auto* sprite = body->AddComponent<engine::Sprite2D>();
  sprite->sortingLayer = SpriteVisual::UnitsLayer();
  engine::GameObject* head = engine::GameObject::Create(std::string(HeadgearVisual::kDefaultBone), skeleton);
  head->transform().localPosition = {0.f, kHeadHeight, 0.f};

  auto* visual = object.AddComponent<SkeVisual>();
  visual->skeVisual = skeleton;
  visual->meshRenderer = sprite;
  visual->headgearBones.push_back(head);
  const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Main();
  // Without the sheet the figure is a still sprite and the animator reference stays empty, which
  // is why each use of it tests for null first.
  if (atlas && atlas->HasSheet(sheet)) {
    if (const engine::SpriteClip* idle = atlas->FindClip(sheet, "idle"); idle && !idle->frames.empty())
      sprite->sprite = idle->frames.front();
    auto* a = body->AddComponent<engine::Animator>();
    a->SetController(Controller(*atlas, sheet));
    visual->animator = a;
  } else {
    sprite->sprite = engine::SpriteAtlas::Get(sheet);
  }
  return visual;
}

void SkeVisual::UpdateManually() {
  if (!gameObject().activeInHierarchy()) return;
  updatedThisFrame = true;
  if (engine::Animator* a = animator.get()) {
    const double dt = a->updateMode == engine::AnimatorUpdateMode::UnscaledTime ? engine::Time::unscaledDeltaTime()
                                                                                 : engine::Time::deltaTime();
    // A hitch of 1 s advances the clip by 0.3 s; the rest of that time is dropped, not caught up
    // later.
    a->Advance(std::min(static_cast<float>(dt), kLongestManualStep));
  }
}

void SkeVisual::FinishManualUpdate() {
  // The skeleton's pose is set by the advance itself: its late step has nothing left to lay out.
  updatedThisFrame = false;
}

bool SkeVisual::IsFlipped() const {
  const engine::GameObject* skeleton = skeVisual.get();
  // Mirrors SetFlipped: with initialFlip true, an x scale of 1 reads as flipped and -1 as not
  // flipped. Without a skeleton the last value set is the answer.
  return skeleton ? initialFlip != (skeleton->transform().localScale.x < 0) : Flipped;
}

void SkeVisual::SetFlipped(bool value) {
  Flipped = value;
  if (engine::GameObject* skeleton = skeVisual.get()) skeleton->transform().localScale.x = value == initialFlip ? 1.f : -1.f;
}

void SkeVisual::SetRunning(bool running) {
  if (engine::Animator* a = animator.get()) a->SetBool(kRunning, running);
}

void SkeVisual::SetRunSpeed(float speed) {
  // Guards the division; the parameter then keeps its last value. With a reference of 3, a speed
  // of 6 plays the run clip at 2.
  if (refRunSpeed <= 0) return;
  if (engine::Animator* a = animator.get()) a->SetFloat(kRunSpeed, speed / refRunSpeed);
}

void SkeVisual::SetVisualState(VisualState state) {
  state_ = state;
  if (state == VisualState::PrepareSkill) {
    prepareTime_ = kPrepareSeconds;
    // Drops a running flash, so that it cannot write the resting tint over the glow later.
    flashLeft_ = 0;
    WriteTint(kGlow, 0.f);
  } else {
    prepareTime_ = 0;
    WriteTint(tintColor, tintAmount);
  }
}

void SkeVisual::PlayHit() {
  // The glow of a skill winding up is not interrupted by hits.
  if (!meshRenderer || state_ != VisualState::Normal) return;
  // A second hit during a flash starts the full time again; the times do not add up.
  flashLeft_ = kHitFlashSeconds;
  WriteTint(kFlash, 1.f);
}

void SkeVisual::PlayDie() {
  // Set so that OnEnable leaves the animator on real time if the object is switched off and on
  // during the death.
  dead_ = true;
  ShowHeadgear(false);
  if (engine::Animator* a = animator.get()) {
    a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    a->SetTrigger(kDie);
  }
}

void SkeVisual::PlayRevive() {
  dead_ = false;
  ShowHeadgear(true);
  if (engine::Animator* a = animator.get()) {
    a->updateMode = engine::AnimatorUpdateMode::Normal;
    a->SetTrigger(kRevive);
  }
}

// The death clip lays the body down, and the bones stay where they were: a
// hat on them would float where the head was, so it comes off with the fall.
void SkeVisual::ShowHeadgear(bool shown) {
  for (const auto& bone : headgearBones)
    if (engine::GameObject* b = bone.get()) b->SetActive(shown);
}

void SkeVisual::HideVisual() { gameObject().SetActive(false); }

void SkeVisual::SetTint(const engine::Color& color, float amount) {
  tintColor = color;
  tintAmount = amount;
  WriteTint(color, amount);
}

void SkeVisual::SetSorting(int order, int sortingLayer) {
  if (engine::Sprite2D* sprite = meshRenderer.get()) {
    sprite->sortingOrder = order;
    sprite->sortingLayer = sortingLayer;
  }
}

// OnEnable and PlayRevive put the animator back on game time, so this has to be called after them.
void SkeVisual::SetAnimatorUnscaled() {
  if (engine::Animator* a = animator.get()) a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
}

void SkeVisual::PlayRandomAttack() {
  engine::Animator* a = animator.get();
  // Tested before the draw, so a refused call takes no number from the random stream and leaves no
  // attack trigger set.
  if (!a || !a->IsInState(kAttackStartState)) return;
  a->SetInteger(kAttackVariant, engine::Random::Presentation().Range(0, 2));
  a->SetTrigger(kAttack);
}

// Does not test the state; the graph decides whether the skill may start. The speed stays set for
// the next skill until another call changes it.
void SkeVisual::PlayWithSpeed(float speed) {
  engine::Animator* a = animator.get();
  if (!a) return;
  a->SetFloat(kSkillSpeed, speed);
  a->SetTrigger(kSkill);
}

// Changes the sprite alone and leaves tintColor and tintAmount as they are, since flash and glow
// need them to return to.
void SkeVisual::WriteTint(const engine::Color& color, float amount) {
  if (engine::Sprite2D* sprite = meshRenderer.get()) {
    sprite->tint = color;
    sprite->tintAmount = amount;
  }
}

void SkeVisual::OnEnable() {
  if (!meshRenderer)
    if (engine::GameObject* skeleton = skeVisual.get()) meshRenderer = skeleton->GetComponentInChildren<engine::Sprite2D>(true);
  engine::Animator* a = animator.get();
  // A fallen figure keeps its death on real time until it is revived.
  if (a && !dead_) a->updateMode = engine::AnimatorUpdateMode::Normal;
  // An animator that does not run by itself is advanced on request.
  manualUpdate = a && !a->enabled();
}

void SkeVisual::Update() {
  const auto dt = static_cast<float>(engine::Time::deltaTime());
  if (state_ == VisualState::PrepareSkill && prepareTime_ > 0) {
    prepareTime_ -= dt;
    // The doubling maps the 0.5 s of winding up to 0..1. After 0.25 s, t is 0.5 and the glow 0.7 *
    // 0.5 = 0.35; at the end it stays at 0.7 until SetVisualState changes it. It runs on game
    // time, so a pause holds it.
    const float t = std::clamp((kPrepareSeconds - prepareTime_) * 2.f, 0.f, 1.f);
    WriteTint(kGlow, kPrepareGlow * SmoothStep(t));
  } else if (flashLeft_ > 0) {
    // On real time: a pause or the end's slow motion right after a hit
    // does not leave the figure lit white.
    flashLeft_ -= static_cast<float>(engine::Time::unscaledDeltaTime());
    if (flashLeft_ <= 0) {
      flashLeft_ = 0;
      WriteTint(tintColor, tintAmount);
    }
  }
}

void SkeVisual::LateUpdate() {
  if (manualUpdate && updatedThisFrame) FinishManualUpdate();
}
