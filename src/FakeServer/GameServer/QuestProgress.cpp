/*
 * Recomputes quest progress and milestone flags from the player's state and writes the changed
 * rows to the tables. The methods work on one shared UserInfo: a missing part is read by GID, the
 * row is found by name, and the new value goes into that row before it is stored.
 * UpdateQuestProgress relies on NextQuest for a missing quest row. Both UpdateGrowUp methods find
 * the track's configuration and row, fit the row's lists with FitMilestones, then set flags with
 * SetMilestones, which indexes the fitted list.
 */
#include "FakeServer/GameServer/QuestProgress.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/GrownUpUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

// Without loaded quests the answer is None, so NextQuest stores the row with its progress
// untouched.
QuestType QuestTypeAt(int32_t questIdx) {
  return ConfigManager::Quests ? ConfigManager::Quests->GetQuestType(questIdx) : QuestType::None;
}

// Linear scan that answers the first match. Null rows and rows without a Name are skipped, and a
// null list counts as empty, so callers need to test just the result.
template <class T>
Ref<T> FindByName(const ListRef<Ref<T>>& rows, std::string_view name) {
  if (!rows) return nullptr;
  for (const Ref<T>& row : *rows)
    if (row && row->Name && *row->Name == name) return row;
  return nullptr;
}

// The lamp building's level as it stands now: one less while an upgrade
// runs; 0 without the building.
int64_t LampLevelNow(const ListRef<Ref<BuildingData>>& buildings) {
  Ref<BuildingData> lamp = FindByName(buildings, consts::LampBuildingName);
  return lamp ? lamp->GetCurrentLevel(TimeUtils::UtcNow()) : 0;
}

// The number of the last filled pet slot (1-4), 0 when all are empty.
int64_t LastFilledPetSlot(const Ref<PetEquipData>& slots) {
  if (!slots) return 0;
  const Text* pets[] = {&slots->Pet1, &slots->Pet2, &slots->Pet3, &slots->Pet4};
  // Runs backwards, so gaps do not matter: with Pet1 and Pet3 filled the answer is 3, not the
  // count 2.
  for (int i = 3; i >= 0; --i)
    if (!IsNullOrEmpty(*pets[i])) return i + 1;
  return 0;
}

// The configuration of a milestone track; a missing one is a failure.
const GrownUpConfig& TrackConfig(std::string_view track) {
  if (const auto& passes = ConfigManager::GrownUps) {
    auto it = passes->find(track);
    if (it != passes->end() && it->second) return *it->second;
  }
  throw std::runtime_error("no grow-up configuration for track '" + std::string(track) + "'");
}

// Brings a track row's lists to the length of its milestones: status and
// the claimed list of every tier (a tier the row lacks gets one). Answers
// whether anything changed.
bool FitMilestones(GrownUpData& row, std::size_t milestones) {
  bool changed = false;
  // Existing flags keep their index: [true, true] fitted to 3 milestones becomes [true, true,
  // false], and fitted to 1 becomes [true].
  auto fit = [&](OwnedList<bool>& list) {
    if (list && list->size() == milestones) return;
    if (!list) list.emplace();
    list->resize(milestones, false);
    changed = true;
  };
  fit(row.status);
  if (!row.claimeds) row.claimeds.emplace();
  for (std::string_view tier : GrownUpData::Tier) {
    if (auto it = row.claimeds->find(tier); it != row.claimeds->end()) {
      fit(it->second);
    } else {
      row.claimeds->insert_or_assign(std::string(tier), std::vector<bool>(milestones, false));
      changed = true;
    }
  }
  return changed;
}

// Sets milestone i of the row to reached(i) for every milestone; answers
// whether a flag changed.
template <class Reached>
bool SetMilestones(GrownUpData& row, std::size_t milestones, Reached&& reached) {
  // The row must have been through FitMilestones first, because status is dereferenced and indexed
  // without a check. Flags follow reached(i) both ways, so a true flag goes back to false when the
  // condition no longer holds.
  bool changed = false;
  for (std::size_t i = 0; i < milestones; ++i) {
    const bool value = reached(static_cast<int32_t>(i));
    if ((*row.status)[i] != value) {
      (*row.status)[i] = value;
      changed = true;
    }
  }
  return changed;
}

std::size_t MilestoneCount(const GrownUpConfig& config) { return config.target ? config.target->size() : 0; }

}  // namespace

Ref<UserInfo> QuestProgress::UpdateQuestProgress(const Ref<UserInfo>& info, QuestType questType, int64_t value) {
  if (!info) return info;
  if (!info->Quest) info->Quest = QuestUI::Get(info->GID);
  if (!info->Quest) NextQuest(info);
  // A value for another type than the current quest's changes nothing. A match replaces the
  // progress rather than adding to it, so callers pass the total: progress 3 and value 5 give 5,
  // not 8.
  if (info->Quest && QuestTypeAt(info->Quest->questIdx) == questType) {
    info->Quest->progress = value;
    QuestUI::Update(info->Quest);
  }
  return info;
}

