/*
 * Keeps the movement state that SimpleMoveSystem reads and writes back in its step. Having a path
 * and being stopped are separate flags, so Stop keeps the path and Resume continues it. The jump
 * is the exception: its coroutine places the object itself while the mover is stopped.
 */
#include "Battle/SimpleMove.h"

#include <algorithm>
#include <limits>

#include "Battle/BattleScheduler.h"
#include "Battle/DonViChienDau.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SimpleMoveSystem.h"
#include "Engine/Math.h"

// The change is measured from the previous destination, not from where the mover stands. With
// StopingDistance 0.5, a shift of 0.3 compares 0.09 with 0.25 and starts no path; one already
// under way goes on to the new point.
void SimpleMove::SetDestination(glm::vec3 point) {
  const glm::vec3 d = point - destination_;
  const float moved = d.x * d.x + d.y * d.y + d.z * d.z;
  destination_ = point;
  if (moved > std::max(StopingDistance * StopingDistance, std::numeric_limits<float>::denorm_min())) hasPath_ = true;
}

float SimpleMove::ModifiedSpeed() const {
  if (engine::math::Approximately(SpdMod, 0.f)) return Speed;
  return Speed + Speed * SpdMod;
}

void SimpleMove::StopHere() {
  SetDestination(transform().position());
  // Must follow SetDestination, which may have just set the flag.
  hasPath_ = false;
}

void SimpleMove::Dash(glm::vec3 point, float distance, float speed) {
  dashing_ = true;
  SetDestination(point);
  dashSpeed_ = speed;
  dashDistanceLeft_ = distance;
  // The system gives a stopped mover speed 0, so a dash has to lift the stop.
  stopped_ = false;
  // The dash ends once its distance is covered or its path is gone: the
  // movement system checks after each of its steps (and before the next,
  // for changes made in between).
}

void SimpleMove::EndDash() {
  dashing_ = false;
  dashDistanceLeft_ = 0;
}

// Sets the stop as well as dropping the path, so a later SetDestination alone does not move it;
// that takes Resume or a dash.
void SimpleMove::ClearPath() {
  StopHere();
  Stop();
}

glm::vec2 SimpleMove::ClipToMap(glm::vec2 start, glm::vec2 displacement, float margin) const {
  if (const SimpleMoveSystem* system = SimpleMoveSystem::instance()) return system->ClipToMap(start, displacement, margin);
  return start + displacement;
}

void SimpleMove::JumpOnto(float upTime, float idleTime, float downTime, engine::GameObject* target) {
  stopped_ = true;
  StartCoroutine(JumpRoutine(upTime, idleTime, downTime, engine::WeakRef<engine::GameObject>(target)));
}

engine::Routine SimpleMove::JumpRoutine(float upTime, float idleTime, float downTime,
                                        engine::WeakRef<engine::GameObject> target) {
  const DonViChienDau* unit = gameObject().GetComponent<DonViChienDau>();
  engine::WeakRef<engine::GameObject> visual = unit ? unit->unitVisual : engine::WeakRef<engine::GameObject>();
  const glm::vec3 rest = visual ? visual->transform().localPosition : glm::vec3(0.f);
  // The rise totals about 60 units whatever upTime is: 0.5 s gives 120 per second. Whole frames
  // overshoot, so three frames of 0.2 s rise 72.
  const float rise = 60.f / upTime;
  const float fall = 60.f / downTime;
  for (float timer = upTime; timer > 0;) {
    const float dt = static_cast<float>(QuanlyManchoi::FrameTime());
    timer -= dt;
    if (engine::GameObject* v = visual.get()) v->transform().localPosition.y += rise * dt;
    co_await engine::NextFrame{};
  }
  if (engine::GameObject* on = target.get()) {
    const glm::vec3 p = on->transform().position();
    transform().SetPosition(glm::vec3(p.x, p.y, p.z));
  }
  co_await BattleScheduler::Wait(BattleClock::Game, idleTime);
  for (float timer = downTime; timer > 0;) {
    const float dt = static_cast<float>(QuanlyManchoi::FrameTime());
    timer -= dt;
    if (engine::GameObject* v = visual.get()) v->transform().localPosition.y -= fall * dt;
    co_await engine::NextFrame{};
  }
  // Restores the exact start, since the frame steps up and down need not cancel out.
  if (engine::GameObject* v = visual.get()) v->transform().localPosition = rest;
}

void SimpleMove::OnEnable() {
  // Caches the transform before the system lists the mover and reads it on worker threads.
  GetTransform();
  if (SimpleMoveSystem* system = SimpleMoveSystem::instance()) system->Register(*this);
}

void SimpleMove::OnDisable() {
  if (SimpleMoveSystem* system = SimpleMoveSystem::instance()) system->Unregister(*this);
}

// The system keeps raw pointers, and Unregister may only mark a mover for later removal, so
// destruction must clear them at once.
void SimpleMove::OnDestroy() {
  if (SimpleMoveSystem* system = SimpleMoveSystem::instance()) system->Forget(*this);
}
