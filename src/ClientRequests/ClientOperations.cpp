/*
 * Joins the row groups into one table and answers lookups by operation name or by command. The
 * table is built on first use and not changed afterwards, so the pointers, references and span
 * handed out stay valid.
 */
#include "ClientRequests/ClientOperations.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ClientRequests/OperationRows.h"
#include "ShareClientServer/Operations/CommandTable.h"

namespace {

const std::vector<ClientOperation>& Table() {
  static const std::vector<ClientOperation> table = [] {
    std::vector<ClientOperation> all;
    // The order of groups here, then of rows within each, is the order ForCommand returns.
    for (auto group : {client_rows::BattleRows, client_rows::LoginRows, client_rows::FarmRows, client_rows::GamerRows,
                       client_rows::ItemRows, client_rows::HoatDongRows, client_rows::PetRows, client_rows::ShopRows})
      for (ClientOperation& op : group()) all.push_back(std::move(op));
    return all;
  }();
  return table;
}

}  // namespace

const CommandInfo* ClientOperation::Command() const { return CommandTable::Find(command); }

bool ClientOperation::TakesAsSuccess(ERROR_CODE code) const {
  if (success == SuccessCodes::OkOnly) return code == ERROR_CODE::OK;
  switch (code) {
    case ERROR_CODE::UNKNOW_ERROR:
    case ERROR_CODE::INVALIDATE_ACCESS_TOKEN:
    case ERROR_CODE::DISPLAY_MESSAGE:
    case ERROR_CODE::DISPLAY_MESSAGE_AND_QUIT:
    case ERROR_CODE::CONFIG_VERSION_INVALID:
    case ERROR_CODE::GAME_VERSION_INVALID:
    case ERROR_CODE::INVALID_REQUEST:
      return false;
    // Under Usual, a code not listed above counts as success, and so would a newly added one.
    default:
      return true;
  }
}

// The result refers to lists owned elsewhere. For RequestProps that is the caller's argument,
// which must outlive the result.
std::vector<std::reference_wrapper<const PropertyList>> ClientOperation::SaveLists(
    const PropertyList& requestProps) const {
  switch (save) {
    case SaveKind::Lists:
      return {lists.begin(), lists.end()};
    case SaveKind::RequestProps:
      return {std::cref(requestProps)};
    case SaveKind::AllPropsObject:
      return {std::cref(UserInfo::ALL_PROPS)};
    case SaveKind::None:
      break;
  }
  return {};
}

std::span<const ClientOperation> ClientOperations::All() { return Table(); }

const ClientOperation* ClientOperations::Find(std::string_view name) {
  const auto& table = Table();
  // If two rows shared a name, the first would win.
  const auto it = std::find_if(table.begin(), table.end(), [name](const ClientOperation& op) { return op.name == name; });
  return it == table.end() ? nullptr : &*it;
}

const ClientOperation& ClientOperations::Get(std::string_view name) {
  if (const ClientOperation* op = Find(name)) return *op;
  throw std::out_of_range("no client operation " + std::string(name));
}

std::vector<const ClientOperation*> ClientOperations::ForCommand(std::string_view command) {
  std::vector<const ClientOperation*> found;
  for (const ClientOperation& op : Table())
    if (op.command == command) found.push_back(&op);
  return found;
}
