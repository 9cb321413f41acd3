#include "Battle/SimpleAI.h"

void SimpleAI::Update() {
  if (!targetFound) FindTarget();
  if (!mover() || !target || !UnitAlive()) return;
  ChaseStep();
  FacingStep();
}
