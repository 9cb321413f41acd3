#include "FakeServer/GameServer/FakeGameServer.h"

// The command table: one line per handler, under its exact name.
void FakeGameServer::RegisterHandlers(HandlerRegistry& /*registry*/) {}
