/*
 * Backs the shared handler frame with two guards that turn an unloaded record into an exception,
 * an append to the answer's reward list, and the name test ServeRequest runs before it parses
 * anything.
 */
#include "FakeServer/GameServer/HandlerSupport.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/UserInfo.h"

Ref<GamerData> RequireGamer(const UserInfo& info) {
  if (!info.Gamer) throw std::runtime_error("the player has no gamer record");
  return info.Gamer;
}

Ref<EquipmentData> RequireEquipment(const UserInfo& info) {
  if (!info.Equipment) throw std::runtime_error("the player has no equipment record");
  return info.Equipment;
}

void AppendReward(UserInfo& info, Ref<GeneralReward> reward) {
  // The list is made on first use; a null reward is appended like any other.
  if (!info.Rewards) info.Rewards = NewList<Ref<GeneralReward>>();
  info.Rewards->push_back(std::move(reward));
}

namespace handler_support {

bool IsHandlerOf(std::string_view command, std::string_view function) {
  // Some compilers give the bare name, others the whole signature.
  if (function == command) return true;
  constexpr std::string_view kServer = "FakeGameServer::";
  for (size_t at = function.find(kServer); at != std::string_view::npos; at = function.find(kServer, at + 1)) {
    const std::string_view rest = function.substr(at + kServer.size());
    // The parenthesis must follow directly, or a name that merely begins with the command would
    // match: "RequestMuaHat" against "RequestMuaHatAds(" leaves "Ads(" and fails.
    if (rest.starts_with(command) && rest.substr(command.size()).starts_with('(')) return true;
  }
  return false;
}

}  // namespace handler_support
