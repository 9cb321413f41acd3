/*
 * Turns and scales weapon visuals from the state of other battle objects. The weapon sprite is
 * driven from outside through SetDirection and SetShown, while the range ring and the monster's
 * weapon poll their weapon or target in Update. All references to others are weak and tested on
 * use, so a visual simply stays as it is when its source is gone.
 */
#include "Battle/VuKhiVisual.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/UnitVisual.h"
#include "Battle/VukhiCls.h"

namespace {
glm::quat FacingAlong(glm::vec2 d) { return glm::angleAxis(std::atan2(d.y, d.x), glm::vec3(0.f, 0.f, 1.f)); }
}  // namespace

void VuKhiVisual::OnEnable() {
  if (!sprite) sprite = gameObject().GetComponentInChildren<engine::Sprite2D>(true);
}

void VuKhiVisual::SetDirection(glm::vec2 direction) {
  transform().SetRotation(FacingAlong(direction));
  direction_ = direction;
  // Read after the rotation is set: for the direction (-1, 0) the object turns by 180 degrees, its
  // up axis becomes (0, -1), and the sprite is mirrored to stand upright.
  const glm::vec3 up = transform().rotation() * glm::vec3(0.f, 1.f, 0.f);
  SetFlipY(up.y < 0);
}

void VuKhiVisual::SetFlipY(bool flip) {
  float& y = transform().localScale.y;
  // The absolute value makes the call set the sign, not toggle it, so it can be repeated each
  // frame.
  y = flip ? -std::fabs(y) : std::fabs(y);
}

void VuKhiVisual::SetSorting(int order, int layer) {
  if (engine::Sprite2D* s = sprite.get()) {
    s->sortingOrder = order;
    s->sortingLayer = layer;
  }
}

void VuKhiVisual::SetShown(bool shown) {
  shown_ = shown;
  if (engine::Sprite2D* s = sprite.get()) s->SetEnabled(shown);
}

void VuKhiRangeVisual::Update() {
  const VukhiCls* weapon = vukhi.get();
  if (!weapon) return;
  if (followOwner)
    if (DonViChienDau* owner = weapon->GetOwner()) transform().SetPosition(owner->transform().position());
  transform().localScale = glm::vec3(weapon->GetRange());
}

void VuKhiQuaiVisual::Start() {
  found_ = false;
  FindTarget();
}

void VuKhiQuaiVisual::Update() {
  if (!found_) FindTarget();
  if (engine::GameObject* target = target_.get()) PointAt(target->transform());
}

void VuKhiQuaiVisual::FindTarget() {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (!hero) return;
  if (autoFindTarget) target_ = &hero->gameObject();
  // The search ends once a hero exists, even when autoFindTarget is off and no target was stored.
  found_ = true;
}

void VuKhiQuaiVisual::PointAt(const engine::Transform& target) {
  const glm::vec3 t = target.position();
  const glm::vec3 p = transform().position();
  glm::vec2 d(t.x - p.x, t.y - p.y);
  if (revertDir) d = -d;
  // Both reversals can apply, and then they cancel out.
  if (const UnitVisual* visual = skeVisual.get(); visual && visual->IsFlipped()) d = -d;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // A target at the weapon's own position gives a zero direction, which FacingAlong turns into
  // angle 0, and avoids dividing by zero.
  d = length <= 0.00001f ? glm::vec2(0.f) : d / length;
  transform().SetRotation(FacingAlong(d));
}

void VuKhiQuaiVisual::ResetAngle() {
  transform().localRotation = glm::angleAxis(AngleStart * 0.017453292f, glm::vec3(0.f, 0.f, 1.f));
}
