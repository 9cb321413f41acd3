/*
 * Attach records the offset, and LateUpdate rebuilds the position from it each frame. Start
 * attaches by itself unless a caller did so earlier.
 */
#include "Battle/TargetFollower.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Time.h"

void TargetFollower::Attach() {
  engine::GameObject* t = target.get();
  if (!t) return;
  offset = transform().position() - t->transform().position();
  isAttached_ = true;
  SetEnabled(true);
}

void TargetFollower::Start() {
  if (!isAttached_) Attach();
}

void TargetFollower::LateUpdate() {
  engine::GameObject* t = target.get();
  if (!isAttached_ || !t) return;
  const glm::vec3 to = t->transform().position();
  const glm::vec3 own = transform().position();
  transform().SetPosition(glm::vec3(followHorizontal ? to.x + offset.x : own.x,
                                    followVertical ? to.y + offset.y : own.y, to.z + offset.z));
  if (followRotation) {
    // A frame of 0.02 s at speed 4 closes 8 percent of the gap. The clamp keeps a long frame from
    // turning past the target.
    const float k = std::clamp(static_cast<float>(engine::Time::deltaTime()) * followRotationSpd, 0.f, 1.f);
    transform().SetRotation(glm::normalize(glm::lerp(transform().rotation(), t->transform().rotation(), k)));
  }
}
