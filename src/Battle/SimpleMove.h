#pragma once
// A monster's mover: where it goes, how fast, how sharply it may turn, how
// wide its body is. Brains and behaviour tasks set its destination, stop
// and resume it, dash and jump it; the monster unit and its effects write
// its speed, speed modifier and time factor. It never moves itself: the
// movement system (SimpleMoveSystem) moves every registered mover once a
// frame.
//
// Enabling the component registers it with the system, disabling takes it
// out; a mover enabled during frame k first moves in frame k + 1.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Battle/BattleSeams.h"
#include "Engine/GameObject.h"
#include "Engine/Routine.h"

class SimpleMoveSystem;

class SimpleMove : public UnitMover {
 public:
  // ---- Template data -------------------------------------------------------------
  // It has arrived when a step ends this close to its destination; also the
  // least change of destination that sets it walking again.
  float StopingDistance = 0;
  float BodyRadius = 1;  // for separation and for keeping inside the map
  float Speed = 3.5f;    // world units per second
  float TurnRate = 120;  // degrees per second
  float TimeScale = 1;   // the monster's own time factor: steps, turns and pushes
  float SpdMod = 0;      // effective speed = Speed x (1 + SpdMod)
  bool IgnoreAvoidance = false;  // not pushed by others (it still pushes them)

  // ---- Where it goes ---------------------------------------------------------------
  // A destination farther than StopingDistance from the previous one sets
  // it walking; a nearer one only replaces the point.
  void SetDestination(glm::vec3 point);
  glm::vec3 GetDestination() const { return destination_; }
  // It has a path and is not stopped.
  bool IsMoving() const { return hasPath_ && !stopped_; }
  // Speed x (1 + SpdMod), exactly Speed while SpdMod is about 0.
  float GetSpeed() const { return SpdMod == 0 ? Speed : ModifiedSpeed(); }
  void Stop() { stopped_ = true; }
  void Resume() { stopped_ = false; }
  // Its destination becomes where it stands, without a path.
  void StopHere();
  // Runs at `speed` towards a point `distance` away, without turning limits
  // or separation, until the distance is covered or the point reached.
  void Dash(glm::vec3 point, float distance, float speed);
  void EndDash();
  // Jumps onto the target: the visual rises for upTime, the mover is put on
  // the target, waits idleTime, and the visual comes down in downTime. It
  // is left stopped; the caller resumes it.
  void JumpOnto(float upTime, float idleTime, float downTime, engine::GameObject* target);

  bool IsStopped() const { return stopped_; }
  void SetStopped(bool value) { stopped_ = value; }
  bool HasPath() const { return hasPath_; }
  void SetHasPath(bool value) { hasPath_ = value; }
  glm::vec3 GetLastDir() const { return lastDir_; }
  void SetLastDir(glm::vec3 dir) { lastDir_ = dir; }
  bool IsDashing() const { return dashing_; }
  void SetDashing(bool value) { dashing_ = value; }
  float GetDashSpeed() const { return dashSpeed_; }
  float GetDashDistanceLeft() const { return dashDistanceLeft_; }
  void SetDashDistanceLeft(float value) { dashDistanceLeft_ = value; }
  // Fetched once and kept: the movement system reads it for every mover each step.
  engine::Transform& GetTransform() {
    if (!cachedTransform_) cachedTransform_ = &transform();
    return *cachedTransform_;
  }

  // ---- What the combat unit asks (UnitMover) ------------------------------------------
  float GetBodyRadius() const override { return BodyRadius; }
  void SetMoveSpeed(float speed, float speedMod) override {
    Speed = speed;
    SpdMod = speedMod;
  }
  void SetTimeScale(float scale) override { TimeScale = scale; }
  // Stopped for good where it stands.
  void ClearPath() override;
  glm::vec2 ClipToMap(glm::vec2 start, glm::vec2 displacement, float margin) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class SimpleMoveSystem;
  float ModifiedSpeed() const;
  engine::Routine JumpRoutine(float upTime, float idleTime, float downTime, engine::WeakRef<engine::GameObject> target);

  engine::Transform* cachedTransform_ = nullptr;
  glm::vec3 destination_{0.f};
  bool hasPath_ = false;
  bool stopped_ = false;
  glm::vec3 lastDir_{0.f};
  bool dashing_ = false;
  float dashSpeed_ = 0;
  float dashDistanceLeft_ = 0;

  // Registration with the system (a set: see SimpleMoveSystem::Register).
  bool inMovers_ = false;
  bool pendingAdd_ = false;
  bool pendingRemove_ = false;
  int64_t addFrame_ = 0;
  int index_ = -1;  // in the system's list while listed
  bool sharesObject_ = false;  // another mover was on its object when it registered
};
