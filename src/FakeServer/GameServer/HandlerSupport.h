#pragma once
// What the handler files share: the common frame of a handler (parse, check
// access, run the rule) and the small rules around it.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Engine/Json.h"
#include "FakeServer/GameServer/Accounts.h"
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

// The frame of every handler but RequestLogin: reads the request (a JSON
// error propagates and is answered by the dispatch as UNKNOW_ERROR with the
// parser's message), refuses it with INVALIDATE_ACCESS_TOKEN when its access
// check fails, and otherwise answers body(request, response).
template <class Request, class Response, class Body>
std::string ServeRequest(const std::string& data, Body&& body) {
  Request request = engine::FromJson<Request>(data);
  Response response;
  if (!Accounts::CheckAccess(request))
    return Refuse(response, ERROR_CODE::INVALIDATE_ACCESS_TOKEN, kInvalidAccessTextKey, request.lang);
  return std::forward<Body>(body)(request, response);
}
