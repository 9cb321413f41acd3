/*
 * Shows the player's value whose name equals valueName, either at once or after a delay.
 */
#include "GUI/Shared/GiaTriThoiGianInfo.h"

#include "BaseGame/GameClient.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "Utils/PelkoUtils.h"

void GiaTriThoiGianInfo::Refresh() {
  const GameClient* client = GameClient::instance();
  if (!client || !client->UserInfo || !client->UserInfo->GTTGs) return;
  // The first match wins; with no match the counter keeps what it shows.
  for (const Ref<GTTG>& value : *client->UserInfo->GTTGs)
    if (value && value->Name == valueName) return SetValue(value->Val);
}

void GiaTriThoiGianInfo::RefreshLater(float delay) {
  if (refresh_.running()) StopCoroutine(refresh_);
  refresh_ = PelkoUtils::DoAction(this, [this] { Refresh(); }, delay, true);
}
