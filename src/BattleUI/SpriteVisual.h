#pragma once
// A unit's look on a sprite sheet of the generated art (idle, run, attack,
// die): facing left or right, running at a pace of its speed, a white hit
// flash of 0.15 s (real time), a red glow that rises over 0.5 s while a skill winds up
// (no flash then), the death played on real time (so it plays through the
// slow motion of a battle's end), the revive, hiding, and a resting tint
// that every flash and glow returns to. While a skill winds up, a warning
// line under the unit fades in again each time (the charging attack's sign).
//
//   SpriteVisual* look = SpriteVisual::Attach(visualObject, engine::art::Unit("ZomThuong"), 1.4f);
//
// With followMotion the visual faces and runs by how its object moves
// (units whose movement does not drive the visual).
//
// Main thread only.

#include <string>

#include <glm/vec3.hpp>

#include "Battle/UnitVisual.h"
#include "Engine/Render/Color.h"

namespace engine {
class Animator;
class Sprite2D;
}  // namespace engine

class SpriteVisual : public UnitVisual {
 public:
  static constexpr float kHitFlashSeconds = 0.15f;
  static constexpr float kPrepareSeconds = 0.5f;
  static constexpr float kPrepareGlow = 0.7f;

  engine::WeakRef<engine::Sprite2D> spriteRenderer;
  engine::WeakRef<engine::Animator> animator;
  engine::Color tintColor = engine::Color::White();
  float tintAmount = 0.f;
  bool followMotion = false;
  engine::WeakRef<engine::Sprite2D> warningLine;  // made at the first wind-up

  // A sprite of the sheet's first frame with the sheet's animator on the
  // object, on the units' sorting layer, at the scale.
  static SpriteVisual* Attach(engine::GameObject& object, const std::string& sheet, float scale);
  static int UnitsLayer();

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

  VisualState state() const { return state_; }
  float flashLeft() const { return flashLeft_; }
  bool warningShown() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void WriteTint(const engine::Color& color, float amount);

  VisualState state_ = VisualState::Normal;
  float prepareTime_ = 0.f;
  float flashLeft_ = 0.f;
  bool dead_ = false;
  glm::vec3 lastPosition_{0.f};
  bool hasLast_ = false;
};
