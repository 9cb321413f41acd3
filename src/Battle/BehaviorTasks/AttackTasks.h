#pragma once
// Behaviour tasks that make a unit use its weapons against the hero. They
// aim at the hero's aim point (its position raised by 0.7), and aiming
// goes through the weapon's own aim, so its idle facing leaves the weapon
// where the task turned it. A missing weapon, or one whose cooldown still
// runs, fails without a warning: the tree may wait or take another branch.
// `vukhiObj` (registered for targetObject) names the object carrying the
// weapon; empty is the tree's own object.

#include <vector>

#include "Battle/BehaviorTasks/BattleTask.h"

class MapGrid;
class VukhiCls;

// Aims (unless told not to) and fires at the aim point, scattered by
// randomRadius.
class BotDanh : public UnitComponentTask<VukhiCls> {
 public:
  engine::SharedBool aimTargetBeforeFire{true};
  engine::SharedFloat randomRadius{0.f};
  engine::TaskStatus OnUpdate() override;
};

// One dealer from ProjPos along ProjDir (as BotDauBepPrepareDanh left them).
class BotDanhAtPosAndDir : public UnitComponentTask<VukhiCls> {
 public:
  engine::SharedBool aimTargetBeforeFire{true};  // kept in the data, not used
  engine::SharedFloat randomRadius{0.f};         // kept in the data, not used
  engine::SharedVector3 ProjPos;
  engine::SharedVector3 ProjDir;
  engine::TaskStatus OnUpdate() override;
};

// Every listed weapon fires at once, each at its own point: the aim point
// (or the unit itself with aroundBossThayViMain), scattered by randomRadius
// and kept preventFireSamePosInDistance away from the earlier points, or
// snapped to the map's grid. Readiness is not checked.
class BotDanhNhieuVK : public engine::ActionTask {
 public:
  // Redraws of one point that keeps landing near an earlier one; the last
  // draw is taken after that.
  static constexpr int kMaxDraws = 32;

  engine::SharedObjectList vukhiObjs;
  engine::SharedBool aimTargetBeforeFire{true};
  engine::SharedFloat randomRadius{0.f};
  engine::SharedFloat preventFireSamePosInDistance{0.f};
  bool snapTargetToGrid = false;
  engine::SharedBool aroundBossThayViMain{false};
  engine::WeakRef<MapGrid> mapGrid;  // found at load when snapping

  void OnLoad() override;
  void OnStart() override;
  engine::TaskStatus OnUpdate() override;

 private:
  void FindGrid();
  glm::vec3 SnapPos(glm::vec3 p);
  std::vector<glm::vec3> points_;  // one scratch array, reused
};

// Nine shots over a fixed 3 x 3 grid of the arena, each jittered.
class BotSnowBall : public UnitComponentTask<VukhiCls> {
 public:
  engine::SharedBool aimTargetBeforeFire{true};
  engine::SharedFloat randomRadius{0.f};
  engine::TaskStatus OnUpdate() override;
};

// Lays a warning object near the hero (a pooled copy of the template
// PrepareObjectName, for 1 s of real time, turned a random whole number of
// degrees) and writes where its first child stands and which way it points
// into ProjPos and ProjDir for the following BotDanhAtPosAndDir. A missing
// template, or one without a child, fails.
class BotDauBepPrepareDanh : public UnitComponentTask<VukhiCls> {
 public:
  static constexpr float kWarningSeconds = 1;

  engine::SharedVector3 ProjPos;
  engine::SharedVector3 ProjDir;
  engine::SharedString PrepareObjectName;
  engine::SharedFloat RadiusAroundPlayer;
  engine::TaskStatus OnUpdate() override;
};

// Turns the weapon toward the aim point at aimSpeed degrees a second of
// tree time, for `duration` seconds (once with 0), then succeeds.
class BotNgamMucTieu : public UnitComponentTask<engine::GameObject> {
 public:
  engine::SharedFloat duration{0.f};
  engine::SharedFloat aimSpeed{120.f};
  float timeCount = 0;

  void OnStart() override;
  engine::TaskStatus OnUpdate() override;

 protected:
  engine::GameObject* Fetch(engine::GameObject& object) override { return &object; }
};
