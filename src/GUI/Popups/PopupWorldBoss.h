#pragma once
// The world-boss lobby, in its least form: it keeps the group it was opened
// with (or none: the join panel) and reports it to the log; the ranking,
// the fight and claim buttons come with the popup's layout.
//
// Main thread only.

#include <string_view>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

class PopupWorldBoss : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupWorldBoss";

  // An open lobby is replaced.
  static void ShowLobby(const Ref<WorldBossGroup>& group);
  static PopupWorldBoss* instance();

  const Ref<WorldBossGroup>& group() const { return group_; }

 private:
  Ref<WorldBossGroup> group_;
};
