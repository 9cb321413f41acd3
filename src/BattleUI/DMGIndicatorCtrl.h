#pragma once
// The battle's floating damage numbers: each shows over the world point of
// the hit on the screen canvas, rises and fades, and goes back to the
// battle pool after lifeTime seconds of game time (it stands while the
// battle is paused). At most numMax are on screen: a new one pushes the
// oldest out first. Red numbers (hits on the hero) take precedence over
// critical ones, critical over normal.
//
// A number pushed out, or returned, forgets its timer: its next use lives
// its own full lifeTime.
//
// One per battle screen, reached through instance(); main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Templates/Templates.h"
#include "Engine/GameObject.h"

namespace engine {
class Camera;
class UiText;
}  // namespace engine

class DMGIndicatorCtrl;

class DMGText : public engine::Component {
 public:
  float lifeTime = 0.8f;
  engine::WeakRef<engine::UiText> dmgTxt;
  engine::WeakRef<DMGIndicatorCtrl> controler;

  void Show(const std::string& text, glm::vec3 world);
  // Seconds of game time left on screen; 0 once removed.
  float lifeLeft() const { return lifeLeft_; }
  void Forget() { lifeLeft_ = 0; }

 protected:
  void LateUpdate() override;

 private:
  void Place();

  glm::vec3 world_{0.f};
  float lifeLeft_ = 0;
  float rise_ = 0;
};

class DMGIndicatorCtrl : public engine::Component {
 public:
  int numMax = 100;
  engine::TemplatePtr norDmg, norRedDmg, critDmg;
  engine::WeakRef<engine::Camera> viewCamera;  // the main camera when not set

  static DMGIndicatorCtrl* instance();

  void ShowDamage(glm::vec3 world, const std::string& text, bool critical, bool red);
  void RemoveNumber(engine::GameObject* number);
  // Takes every number off the screen (the battle screen goes).
  void RemoveAll();
  const std::vector<engine::WeakRef<engine::GameObject>>& activeNumbers() const { return active_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  std::vector<engine::WeakRef<engine::GameObject>> active_;  // oldest first
};
