#pragma once
// How the groups of operations write their rows of the table of operations
// (ClientOperations): each ClientRequests/*Requests.cpp file gives its rows,
// in the order of its group, and the table joins the groups.
//
//   std::vector<ClientOperation> client_rows::FarmRows() {
//     return {Row("RequestPlantFarm", "RequestPlantFarm", CallbackKind::Slot, {{PROP_GAMER, ...}})};
//   }

#include <string_view>
#include <utility>
#include <vector>

#include "ClientRequests/ClientOperations.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace client_rows {

// A row that saves its own lists, in order, after the usual success codes.
inline ClientOperation Row(std::string_view name, std::string_view command, CallbackKind callback,
                           std::vector<PropertyList> lists) {
  ClientOperation op{name, command, SaveKind::Lists, std::move(lists), SuccessCodes::Usual};
  op.callback = callback;
  return op;
}
// A row that saves as its kind says (no lists of its own).
inline ClientOperation SavesAs(std::string_view name, std::string_view command, CallbackKind callback, SaveKind save) {
  ClientOperation op{name, command, save, {}, SuccessCodes::Usual};
  op.callback = callback;
  return op;
}
// Sent without the loading cover.
inline ClientOperation Uncovered(ClientOperation op, bool ignoreError = false) {
  op.showLoading = false;
  op.ignoreError = ignoreError;
  return op;
}
// The combat-power popup after the report.
inline ClientOperation WithPowerPopup(ClientOperation op, float delay = 0) {
  op.powerPopup = true;
  op.powerPopupDelay = delay;
  return op;
}
inline ClientOperation WithStep(ClientOperation op, AnswerStep step) {
  op.step = std::move(step);
  return op;
}

// The groups, in the table's order.
std::vector<ClientOperation> BattleRows();
std::vector<ClientOperation> LoginRows();
std::vector<ClientOperation> FarmRows();
std::vector<ClientOperation> GamerRows();
std::vector<ClientOperation> ItemRows();
std::vector<ClientOperation> HoatDongRows();
std::vector<ClientOperation> PetRows();
std::vector<ClientOperation> ShopRows();

}  // namespace client_rows
