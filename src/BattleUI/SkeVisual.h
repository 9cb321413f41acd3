#pragma once
// A figure on a skeleton: bones as child transforms under the skeleton's
// root, the body bone drawing the figure's sheet of the generated art, the
// head bone carrying headgear. A state-machine animator plays idle, run,
// two attack variants, the skill at a speed, the death and the revive; the
// body's material takes a resting tint that every flash (0.15 s of real
// time) and glow returns to. Facing flips the whole skeleton (headgear with it).
//
//   SkeVisual* look = SkeVisual::Attach(visualObject, engine::art::Unit("HeroMeoCam"), 1.2f);
//
// The same figure shows the hero in popups: SetSorting puts it on the
// interface's layer and SetAnimatorUnscaled keeps it moving while the
// battle is paused. Its own random draws (the attack variant) come from
// the presentation stream, never from the battle's.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Battle/UnitVisual.h"
#include "Engine/Render/Color.h"

namespace engine {
class Animator;
class AnimatorController;
class Sprite2D;
class SpriteAtlas;
}  // namespace engine

class SkeVisual : public UnitVisual {
 public:
  static constexpr float kHitFlashSeconds = 0.15f;
  static constexpr float kPrepareSeconds = 0.5f;
  static constexpr float kPrepareGlow = 0.7f;
  // The longest step of a manual update: a long hitch does not skip a whole clip.
  static constexpr float kLongestManualStep = 0.3f;
  // The animator's parameters and states.
  static constexpr std::string_view kRunning = "running";
  static constexpr std::string_view kRunSpeed = "runSpeed";
  static constexpr std::string_view kDie = "die";
  static constexpr std::string_view kRevive = "revive";
  static constexpr std::string_view kAttackVariant = "attackVariant";
  static constexpr std::string_view kAttack = "attack";
  static constexpr std::string_view kSkill = "skill";
  static constexpr std::string_view kSkillSpeed = "skillSpeed";
  // The only state from which a random attack starts (standing idle).
  static constexpr std::string_view kAttackStartState = "idle";
  static constexpr std::string_view kBodyBone = "Body";
  // Where the head bone sits above the feet, in the figure's units.
  static constexpr float kHeadHeight = 1.2f;

  engine::WeakRef<engine::GameObject> skeVisual;  // the skeleton's root; its children are the bones
  engine::WeakRef<engine::Animator> animator;
  engine::WeakRef<engine::Sprite2D> meshRenderer;  // the body's renderer; found on the skeleton when not set
  engine::Color tintColor = engine::Color::White();
  float tintAmount = 0.f;
  // The skeleton's first facing was flipped (its x scale below 0 when made).
  bool initialFlip = false;

  // A skeleton under the object with a body bone on the sheet (its
  // animator on it) and a head bone listed as the headgear bone; the
  // object at the scale, on the units' sorting layer.
  static SkeVisual* Attach(engine::GameObject& object, const std::string& sheet, float scale);
  // The skeleton's state machine over a sheet's clips.
  static std::shared_ptr<engine::AnimatorController> Controller(const engine::SpriteAtlas& atlas,
                                                                std::string_view sheet);

  void UpdateManually() override;
  void FinishManualUpdate() override;
  bool IsFlipped() const override;
  void SetFlipped(bool value) override;
  void SetRunning(bool running) override;
  void SetRunSpeed(float speed) override;
  void SetVisualState(VisualState state) override;
  void PlayHit() override;
  void PlayDie() override;
  void PlayRevive() override;
  void HideVisual() override;
  void SetTint(const engine::Color& color, float amount) override;
  void PlaySkill(float speed) override { PlayWithSpeed(speed); }

  void SetSorting(int order, int sortingLayer);
  void SetAnimatorUnscaled();
  // One of the two attack variants, at random, only while standing idle.
  void PlayRandomAttack();
  void PlayWithSpeed(float speed);

  VisualState state() const { return state_; }
  float prepareTime() const { return prepareTime_; }
  float flashLeft() const { return flashLeft_; }

 protected:
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void WriteTint(const engine::Color& color, float amount);
  void ShowHeadgear(bool shown);

  VisualState state_ = VisualState::Normal;
  float prepareTime_ = 0.f;
  float flashLeft_ = 0.f;
  bool dead_ = false;
};
