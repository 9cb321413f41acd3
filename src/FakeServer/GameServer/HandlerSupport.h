#pragma once
// What the handler files share: the common frame of a handler (parse, check
// access, run the rule) on the records the command table gives its command,
// and the small rules around it.

#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Engine/Json.h"
#include "FakeServer/GameServer/Accounts.h"
#include "FakeServer/GameServer/CommandTypes.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "FakeServer/GameServer/Refusal.h"
#include "FakeServer/GameServer/UserInfoLoader.h"
#include "Localization/Localization.h"
#include "ShareClientServer/SharedTypes.h"

struct UserInfo;
struct GamerData;
struct EquipmentData;
class GeneralReward;

// The gamer / equipment record of a loaded UserInfo; std::runtime_error
// (answered as UNKNOW_ERROR) when the part was not loaded.
Ref<GamerData> RequireGamer(const UserInfo& info);
Ref<EquipmentData> RequireEquipment(const UserInfo& info);

// Adds reward at the end of the answer's Rewards (made when missing).
void AppendReward(UserInfo& info, Ref<GeneralReward> reward);

// The one way a handler refuses: the refusal's code and message in response
// (any record of the protocol, a bare ExDataBase included), answered as JSON.
// The running dispatch learns the answer's code from here.
template <class Response>
std::string Refuse(Response&& response, Refusal refusal) {
  return FakeGameServer::MakeError(response, refusal.code, std::move(refusal.message));
}
template <class Response>
std::string Refuse(Response&& response, ERROR_CODE code, std::string_view key, const Text& lang) {
  return Refuse(response, LocalisedRefusal(code, key, lang));
}

// Localisation key of the refusal of a request whose access token does not
// match its player.
inline constexpr std::string_view kInvalidAccessTextKey = "err_invalid_access";

namespace handler_support {

// The records a handler body names: its two parameters (a generic body
// names none).
template <class F>
struct BodyRecords {};
template <class C, class R, class A, class B>
struct BodyRecords<R (C::*)(A, B) const> {
  using Request = A;
  using Response = B;
};
template <class C, class R, class A, class B>
struct BodyRecords<R (C::*)(A, B)> {
  using Request = A;
  using Response = B;
};

// True when a body takes exactly (const Request&, Response&), or, being
// generic, can be called with them. A body written for a base record (a
// GIDRequest for a FinishBattleRequest) does not count.
template <class Body, class Request, class Response>
constexpr bool TakesRecords() {
  if constexpr (requires { &Body::operator(); }) {
    using Records = BodyRecords<decltype(&Body::operator())>;
    return std::is_same_v<typename Records::Request, const Request&> &&
           std::is_same_v<typename Records::Response, Response&>;
  } else {
    return std::is_invocable_v<Body&, const Request&, Response&>;
  }
}

// True when function (a function's name as std::source_location gives it:
// bare or with its signature) is FakeGameServer's handler of command.
bool IsHandlerOf(std::string_view command, std::string_view function);

}  // namespace handler_support

// The frame of every handler but RequestLogin, for its Command (a type of
// CommandTypes.h, named after the handler): reads the command's request (a
// JSON error propagates and is answered by the dispatch as UNKNOW_ERROR with
// the parser's message), refuses it with INVALIDATE_ACCESS_TOKEN when its
// access check fails, and otherwise answers body(request, response) with the
// command's response. The records come from the command table only: a body
// that names other records does not compile, and a frame run by another
// command's handler throws std::logic_error before it reads anything.
template <class Command, class Body>
std::string ServeRequest(const std::string& data, Body&& body,
                         std::source_location caller = std::source_location::current()) {
  using Request = typename Command::Request;
  using Response = typename Command::Response;
  static_assert(handler_support::TakesRecords<std::remove_cvref_t<Body>, Request, Response>(),
                "the body's records are not those of its command");
  if (!handler_support::IsHandlerOf(Command::kName, caller.function_name()))
    throw std::logic_error(std::string(Command::kName) + " served by " + caller.function_name());
  Request request = engine::FromJson<Request>(data);
  Response response;
  if (!Accounts::CheckAccess(request))
    return Refuse(response, ERROR_CODE::INVALIDATE_ACCESS_TOKEN, kInvalidAccessTextKey, request.lang);
  return std::forward<Body>(body)(request, response);
}
