#include "FakeServer/GameServer/HandlerSupport.h"

// Every command of the command table, under its name, with its failure form.
// The game's handlers refuse only through Refuse, and so through MakeError.
void FakeGameServer::RegisterHandlers(HandlerRegistry& registry) {
#define FAKE_GAME_SERVER_REGISTER(name, Request, Response, Failure) \
  registry.Add(#name, &FakeGameServer::name, HandlerFailureForm::Failure, true);
  PROTOCOL_COMMANDS(FAKE_GAME_SERVER_REGISTER)
#undef FAKE_GAME_SERVER_REGISTER
}
