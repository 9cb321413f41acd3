/*
 * Moves the visual by interpolating from a stored start to an end that is looked up anew in each
 * Step. A flight after a moving target therefore still ends on time, wherever the target has gone.
 */
#include "Battle/UnitDropMovement.h"

#include <algorithm>

#include "Battle/BattleRandom.h"
#include "Battle/QuanlyManchoi.h"
#include "Engine/Time.h"

void UnitDropMovement::FlyToTarget(float duration, glm::vec3 point) {
  if (!enabled()) {
    SetEnabled(true);
    follow_.reset();
  }
  targetPosition = point;
  elapsed_ = 0;
  currentTarget_ = point;
  if (RandomRadius > 0) {
    glm::vec2 offset(0.f);
    if (QuanlyManchoi* manager = QuanlyManchoi::instance())
      offset = manager->Random().Stream(BattleRandom::kDrops).InsideUnitCircle();
    currentTarget_.x += offset.x * RandomRadius;
    currentTarget_.y += offset.y * RandomRadius;
  }
  // The minimum turns a duration of 0 into 0.1 s, so a flight asked for here is never instant.
  initTime = std::max(duration, kMinFlightSeconds);
  isMoving_ = true;
  startPosition_ = transform().position();
}

void UnitDropMovement::OnCollectorReached(float duration, engine::Transform* target) {
  if (!target) return;
  FlyToTarget(duration, target->position());
  // Set after FlyToTarget, which clears the follow target when it wakes a disabled component.
  follow_ = &target->gameObject();
}

engine::Transform* UnitDropMovement::FollowTarget() const {
  engine::GameObject* o = follow_.get();
  return o ? &o->transform() : nullptr;
}

void UnitDropMovement::SetFollowTarget(engine::Transform* target) {
  follow_ = target ? &target->gameObject() : nullptr;
}

void UnitDropMovement::Step(float dt) {
  engine::Transform* follow = FollowTarget();
  // If the followed object is gone, the flight ends at the point stored when it began.
  const glm::vec3 end = follow ? follow->position() : currentTarget_;
  elapsed_ += dt;
  bool over = true;
  if (initTime > 0) {
    // After 0.2 s of a 0.5 s flight t is 0.4, and the visual stands 40 percent of the way along.
    const float t = elapsed_ / initTime;
    transform().SetPosition(startPosition_ + std::clamp(t, 0.f, 1.f) * (end - startPosition_));
    over = t >= 1.f;
  }
  if (over) {
    transform().SetPosition(end);
    isMoving_ = false;
  }
}

void UnitDropMovement::Update() {
  if (isMoving_) Step(static_cast<float>(engine::Time::unscaledDeltaTime()));
}
