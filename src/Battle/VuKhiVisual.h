#pragma once
// The small visuals of a weapon: its sprite, which follows the aim and is
// mirrored rather than hung upside down when it points left; a ring whose
// size shows the weapon's range; and a monster's weapon sprite that keeps
// pointing at the hero. They turn and scale only their own objects.

#include <glm/vec2.hpp>

#include "Engine/GameObject.h"
#include "Engine/Render/Sprite2D.h"

class UnitVisual;
class VukhiCls;

class VuKhiVisual : public engine::Component {
 public:
  engine::WeakRef<engine::Sprite2D> sprite;  // found among its children when not set

  void SetDirection(glm::vec2 direction);
  glm::vec2 GetDirection() const { return direction_; }
  void StoreDirection(glm::vec2 direction) { direction_ = direction; }
  void SetFlipY(bool flip);
  void SetSorting(int order, int layer);
  // Shows or hides the sprite (while a dealer of the weapon is out).
  void SetShown(bool shown);
  bool IsShown() const { return shown_; }

 protected:
  void OnEnable() override;

 private:
  glm::vec2 direction_{0.f};
  bool shown_ = true;
};

class VuKhiRangeVisual : public engine::Component {
 public:
  engine::WeakRef<VukhiCls> vukhi;
  bool followOwner = false;

 protected:
  void Update() override;
};

class VuKhiQuaiVisual : public engine::Component {
 public:
  float AngleStart = 0;  // degrees
  bool autoFindTarget = false;
  bool revertDir = false;
  engine::WeakRef<UnitVisual> skeVisual;

  void FindTarget();
  void PointAt(const engine::Transform& target);
  void ResetAngle();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::WeakRef<engine::GameObject> target_;
  bool found_ = false;
};
