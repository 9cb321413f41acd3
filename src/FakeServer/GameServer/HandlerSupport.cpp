#include "FakeServer/GameServer/HandlerSupport.h"

#include <stdexcept>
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
  if (!info.Rewards) info.Rewards = NewList<Ref<GeneralReward>>();
  info.Rewards->push_back(std::move(reward));
}
