#include "FakeServer/GameServer/HandlerSupport.h"

void RegisterKitchenHandlers(HandlerRegistry& /*registry*/) {}
