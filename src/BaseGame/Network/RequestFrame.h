#pragma once
// The frame every operation of the request layer follows, written once:
//
//   send:   the request record (identity filled) as JSON, with the
//           operation's command and flags, to FakeGameServer::SendRequest;
//   answer: parse; ServerLayer::CheckResponse (an operation that takes OK
//           alone dispatches on its own: ShowError for any other code); on
//           a refusal the callback's refusal values and nothing else; on
//           success the merge (GameClient::ApplyServerAnswer of UInfo), the
//           operation's own steps (its row's step, then the call's), the
//           callback's success values, the combat-power popup (the power
//           read before the merge), and last the save requests;
//   empty:  the operation's own empty step, then the callback's empty values.
//
// The nine kinds of completion callbacks share one template (Completion):
// each kind takes its values for the three outcomes from CallValues, which
// the operation fills (the slot of the call; the parsed answer; the battle,
// reward, card or texts it reads from a successful answer). A callback the
// caller left empty is skipped.
//
//   DoiTenRequest request;
//   request.newName = "Mittens";
//   request::Run<UserInfoResponse>(layer, ClientOperations::Get("RequestDoiTen"), request, ServerLayer::OnDone());
//
// Main thread only.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "BaseGame/GameClient.h"
#include "BaseGame/Network/ServerLayer.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "ShareClientServer/Operations/CommandTable.h"
#include "ShareClientServer/Operations/FarmOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/UserData/UserInfo.h"

struct BattleData;
class GeneralReward;
class CardReward;

