/*
 * Turns a few state calls into what a unit's sprite shows, with a per-frame Update for whatever
 * takes time. Attach builds the parts; later calls write the animator or sprite at once, and some
 * leave a timer that Update counts down. The resting tint is stored apart from the tint on the
 * sprite, so a flash or glow can overwrite the sprite and the stored tint can be written back.
 */
#include "BattleUI/SpriteVisual.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Time.h"

namespace {

const engine::Color kFlash = engine::Color::White();
const engine::Color kGlow{1.f, 0.f, 0.f, 1.f};

// Eases a value in 0..1 with a flat start and end: 0.25 gives 0.0625 * 2.5 = 0.156. Outside that
// range the curve turns back, so Update clamps first.
float SmoothStep(float t) { return t * t * (3.f - 2.f * t); }

}  // namespace

int SpriteVisual::UnitsLayer() { return engine::SortingLayers::Define("Units", /*ySorted=*/true); }

// A sheet the atlas knows gets an animator; any other name is looked up as a single picture, and
// animator stays null, so the run, die and revive calls then move nothing.
SpriteVisual* SpriteVisual::Attach(engine::GameObject& object, const std::string& sheet, float scale) {
  auto* sprite = object.AddComponent<engine::Sprite2D>();
  sprite->sortingLayer = UnitsLayer();
  object.transform().localScale = glm::vec3(scale, scale, 1.f);
  auto* visual = object.AddComponent<SpriteVisual>();
  visual->spriteRenderer = sprite;
  const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Main();
  if (atlas && atlas->HasSheet(sheet)) {
    if (const engine::SpriteClip* idle = atlas->FindClip(sheet, "idle"); idle && !idle->frames.empty())
      sprite->sprite = idle->frames.front();
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::ForFigure(*atlas, sheet));
    visual->animator = animator;
  } else {
    sprite->sprite = engine::SpriteAtlas::Get(sheet);
  }
  return visual;
}

bool SpriteVisual::IsFlipped() const {
  // The sprite's own flag wins; the stored Flipped answers only once the sprite is gone.
  const engine::Sprite2D* sprite = spriteRenderer.get();
  return sprite ? sprite->flipX : Flipped;
}

void SpriteVisual::SetFlipped(bool value) {
  Flipped = value;
  if (engine::Sprite2D* sprite = spriteRenderer.get()) sprite->flipX = value;
}

void SpriteVisual::SetRunning(bool running) {
  if (engine::Animator* a = animator.get()) a->SetBool("running", running);
}

void SpriteVisual::SetRunSpeed(float speed) {
  // Guards the division. With refRunSpeed 2, a speed of 3 plays the run at 1.5.
  if (refRunSpeed <= 0) return;
  if (engine::Animator* a = animator.get()) a->SetFloat("runSpeed", speed / refRunSpeed);
}

void SpriteVisual::SetVisualState(VisualState state) {
  state_ = state;
  if (state == VisualState::PrepareSkill) {
    prepareTime_ = kPrepareSeconds;
    // A leftover flash would resume in Update once prepareTime_ runs out and write the resting
    // tint over the glow.
    flashLeft_ = 0;
    WriteTint(kGlow, 0.f);
    if (!warningLine) {
      auto* line = engine::GameObject::Create("Warning", &gameObject());
      line->transform().localPosition = {0, -0.45f, 0};
      auto* sprite = line->AddComponent<engine::Sprite2D>();
      sprite->sprite = engine::SpriteAtlas::Get("effect/warning");
      sprite->sortingLayer = engine::SortingLayers::Define("Ground");
      sprite->sortingOrder = 10;
      warningLine = sprite;
    }
    // The line's fade plays again from the start.
    warningLine->gameObject().SetActive(true);
    warningLine->color.a = 0.f;
  } else {
    prepareTime_ = 0;
    WriteTint(tintColor, tintAmount);
    if (engine::Sprite2D* line = warningLine.get()) line->gameObject().SetActive(false);
  }
}

void SpriteVisual::PlayHit() {
  // The glow of a skill winding up is not interrupted by hits.
  if (!spriteRenderer || state_ != VisualState::Normal) return;
  flashLeft_ = kHitFlashSeconds;
  WriteTint(kFlash, 1.f);
}

void SpriteVisual::PlayDie() {
  // While set, Update stops following motion and OnEnable leaves the animator on unscaled time.
  dead_ = true;
  if (engine::Animator* a = animator.get()) {
    a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    a->SetBool("running", false);
    a->SetTrigger("die");
  }
}

void SpriteVisual::PlayRevive() {
  dead_ = false;
  if (engine::Animator* a = animator.get()) {
    a->updateMode = engine::AnimatorUpdateMode::Normal;
    a->SetTrigger("revive");
  }
}

void SpriteVisual::HideVisual() { gameObject().SetActive(false); }

bool SpriteVisual::warningShown() const {
  const engine::Sprite2D* line = warningLine.get();
  return line && line->gameObject().activeSelf();
}

void SpriteVisual::SetTint(const engine::Color& color, float amount) {
  tintColor = color;
  tintAmount = amount;
  WriteTint(color, amount);
}

void SpriteVisual::WriteTint(const engine::Color& color, float amount) {
  if (engine::Sprite2D* sprite = spriteRenderer.get()) {
    sprite->tint = color;
    sprite->tintAmount = amount;
  }
}

void SpriteVisual::OnEnable() {
  if (engine::Animator* a = animator.get(); a && !dead_) a->updateMode = engine::AnimatorUpdateMode::Normal;
  // The object may have been moved while disabled; measuring from the old position would read that
  // jump as a run.
  hasLast_ = false;
}

void SpriteVisual::Update() {
  const auto dt = static_cast<float>(engine::Time::deltaTime());
  if (state_ == VisualState::PrepareSkill && prepareTime_ > 0) {
    prepareTime_ -= dt;
    // The factor 2 is 1 / kPrepareSeconds, so the two must change together. With 0.4 s left t is
    // 0.2, the line's alpha is 0.2 and the glow 0.7 * 0.104 = 0.073.
    const float t = std::clamp((kPrepareSeconds - prepareTime_) * 2.f, 0.f, 1.f);
    WriteTint(kGlow, kPrepareGlow * SmoothStep(t));
    if (engine::Sprite2D* line = warningLine.get()) line->color.a = t;
  } else if (flashLeft_ > 0) {
    // On real time: a pause or the end's slow motion right after a hit
    // does not leave the figure lit white.
    flashLeft_ -= static_cast<float>(engine::Time::unscaledDeltaTime());
    if (flashLeft_ <= 0) {
      flashLeft_ = 0;
      WriteTint(tintColor, tintAmount);
    }
  }
  if (!followMotion || dead_) return;
  const glm::vec3 at = transform().position();
  // A frame of zero length has no speed to measure. Moving 0.05 units in 0.02 s gives 2.5 units
  // per second, above the 0.2 that counts as running.
  if (hasLast_ && dt > 0) {
    const float dx = at.x - lastPosition_.x, dy = at.y - lastPosition_.y;
    const float speed = std::sqrt(dx * dx + dy * dy) / dt;
    SetRunning(speed > 0.2f);
    SetRunSpeed(speed);
    // Nearly vertical steps keep the last facing, so it does not flicker.
    if (std::fabs(dx) > 1e-3f) SetFlipped(dx < 0);
  }
  lastPosition_ = at;
  hasLast_ = true;
}
