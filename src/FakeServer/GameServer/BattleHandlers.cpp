#include "FakeServer/GameServer/HandlerSupport.h"

void RegisterBattleHandlers(HandlerRegistry& /*registry*/) {}
