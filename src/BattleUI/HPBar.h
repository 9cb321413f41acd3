#pragma once
// The HP bar that hangs over a unit on the screen canvas: it follows the
// unit's projected position (offset in canvas units), shows its HP fraction
// on every HP change, and sits at the projection of parkPosition while the
// unit is out of play. Disabling it forgets the unit.
//
// The bar's rectangle is anchored at the centre of a rectangle as large as
// the canvas (the battle screen's root).
//
// Main thread only.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "BattleUI/BattleWidgets.h"
#include "Engine/GameObject.h"

class DonViChienDau;
namespace engine {
class Camera;
}

class HPBar : public engine::Component {
 public:
  glm::vec2 offset{0.f, 0.f};
  glm::vec3 parkPosition{2000.f, 0.f, 0.f};
  engine::WeakRef<engine::Camera> viewCamera;  // the main camera when not set
  battleui::Bar slider;

  // Builds a bar (back and fill) under the parent, hidden until bound.
  static HPBar* Create(engine::UiRect& parent, const std::string& name, glm::vec2 size, std::string_view fill);

  void SetTarget(DonViChienDau* unit);
  DonViChienDau* target() const { return target_.get(); }
  void FollowWorldPosition(glm::vec3 world);
  float value() const { return value_; }
  int listenerCount() const { return listener_ ? 1 : 0; }

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Show(float fraction);
  void StopListening();

  engine::WeakRef<DonViChienDau> target_;
  int listener_ = 0;
  float value_ = 0.f;
};
