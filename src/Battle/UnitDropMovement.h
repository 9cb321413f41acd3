#pragma once
// Carries a drop's visual to a point, or after a moving target, in a straight
// line at constant speed. It runs on real time, so drops keep flying while
// the battle is paused or slowed.

#include <glm/vec3.hpp>

#include "Engine/GameObject.h"

class UnitDropMovement : public engine::Component {
 public:
  static constexpr float kMinFlightSeconds = 0.1f;

  glm::vec3 targetPosition{0.f};  // the point last asked for
  float RandomRadius = 0;         // above 0: the flight ends within this radius of the point
  float initTime = kMinFlightSeconds;

  // A flight from where the visual is to the point (plus a random offset
  // within RandomRadius) in max(duration, 0.1) s; enables the component
  // and drops any follow target.
  void FlyToTarget(float duration, glm::vec3 point);
  // A flight that ends on the target wherever it moves; nothing without one.
  void OnCollectorReached(float duration, engine::Transform* target);

  bool IsMoving() const { return isMoving_; }
  glm::vec3 CurrentTarget() const { return currentTarget_; }
  void SetCurrentTarget(glm::vec3 p) { currentTarget_ = p; }
  engine::Transform* FollowTarget() const;
  void SetFollowTarget(engine::Transform* target);
  glm::vec3 StartPosition() const { return startPosition_; }
  void SetStartPosition(glm::vec3 p) { startPosition_ = p; }

  // One step of dt seconds of the flight.
  void Step(float dt);

 protected:
  void Update() override;

 private:
  glm::vec3 currentTarget_{0.f};
  engine::WeakRef<engine::GameObject> follow_;
  glm::vec3 startPosition_{0.f};
  bool isMoving_ = false;
  float elapsed_ = 0;
};
