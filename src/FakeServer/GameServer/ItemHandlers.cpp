#include "FakeServer/GameServer/HandlerSupport.h"

void RegisterItemHandlers(HandlerRegistry& /*registry*/) {}