// questIdx is not advanced here; progress is recomputed for the index the row already has. Apart
// from Quest, parts read from the tables are used locally and not put into info.
Ref<UserInfo> QuestProgress::NextQuest(const Ref<UserInfo>& info) {
  if (!info) return info;
  const int64_t gid = info->GID;
  if (!info->Quest) info->Quest = QuestUI::Get(gid);
  if (!info->Quest) {
    info->Quest = New<QuestData>();
    info->Quest->GID = gid;
    info->Quest->questIdx = 0;
  }
  QuestData& quest = *info->Quest;
  switch (QuestTypeAt(quest.questIdx)) {
    case QuestType::Chapter: {
      Ref<ProgressData> progress = info->Progress ? info->Progress : ProgressUI::Get(gid);
      quest.progress = (progress && ConfigManager::Quests)
                           ? ConfigManager::Quests->FindChapterQuest(progress->Chap, progress->Level)
                           : -1;
      break;
    }
    case QuestType::PlayThoRen:
    case QuestType::PlayTheGioi: {
      const std::string_view mode = QuestTypeAt(quest.questIdx) == QuestType::PlayThoRen
                                        ? BossHuntData::BossType[0]
                                        : BossHuntData::BossType[1];
      ListRef<Ref<BossHuntData>> rows = info->BossHunt ? info->BossHunt : BossHuntUI::GetAll(gid);
      Ref<BossHuntData> row = FindByName(rows, mode);
      quest.progress = row ? row->playCount : 0;
      break;
    }
    case QuestType::LevelPlayer: {
      Ref<GamerData> gamer = info->Gamer ? info->Gamer : GamerUI::Get(gid);
      quest.progress = gamer ? gamer->Lvl : 0;
      break;
    }
    case QuestType::LevelLoRen:
      // The level in effect now counts, whereas UpdateGrowUpByLamp uses the stored one: during an
      // upgrade with stored level 5, this gives 4 and that method sees 5.
      quest.progress = LampLevelNow(info->ListBuilding ? info->ListBuilding : BuildingUI::GetAll(gid));
      break;
    case QuestType::EquipPet:
      quest.progress = LastFilledPetSlot(info->PetEquipment ? info->PetEquipment : PetEquipUI::Get(gid));
      break;
    case QuestType::ZomKilled:
    case QuestType::XoaThanDen:
    case QuestType::BanItem:
    case QuestType::QuayPet:
      // Nothing in the player's state is read for these, so they start from 0, and a repeated call
      // discards the progress reached so far.
      quest.progress = 0;
      break;
    case QuestType::None:
      break;  // past the last quest: saved as it is
  }
  QuestUI::Update(info->Quest);
  return info;
}

Ref<UserInfo> QuestProgress::UpdateGrowUpByProgress(const Ref<UserInfo>& info) {
  if (!info) return info;
  const int64_t gid = info->GID;
  if (!info->ListBuilding) info->ListBuilding = BuildingUI::GetAll(gid);
  if (!info->GrownUp) info->GrownUp = GrownUpUI::GetAll(gid);
  if (!info->Progress) info->Progress = ProgressUI::Get(gid);
  if (!info->GrownUp) info->GrownUp = NewList<Ref<GrownUpData>>();

  const std::string_view track = GrownUpData::GrownUpType[1];
  // Looked up before the row, so a missing configuration throws before a row is created or
  // changed.
  const GrownUpConfig& config = TrackConfig(track);
  Ref<GrownUpData> row = FindByName(info->GrownUp, track);
  if (!row) {
    // A new row's milestones are set at the next update.
    if (Ref<GrownUpData> created = GrownUpUI::Create(gid, track)) info->GrownUp->push_back(created);
    return info;
  }
  const std::size_t milestones = MilestoneCount(config);
  bool changed = FitMilestones(*row, milestones);
  const int64_t chap = info->Progress ? info->Progress->Chap : 0;
  const int64_t level = info->Progress ? info->Progress->Level : 0;
  // Chapters compare first, then the level within the chapter, strictly: at chapter 3, level 5,
  // target 2 is reached and so is target 3 with param 4, but not target 3 with param 5. The |=
  // runs the call even when changed is already true; a short-circuiting || would skip it.
  changed |= SetMilestones(*row, milestones, [&](int32_t i) {
    const int64_t target = config.GetTarget(i);
    return target < chap || (target == chap && config.GetParam(i) < level);
  });
  if (changed) GrownUpUI::Update(row);
  return info;
}

Ref<UserInfo> QuestProgress::UpdateGrowUpByLamp(const Ref<UserInfo>& info) {
  if (!info) return info;
  const int64_t gid = info->GID;
  if (!info->ListBuilding) info->ListBuilding = BuildingUI::GetAll(gid);
  if (!info->GrownUp) info->GrownUp = GrownUpUI::GetAll(gid);
  if (!info->GrownUp) info->GrownUp = NewList<Ref<GrownUpData>>();
  Ref<BuildingData> lamp = FindByName(info->ListBuilding, consts::LampBuildingName);
  // Leaves before TrackConfig, so a player without the lamp gets no exception even when the
  // configuration is missing.
  if (!lamp) return info;

  const std::string_view track = GrownUpData::GrownUpType[0];
  const GrownUpConfig& config = TrackConfig(track);
  Ref<GrownUpData> row = FindByName(info->GrownUp, track);
  if (!row) {
    // Unlike the chapter track, a new row goes on to get its milestones in this same call.
    row = GrownUpUI::Create(gid, track);
    if (!row) return info;
    info->GrownUp->push_back(row);
  }
  const std::size_t milestones = MilestoneCount(config);
  bool changed = FitMilestones(*row, milestones);
  // The stored level, which already counts a running upgrade.
  changed |= SetMilestones(*row, milestones, [&](int32_t i) { return lamp->Level >= config.GetTarget(i); });
  if (changed) GrownUpUI::Update(row);
  return info;
}
