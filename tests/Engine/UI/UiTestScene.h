#pragma once
// The UI scene helpers moved to the shared test support.
#include "support/UiTestScene.h"
