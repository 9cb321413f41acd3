/*
 * Keeps an HP bar over a unit and in step with its health. SetTarget subscribes to the unit's
 * OnHPChanged, whose callback redraws the fill, while LateUpdate handles the position each frame.
 * target_ and listener_ belong together: the id can be removed only from the unit that issued it.
 */
#include "BattleUI/HPBar.h"

#include "Battle/DonViChienDau.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/UiRect.h"

HPBar* HPBar::Create(engine::UiRect& parent, const std::string& name, glm::vec2 size, std::string_view fill) {
  battleui::Bar bar = battleui::MakeBar(parent, name, {0.5f, 0.5f}, {0, 0}, size, fill);
  auto* hp = bar.root->gameObject().AddComponent<HPBar>();
  hp->slider = bar;
  return hp;
}

void HPBar::SetTarget(DonViChienDau* unit) {
  // A null request still goes on while a listener id is held, so the id of a unit that has since
  // been destroyed gets cleared.
  if (target_.get() == unit && (unit || !listener_)) return;
  StopListening();
  target_ = unit;
  if (!unit) return;
  // The callback holds the bar weakly and does nothing once the bar is gone.
  engine::WeakRef<HPBar> self(this);
  listener_ = unit->OnHPChanged.Add([self] {
    HPBar* bar = self.get();
    if (DonViChienDau* u = bar ? bar->target_.get() : nullptr) bar->Show(u->GetHPFraction());
  });
  FollowWorldPosition(unit->transform().position());
  Show(unit->GetHPFraction());
}

void HPBar::StopListening() {
  if (DonViChienDau* old = target_.get(); old && listener_) old->OnHPChanged.Remove(listener_);
  listener_ = 0;
}

void HPBar::Show(float fraction) {
  value_ = fraction;
  slider.Set(fraction);
}

void HPBar::FollowWorldPosition(glm::vec3 world) {
  const engine::Camera* camera = viewCamera ? viewCamera.get() : engine::Camera::main();
  auto* rect = gameObject().GetComponent<engine::UiRect>();
  if (!camera || !rect) return;
  const glm::vec3 v = camera->WorldToViewportPoint(world);
  const engine::UiRect* canvas = rect->parentUiRect();
  const glm::vec2 size = canvas ? canvas->size() : glm::vec2(0.f);
  rect->SetAnchoredPosition({v.x * size.x - size.x / 2 + offset.x, v.y * size.y - size.y / 2 + offset.y});
}

void HPBar::LateUpdate() {
  DonViChienDau* unit = target_.get();
  if (!unit || !unit->gameObject().activeInHierarchy()) return;
  FollowWorldPosition(unit->IsHidden ? parkPosition : unit->transform().position());
}

// The listener goes first, since StopListening needs target_ to reach the unit.
void HPBar::OnDisable() {
  StopListening();
  target_.reset();
}
