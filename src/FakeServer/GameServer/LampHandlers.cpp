#include "FakeServer/GameServer/HandlerSupport.h"

void RegisterLampHandlers(HandlerRegistry& /*registry*/) {}
