#pragma once
// What the client's request layer does with the answer of each of its
// operations, beyond merging it: which result codes count as success, and
// which parts of the player's data it then asks the local server's database
// to save (FakeServerDataBase::RequestSave), in order; and how it is sent
// (the loading cover, the combat-power popup). One operation sends
// one command; a command may be sent by several operations that save
// differently (RequestEquipPet: AutoEquipPet and EquipPet).
//
//   for (const ClientOperation* op : ClientOperations::ForCommand("RequestEquipPet")) ...
//   const ClientOperation& op = *ClientOperations::Find("AutoEquipPet");
//   if (op.TakesAsSuccess(code))
//     for (const PropertyList& list : op.SaveLists(requestProps)) database->RequestSave(list);

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/UserData/UserInfo.h"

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
