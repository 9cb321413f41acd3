/*
 * Keeps one process-wide flag, which Scoped saves and puts back, so nested scopes must end in
 * reverse order.
 */
#include "FakeServer/GameServer/DeveloperTools.h"

namespace {
bool enabled = false;
}

bool DeveloperTools::Enabled() { return enabled; }

void DeveloperTools::SetEnabled(bool value) { enabled = value; }

DeveloperTools::Scoped::Scoped(bool value) : previous_(enabled) { enabled = value; }

DeveloperTools::Scoped::~Scoped() { enabled = previous_; }
