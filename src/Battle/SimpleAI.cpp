/*
 * Joins the parallel phase only after the base has looked up mover and target, and leaves it when
 * disabled.
 */
#include "Battle/SimpleAI.h"

void SimpleAI::OnEnable() {
  SimpleBrain::OnEnable();
  JoinPhase(*this);
}

void SimpleAI::Start() { StartPhase(*this); }

void SimpleAI::OnDisable() { LeavePhase(*this); }

bool SimpleAI::Decide() {
  if (!targetFound) FindTarget();
  if (!mover() || !target || !UnitAlive()) return false;
  ChaseStep();
  return visual.get() != nullptr;
}

void SimpleAI::Apply() { FacingStep(); }
