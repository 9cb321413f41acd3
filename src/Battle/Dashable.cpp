/*
 * Interpolates from the position at the call to the target, with Finish as the one place that
 * lands the unit and restores its mover.
 */
#include "Battle/Dashable.h"

#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMove.h"

void Dashable::Dash(glm::vec3 point, float /*speed*/, float duration) {
  if (!mover) mover = gameObject().GetComponent<SimpleMove>();
  if (SimpleMove* m = mover.get()) m->SetEnabled(false);
  // Starting from the current position lets a new dash replace a running one without a jump.
  from_ = transform().position();
  to_ = point;
  duration_ = duration > 0 ? duration : 0;
  left_ = duration_;
  pending_ = duration_ <= 0;
}

void Dashable::Update() {
  if (!IsDashing()) return;
  left_ -= QuanlyManchoi::FrameTime();
  if (pending_ || left_ <= 0) {
    Finish();
    return;
  }
  // With 0.5 s left of 2 s, t is 0.75.
  const float t = static_cast<float>(1.0 - left_ / duration_);
  transform().SetPosition(from_ + (to_ - from_) * t);
}

void Dashable::Finish() {
  left_ = 0;
  pending_ = false;
  transform().SetPosition(to_);
  if (SimpleMove* m = mover.get()) m->SetEnabled(true);
}
