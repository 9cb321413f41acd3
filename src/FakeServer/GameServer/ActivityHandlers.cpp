#include "FakeServer/GameServer/HandlerSupport.h"

void RegisterActivityHandlers(HandlerRegistry& /*registry*/) {}
