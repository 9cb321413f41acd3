#pragma once
// The records of each command as the command table gives them, one type per
// command under the command's name: command::RequestStartBattle::Request is
// StartBattleRequest and ::Response StartBattleResponse. Handlers read and
// answer through these, so a handler's records are never spelled apart
// from the table.

#include <string_view>

#include "ShareClientServer/Operations/CommandTable.h"
#include "ShareClientServer/Operations/Operations.h"

namespace command {

#define FAKE_GAME_SERVER_COMMAND_TYPES(name, RequestRecord, ResponseRecord, Failure) \
  struct name {                                                                      \
    using Request = RequestRecord;                                                   \
    using Response = ResponseRecord;                                                 \
    static constexpr std::string_view kName = #name;                                 \
    static constexpr HandlerFailureForm kFailure = HandlerFailureForm::Failure;      \
  };
PROTOCOL_COMMANDS(FAKE_GAME_SERVER_COMMAND_TYPES)
#undef FAKE_GAME_SERVER_COMMAND_TYPES

}  // namespace command
