#pragma once
// The request layer's table of operations: one row per operation, keyed on
// the local server's command table (the command it sends; its request and
// response records are that command's). A row says how the operation is
// sent (the loading cover, ignoreError), what its completion callback is
// given (its kind), its own step between the merge and the report (the
// screen step, reading the answer), which result codes count as success,
// the combat-power popup, and which parts of the player's data it then asks
// the local server's database to save (FakeServerDataBase::RequestSave), in
// order. One operation sends one command; a command may be sent by several
// operations that save differently (RequestEquipPet: AutoEquipPet and
// EquipPet). The rows stand by group in the ClientRequests/*Requests.cpp
// files, beside the operations themselves.
//
//   for (const ClientOperation* op : ClientOperations::ForCommand("RequestEquipPet")) ...
//   const ClientOperation& op = *ClientOperations::Find("AutoEquipPet");
//   if (op.TakesAsSuccess(code))
//     for (const PropertyList& list : op.SaveLists(requestProps)) database->RequestSave(list);

#include <functional>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/UserData/UserInfo.h"

struct CommandInfo;
namespace request {
struct CallValues;
}

// What an operation saves after a successful answer.
enum class SaveKind {
  Lists,           // its own key lists, in order
  RequestProps,    // the Props of its own request
  AllPropsObject,  // the list object UserInfo::ALL_PROPS itself (a full save)
  None,            // nothing
};

// Which result codes an operation takes as success.
enum class SuccessCodes {
  Usual,   // every code but UNKNOW_ERROR ... GAME_VERSION_INVALID and INVALID_REQUEST
  OkOnly,  // OK alone
};

// What the completion callback of an operation is given (ServerLayer's
// callback types of the same names).
enum class CallbackKind {
  None,        // the operation takes no completion callback
  Battle,      // (bool, BattleData)
  Slot,        // (bool, int): the slot of the call
  UserInfo,    // (bool, UserInfoResponse)
  Claim,       // (bool, ClaimRrewardResponse)
  Finished,    // (bool)
  Reward,      // (bool, GeneralReward)
  Card,        // (CardReward)
  Texts,       // (list of texts)
  Done,        // no arguments, in every outcome
  AnswerText,  // the answer's text (success and refusal callbacks)
};

// The operation's own step after the merge and before the report: its
// screen step (start the battle, open a popup) and the success values it
// reads from the answer. `answer` is the response record it reads, which is
// the command's.
struct AnswerStep {
  const std::type_info* answer = nullptr;
  std::function<void(const ExDataBase& answer, request::CallValues& values)> run;
  explicit operator bool() const { return static_cast<bool>(run); }

  template <class Response>
  static AnswerStep On(void (*step)(const Response& answer, request::CallValues& values)) {
    return {&typeid(Response), [step](const ExDataBase& answer, request::CallValues& values) {
              step(static_cast<const Response&>(answer), values);
            }};
  }
};

struct ClientOperation {
  std::string_view name;     // the request layer's operation
  std::string_view command;  // the command it sends
  SaveKind save;
  std::vector<PropertyList> lists;  // SaveKind::Lists only
  SuccessCodes success = SuccessCodes::Usual;
  // How it is sent: the network-loading cover while it is pending, and the
  // flag the local server takes without acting on it.
  bool showLoading = true;
  bool ignoreError = false;
  // The combat-power popup after the report, with its delay in seconds.
  bool powerPopup = false;
  float powerPopupDelay = 0;
  CallbackKind callback = CallbackKind::None;
  AnswerStep step{};

  // The command's entry in the local server's command table; null for the
  // operations that only a remote server answers.
  const CommandInfo* Command() const;
  bool TakesAsSuccess(ERROR_CODE code) const;
  // The lists to save after a successful answer, in order; requestProps is
  // the Props of the request (read for SaveKind::RequestProps only).
  std::vector<std::reference_wrapper<const PropertyList>> SaveLists(const PropertyList& requestProps) const;
};

class ClientOperations {
 public:
  ClientOperations() = delete;

  // Every operation of the request layer that sends a command.
  static std::span<const ClientOperation> All();
  static const ClientOperation* Find(std::string_view name);
  // The operation of that name; throws std::out_of_range when there is none.
  static const ClientOperation& Get(std::string_view name);
  // The operations that send the command, in table order; empty for a
  // command that no operation sends (the store grants).
  static std::vector<const ClientOperation*> ForCommand(std::string_view command);
};
