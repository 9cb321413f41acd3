#include "Battle/SimpleAI.h"

void SimpleAI::OnEnable() {
  SimpleBrain::OnEnable();
  JoinPhase(*this);
}

void SimpleAI::Start() { StartPhase(*this); }

void SimpleAI::OnDisable() { LeavePhase(*this); }

void SimpleAI::Decide() {
  chased_ = false;
  if (!targetFound) FindTarget();
  if (!mover() || !target || !UnitAlive()) return;
  ChaseStep();
  chased_ = true;
}

void SimpleAI::Apply() {
  if (chased_) FacingStep();
}
