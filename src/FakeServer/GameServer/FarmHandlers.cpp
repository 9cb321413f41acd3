#include "FakeServer/GameServer/HandlerSupport.h"

void RegisterFarmHandlers(HandlerRegistry& /*registry*/) {}
