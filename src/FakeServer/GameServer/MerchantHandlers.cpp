#include "FakeServer/GameServer/HandlerSupport.h"

void RegisterMerchantHandlers(HandlerRegistry& /*registry*/) {}
