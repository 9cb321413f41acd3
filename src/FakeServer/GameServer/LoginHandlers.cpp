#include "FakeServer/GameServer/HandlerSupport.h"

void RegisterLoginHandlers(HandlerRegistry& /*registry*/) {}
