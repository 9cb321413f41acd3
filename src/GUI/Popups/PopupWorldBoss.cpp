/*
 * Opens a fresh lobby popup, keeps the group on it and logs the group's ID, with "?" for a missing
 * ID and "no group" for null.
 */
#include "GUI/Popups/PopupWorldBoss.h"

#include <string>

#include "Engine/Log.h"
#include "GUI/Popups/ReplacingPopup.h"

PopupWorldBoss* PopupWorldBoss::instance() { return ReplacingPopup<PopupWorldBoss>::Instance(); }

void PopupWorldBoss::ShowLobby(const Ref<WorldBossGroup>& group) {
  PopupWorldBoss* popup = ReplacingPopup<PopupWorldBoss>::Open();
  if (!popup) return;
  popup->group_ = group;
  engine::Log::Info(std::string("PopupWorldBoss: ") + (group ? "the group " + group->GroupID.value_or("?") : "no group"));
}
