#pragma once
// Behaviour tasks that dash or jump the unit's mover, make the unit resist
// knockbacks, and set the boss's visual state (the warning look before a
// skill). Only BotDash2 runs over several ticks, following its dash; the
// others start the motion and succeed, the mover does the rest.

#include "Battle/BehaviorTasks/BattleTask.h"

class DonViChienDau;
class SimpleMove;
class UnitVisual;

// Dashes dashLength toward PlayerPos at dashSpeed.
class BotDash : public UnitComponentTask<SimpleMove> {
 public:
  engine::SharedFloat dashLength;
  engine::SharedFloat dashSpeed;
  engine::SharedVector3 PlayerPos;
  engine::TaskStatus OnUpdate() override;

 protected:
  void StartDash(SimpleMove& mover);
};

// BotDash, then Running until the dash ends (Success); with endIfHitBorder
// the dash is cut and succeeds at the map's border, with failIfHitPlayer it
// is cut and fails on touching the hero (the border comes first).
class BotDash2 : public BotDash {
 public:
  bool endIfHitBorder = false;
  bool failIfHitPlayer = false;
  float bodyRadius = 2;
  bool isDashed = false;

  // The mover is resolved once, at load.
  void OnLoad() override;
  void OnStart() override;
  engine::TaskStatus OnUpdate() override;
  void OnReset() override;
};

// Dashes onto PlayerPos in dashTime seconds; a dashTime of 0 or less fails.
class BotDashToTarget : public UnitComponentTask<SimpleMove> {
 public:
  engine::SharedFloat dashTime;
  engine::SharedVector3 PlayerPos;
  engine::TaskStatus OnUpdate() override;
};

// Jumps onto the hero: up, onto where the hero stands, a wait, down. The
// mover is left stopped until a later BotTiepTucMove.
class BotJump : public UnitComponentTask<SimpleMove> {
 public:
  engine::SharedFloat upTime{0.5f};
  engine::SharedFloat idleTime{0.5f};
  engine::SharedFloat downTime{0.5f};
  engine::TaskStatus OnUpdate() override;
  void OnReset() override {}
};

class BotKhangKnockback : public UnitComponentTask<DonViChienDau> {
 public:
  engine::SharedBool IsKhang;
  engine::TaskStatus OnUpdate() override;
};

// The visual of the object's boss driver takes VisualState (0 Normal, 1 PrepareSkill).
class BotSetVisualState : public UnitComponentTask<UnitVisual> {
 public:
  engine::SharedInt VisualState{0};
  engine::TaskStatus OnUpdate() override;

 protected:
  UnitVisual* Fetch(engine::GameObject& object) override;
};
