#include "FakeServer/GameServer/HandlerSupport.h"

void RegisterShopHandlers(HandlerRegistry& /*registry*/) {}
