#pragma once
// Behaviour tasks that move a unit or test where things are. A movement
// task only sets the mover's destination (or stops, resumes or clears it)
// and answers at once; the movement system moves the unit after the
// frame's updates, so no task here waits for an arrival.

#include "Battle/BehaviorTasks/BattleTask.h"

class BossAI;
class SimpleMove;
class VukhiCls;

// Heads for the point `stopDistance` from the hero on the unit's own side;
// Failure when the unit already stands there.
class ChayToiNguoiChoi : public UnitComponentTask<SimpleMove> {
 public:
  engine::SharedFloat stopDistance;
  engine::TaskStatus OnUpdate() override;

 protected:
  virtual float Distance() const { return stopDistance.Get(); }
};

// The same, keeping `keepDistance` from the hero.
class ChayToiNguoiChoiKeepDistance : public ChayToiNguoiChoi {
 public:
  engine::SharedFloat keepDistance;

 protected:
  float Distance() const override { return keepDistance.Get(); }
};

// While the mover has a path: Success, nothing changes. Else a random point
// of the smaller combat region, or (randomQuanhSelf) one minDistance to
// maxDistance from the unit; at night with chasePlayerAtNight the hero
// instead, as ChayToiNguoiChoi.
class ChayRandomPos : public UnitComponentTask<SimpleMove> {
 public:
  engine::SharedFloat stopDistance;
  engine::SharedBool randomQuanhSelf{true};
  engine::SharedFloat minDistance{7.f};
  engine::SharedFloat maxDistance{10.f};
  engine::SharedBool chasePlayerAtNight{false};
  engine::TaskStatus OnUpdate() override;
};

// Wanders among random points of the ball of `radius` around `center`,
// taking a new one every `breakTime` seconds of tree time (every tick with
// 0) while it is ticked.
class ChayQuanhVongTron : public UnitComponentTask<SimpleMove> {
 public:
  // A point that keeps coinciding with the unit (radius 0 around it) is
  // drawn at most this often, then the last draw is kept.
  static constexpr int kMaxDraws = 8;

  engine::SharedVector3 center;
  engine::SharedFloat radius;
  engine::SharedFloat breakTime{0.f};

  glm::vec3 curPos{0.f};
  float intervalTime = 0;

  void OnLoad() override;
  engine::TaskStatus OnUpdate() override;
  void OnReset() override;

 private:
  glm::vec3 RandomPos();
};

class BotTiepTucMove : public UnitComponentTask<SimpleMove> {
 public:
  engine::TaskStatus OnUpdate() override;
};

class BotDungLai : public UnitComponentTask<SimpleMove> {
 public:
  engine::TaskStatus OnUpdate() override;
};

class BotResetPath : public UnitComponentTask<SimpleMove> {
 public:
  engine::TaskStatus OnUpdate() override;
};

// The boss turns to face the hero.
class QuayMatVeMain : public UnitComponentTask<BossAI> {
 public:
  engine::TaskStatus OnUpdate() override;
};

// Writes the hero's position into MainPos, moved OffsetDis toward the unit.
class GetPlayerPos : public engine::ActionTask {
 public:
  engine::SharedVector3 MainPos;
  engine::SharedFloat OffsetDis{0.f};
  engine::TaskStatus OnUpdate() override;
};

// Whether the hero stands strictly within `range` of the object (in the plane).
class IsNguoiChoiTrongVung : public UnitComponentTask<engine::GameObject, engine::ConditionalTask> {
 public:
  engine::SharedFloat range;

 protected:
  engine::GameObject* Fetch(engine::GameObject& object) override { return &object; }
  bool Check() override;
};

// Whether the weapon's cooldown has run out.
class IsVuKhiSanSang : public UnitComponentTask<VukhiCls, engine::ConditionalTask> {
 protected:
  bool Check() override;
};