namespace request {

enum class Outcome { Success, Refusal, Empty };

// What a completion callback may be given.
struct CallValues {
  int32_t slot = 0;                // the slot of the call (farm operations)
  Ref<UserInfoResponse> answer{};  // the parsed answer; null when there was none
  Ref<BattleData> battle{};        // success only: the answer's battle
  Ref<GeneralReward> reward{};     // success only: the chosen reward
  Ref<CardReward> card{};          // success only: the answer's reward
  ListRef<Text> texts{};           // success only: the answer's list
};

// The nine kinds: what each is called with in each outcome.
template <class Callback>
struct Completion;

template <>
struct Completion<ServerLayer::OnBattle> {
  static constexpr CallbackKind kind = CallbackKind::Battle;
  static void Report(const ServerLayer::OnBattle& f, Outcome o, const CallValues& v) {
    f(o == Outcome::Success, o == Outcome::Success ? v.battle : nullptr);
  }
};
template <>
struct Completion<ServerLayer::OnSlot> {
  static constexpr CallbackKind kind = CallbackKind::Slot;
  static void Report(const ServerLayer::OnSlot& f, Outcome o, const CallValues& v) { f(o == Outcome::Success, v.slot); }
};
template <>
struct Completion<ServerLayer::OnUserInfo> {
  static constexpr CallbackKind kind = CallbackKind::UserInfo;
  static void Report(const ServerLayer::OnUserInfo& f, Outcome o, const CallValues& v) {
    f(o == Outcome::Success, o == Outcome::Empty ? nullptr : v.answer);
  }
};
template <>
struct Completion<ServerLayer::OnClaim> {
  static constexpr CallbackKind kind = CallbackKind::Claim;
  static void Report(const ServerLayer::OnClaim& f, Outcome o, const CallValues& v) {
    // Send makes sure the answer is a ClaimRrewardResponse for this kind.
    f(o == Outcome::Success, o == Outcome::Empty ? nullptr : std::static_pointer_cast<ClaimRrewardResponse>(v.answer));
  }
};
template <>
struct Completion<ServerLayer::OnFinished> {
  static constexpr CallbackKind kind = CallbackKind::Finished;
  static void Report(const ServerLayer::OnFinished& f, Outcome o, const CallValues&) { f(o == Outcome::Success); }
};
template <>
struct Completion<ServerLayer::OnReward> {
  static constexpr CallbackKind kind = CallbackKind::Reward;
  static void Report(const ServerLayer::OnReward& f, Outcome o, const CallValues& v) {
    f(o == Outcome::Success, o == Outcome::Success ? v.reward : nullptr);
  }
};
template <>
struct Completion<ServerLayer::OnCard> {
  static constexpr CallbackKind kind = CallbackKind::Card;
  static void Report(const ServerLayer::OnCard& f, Outcome o, const CallValues& v) {
    f(o == Outcome::Success ? v.card : nullptr);
  }
};
template <>
struct Completion<ServerLayer::OnTexts> {
  static constexpr CallbackKind kind = CallbackKind::Texts;
  static void Report(const ServerLayer::OnTexts& f, Outcome o, const CallValues& v) {
    f(o == Outcome::Success ? v.texts : nullptr);
  }
};
template <>
struct Completion<ServerLayer::OnDone> {
  static constexpr CallbackKind kind = CallbackKind::Done;
  static void Report(const ServerLayer::OnDone& f, Outcome, const CallValues&) { f(); }
};

// What an operation adds to the frame; every member may be left empty.
template <class Response>
struct Steps {
  // Right after the error dispatch, whatever it answered.
  std::function<void(bool accepted)> checked;
  // After the merge, before the report: the operation's screen steps, and
  // the success values read from the answer.
  std::function<void(const Response& answer, CallValues& values)> beforeReport;
  // On an empty answer, before the callback.
  std::function<void()> empty;
};

// The answer text as the record; null (logged) when it does not read.
template <class Response>
Ref<Response> ParseAnswer(std::string_view command, const std::string& text) {
  try {
    return std::make_shared<Response>(engine::FromJson<Response>(text));
  } catch (const std::exception& e) {
    engine::Log::Error("ServerLayer: the answer to " + std::string(command) + " does not read: " + e.what());
    return nullptr;
  }
}

// Whether the operation's row fits the records and the callback the call
// uses: the command's response record, the row's callback kind and the
// record its step reads. A row that does not fit is a fault of the code:
// logged, and the call is answered as empty without sending.
template <class Response, class Callback>
bool FitsRow(const ClientOperation& op) {
  std::string fault;
  if (const CommandInfo* command = op.Command(); command && command->response->Type() != typeid(Response))
    fault = "answers " + std::string(command->response->Name());
  else if (op.callback != CallbackKind::None && op.callback != Completion<Callback>::kind)
    fault = "has another kind of completion callback";
  else if (op.step && *op.step.answer != typeid(Response))
    fault = "has a step that reads another answer";
  if (fault.empty()) return true;
  engine::Log::Error("ServerLayer: the operation " + std::string(op.name) + " " + fault);
  return false;
}

// Sends one operation: see the header comment. The operation's facts (its
// table row) say how it is sent, its own step and what a success saves;
// requestProps stands for the call's own property list; values carries the
// call's own values.
template <class Response, class Callback>
void Send(ServerLayer& layer, const ClientOperation& op, std::string json, Callback done, Steps<Response> steps,
          const PropertyList& requestProps = {}, CallValues values = {}) {
  static_assert(!std::is_same_v<Callback, ServerLayer::OnClaim> || std::is_base_of_v<ClaimRrewardResponse, Response>,
                "a (bool, ClaimRrewardResponse) callback needs an operation that answers one");
  // The completion record: lives until one of the two callbacks has run.
  struct Record {
    ClientOperation op;
    PropertyList requestProps;
    Callback done;
    Steps<Response> steps;
    CallValues values;
  };
  auto record = std::make_shared<Record>(
      Record{op, requestProps, std::move(done), std::move(steps), std::move(values)});
  const auto report = [](Record& r, Outcome outcome) {
    if (r.done) Completion<Callback>::Report(r.done, outcome, r.values);
  };
  if (!FitsRow<Response, Callback>(op)) return report(*record, Outcome::Empty);

  auto onResponse = [record, report](const std::string& text) {
    Record& r = *record;
    const Ref<Response> answer = ParseAnswer<Response>(r.op.command, text);
    if constexpr (std::is_base_of_v<UserInfoResponse, Response>) r.values.answer = answer;
    bool accepted = false;
    if (r.op.success == SuccessCodes::OkOnly && answer) {
      // Its own dispatch: any code but OK is shown as an error, also those
      // that the usual dispatch takes as success or answers with a dialog.
      accepted = answer->ErrorCode == ERROR_CODE::OK;
      if (!accepted) ServerLayer::ShowError(answer.get());
    } else {
      accepted = ServerLayer::CheckResponse(answer.get()) && r.op.TakesAsSuccess(answer->ErrorCode);
    }
    if (r.steps.checked) r.steps.checked(accepted);
    if (!accepted) return report(r, Outcome::Refusal);

    GameClient* client = GameClient::instance();
    const int64_t powerBefore = ServerLayer::CachedBattlePoint();
    if constexpr (std::is_base_of_v<UserInfoResponse, Response>)
      if (client) client->ApplyServerAnswer(answer->UInfo);
    if (r.op.step) r.op.step.run(*answer, r.values);
    if (r.steps.beforeReport) r.steps.beforeReport(*answer, r.values);
    report(r, Outcome::Success);
    if (r.op.powerPopup)
      ServerLayer::ShowPowerChange(powerBefore, ServerLayer::CachedBattlePoint(), r.op.powerPopupDelay);
    // The table's own lists, the call's list, or UserInfo::ALL_PROPS itself.
    for (const PropertyList& props : r.op.SaveLists(r.requestProps)) ServerLayer::RequestSave(props);
  };
  auto onError = [record, report](const std::optional<std::string>&) {
    Record& r = *record;
    if (r.steps.empty) r.steps.empty();
    report(r, Outcome::Empty);
  };
  layer.SendToServer(record->op, json, std::move(onResponse), std::move(onError));
}

// The usual road of an operation: the request record as the call filled it,
// its identity filled in (GIDRequest::UpdateGIDData), sent as Send does. The
// record must be the command's request record (a fault of the code
// otherwise: logged, and answered as empty without sending).
template <class Response, class Request, class Callback>
void Run(ServerLayer& layer, const ClientOperation& op, Request& request, Callback done, CallValues values = {},
         Steps<Response> steps = {}, const PropertyList& requestProps = {}) {
  if (const CommandInfo* command = op.Command(); command && command->request->Type() != typeid(Request)) {
    engine::Log::Error("ServerLayer: the operation " + std::string(op.name) + " sends " +
                       std::string(command->request->Name()));
    if (done) Completion<Callback>::Report(done, Outcome::Empty, values);
    return;
  }
  request.UpdateGIDData();
  Send<Response>(layer, op, engine::ToJson(request), std::move(done), std::move(steps), requestProps,
                 std::move(values));
}

// An operation that only merges and saves its UserInfoResponse, without a
// completion callback.
template <class Request>
void SendAndMerge(ServerLayer& layer, const ClientOperation& op, Request& request,
                  const PropertyList& requestProps = {}) {
  Run<UserInfoResponse>(layer, op, request, ServerLayer::OnDone(), {}, {}, requestProps);
}

}  // namespace request
