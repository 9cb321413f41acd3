#include "FakeServer/GameServer/HandlerSupport.h"

void RegisterIdleHeroHandlers(HandlerRegistry& /*registry*/) {}
