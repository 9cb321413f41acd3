/*
 * Reads both end objects afresh on each update, so the blend follows them while they move.
 */
#include "toolkit/Tweening/TweenTransform.h"

void TweenTransform::OnUpdate(float factor, bool /*isFinished*/) {
  engine::GameObject* target = to.get();
  if (!target) return;
  engine::Transform& self = transform();
  // Nothing clears this flag, so a replay without from starts at the first placement again.
  if (!startKept_) {
    startKept_ = true;
    startPosition_ = self.position();
    startRotation_ = self.rotation();
    startScale_ = self.localScale;
  }
  glm::vec3 position = startPosition_, scale = startScale_;
  glm::quat rotation = startRotation_;
  if (engine::GameObject* origin = from.get()) {
    position = origin->transform().position();
    rotation = origin->transform().rotation();
    scale = origin->transform().localScale;
  }
  const engine::Transform& end = target->transform();
  // The factor is not clamped: above 1 the position goes past the target.
  self.SetPosition(position * (1.f - factor) + end.position() * factor);
  self.localScale = scale * (1.f - factor) + end.localScale * factor;
  self.SetRotation(glm::slerp(rotation, end.rotation(), factor));
}
