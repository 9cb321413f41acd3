#pragma once
// The updates that follow a change of what the quest line and the two
// milestone tracks measure. Each takes the UserInfo being changed and
// answers it; a null UserInfo is left alone. Parts they need and the
// UserInfo lacks are read from the tables; what they change is stored at
// once (the client asks for the save afterwards).

#include <cstdint>

#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/SharedTypes.h"

struct UserInfo;

class QuestProgress {
 public:
  // The current quest's progress becomes value when the quest is of that
  // type (the quest is made first when the player has none).
  static Ref<UserInfo> UpdateQuestProgress(const Ref<UserInfo>& info, QuestType questType, int64_t value);
  // Makes the quest row when the player has none (quest 0) and sets the
  // current quest's starting progress from the player's state; stored.
  static Ref<UserInfo> NextQuest(const Ref<UserInfo>& info);
  // The chapter track's milestones from Progress (a missing row is only
  // created); throws std::runtime_error without the track's configuration.
  static Ref<UserInfo> UpdateGrowUpByProgress(const Ref<UserInfo>& info);
  // The lamp track's milestones from the lamp building's stored level;
  // nothing without the lamp building; throws std::runtime_error without
  // the track's configuration.
  static Ref<UserInfo> UpdateGrowUpByLamp(const Ref<UserInfo>& info);
};
