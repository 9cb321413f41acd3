/*
 * Finds a chapter's configuration and works out the reward for winning a level. GetChapterReward
 * first takes the chapter's base amount from Rewards, then uses GetChapter for the level name that
 * decides on doubling.
 */
#include "ShareClientServer/Config/ChapterConfig.h"

#include <limits>

#include "Engine/Json.h"
#include "ShareClientServer/Config/ConfigArrays.h"
#include "ShareClientServer/GameConstants.h"

ENGINE_JSON_DEFINE(ChapterConfig, Levels, Stats)
ENGINE_JSON_DEFINE(CauHinhChapters, MaxChap, Chapters, Rewards, BGMaps)

std::string CauHinhChapters::ChapterKey(int64_t chapter) {
  std::string key(consts::ChapterKeyPrefix);
  key += std::to_string(chapter);
  return key;
}

Ref<ChapterConfig> CauHinhChapters::GetChapter(int64_t chapter) const {
  if (!Chapters) return nullptr;
  auto it = Chapters->find(ChapterKey(chapter));
  return it == Chapters->end() ? nullptr : it->second;
}

int64_t CauHinhChapters::GetChapterReward(std::string_view key, int64_t chapter, int32_t levelIndex) const {
  if (!Rewards) return 0;
  auto it = Rewards->find(key);
  if (it == Rewards->end()) return 0;
  // Chapters count from 1; there is nothing before the first.
  const int64_t* entry = ConfigArrays::PerLevel(it->second, chapter);
  if (!entry) return 0;
  int64_t amount = *entry;

  const Ref<ChapterConfig> config = GetChapter(chapter);
  // A chapter or level without configuration still pays the plain amount: PerLevel clamps a
  // chapter past the reward table, but Chapters needs an exact key.
  if (!config || levelIndex < 0) return amount;
  // At does not clamp, so an index past the list cannot borrow the last level's marker.
  const Text* levelName = ConfigArrays::At(config->Levels, levelIndex);
  if (!levelName || !*levelName || (*levelName)->find(consts::ChapterRewardDoubleMarker) == std::string::npos) {
    return amount;
  }
  int64_t doubled = 0;
  // Signed overflow is undefined, so doubling stops at the int64 limit of the amount's sign.
  if (__builtin_mul_overflow(amount, int64_t{2}, &doubled)) {
    doubled = amount < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return doubled;
}
