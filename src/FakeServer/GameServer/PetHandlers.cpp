#include "FakeServer/GameServer/HandlerSupport.h"

void RegisterPetHandlers(HandlerRegistry& /*registry*/) {}
