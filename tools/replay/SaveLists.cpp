// What the client's request layer saves after each successful answer, read
// from its table of operations (ClientOperations).

#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>

#include "ClientRequests/ClientOperations.h"
#include "Replay.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace replay {
namespace {

// The operation the line names, else every operation that sends the command.
std::vector<const ClientOperation*> OperationsOf(const std::string& command, std::string_view operation) {
  if (!operation.empty()) {
    const ClientOperation* op = ClientOperations::Find(operation);
    if (!op) throw std::runtime_error("no client operation " + std::string(operation));
    if (op->command != command)
      throw std::runtime_error("the operation " + std::string(operation) + " sends " + std::string(op->command));
    return {op};
  }
  return ClientOperations::ForCommand(command);
}

PropertyList PropsOf(const boost::json::value& request) {
  std::vector<std::string> keys;
  if (const auto* object = request.if_object())
    if (const auto* props = object->if_contains("Props"); props && props->is_array())
      for (const auto& key : props->get_array())
        if (key.is_string()) keys.emplace_back(key.get_string());
  return PropertyList(std::move(keys));
}

// Adds the keys of from that into lacks, in order.
void Merge(PropertyList& into, const PropertyList& from) {
  if (from.IsFullSave()) {
    into = from;
    return;
  }
  if (into.IsFullSave()) return;
  std::vector<std::string> keys = into.Keys();
  for (const std::string& key : from)
    if (!into.Contains(key)) keys.push_back(key);
  into = PropertyList(std::move(keys));
}

}  // namespace

std::vector<PropertyList> SaveListsFor(const std::string& command, const boost::json::value& request,
                                       std::string_view operation) {
  const std::vector<const ClientOperation*> ops = OperationsOf(command, operation);
  // Not sent by the client (the store grants): every key, as a list.
  if (ops.empty()) return {PropertyList(UserInfo::ALL_PROPS.Keys())};
  const PropertyList requestProps = PropsOf(request);
  // Several operations of one command: each list holds what any of them
  // saves at that place.
  std::vector<PropertyList> lists;
  for (const ClientOperation* op : ops) {
    const auto saves = op->SaveLists(requestProps);
    for (std::size_t i = 0; i < saves.size(); ++i) {
      if (i < lists.size())
        Merge(lists[i], saves[i]);
      else
        lists.push_back(saves[i]);
    }
  }
  return lists;
}

bool ClientTakesAsSuccess(const std::string& command, int64_t code, std::string_view operation) {
  const std::vector<const ClientOperation*> ops = OperationsOf(command, operation);
  const ClientOperation usual{"", "", SaveKind::None, {}, SuccessCodes::Usual};
  return (ops.empty() ? usual : *ops.front()).TakesAsSuccess(static_cast<ERROR_CODE>(code));
}

}  // namespace replay
