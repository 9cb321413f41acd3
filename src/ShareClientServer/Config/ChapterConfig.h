#pragma once
// The campaign's chapters: the levels of each chapter, the monster scales of
// its levels and the rewards of a won level.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/SharedTypes.h"

struct ChapterConfig {
  ListRef<Text> Levels;     // level names, in play order
  ListRef<int32_t> Stats;   // monster scale of each level, per 100000

  ENGINE_JSON_RECORD(ChapterConfig)
};

struct CauHinhChapters {
  int64_t MaxChap = 8;
  MapRef<std::string, Ref<ChapterConfig>> Chapters;  // by ChapterKey(chapter)
  MapRef<std::string, ListRef<int64_t>> Rewards;      // reward key -> amount by chapter (chapter 1 first)
  ListRef<Text> BGMaps;                               // background of each chapter

  // The key of a chapter in Chapters: a fixed prefix and the chapter number.
  static std::string ChapterKey(int64_t chapter);
  // The chapter's configuration, or null.
  Ref<ChapterConfig> GetChapter(int64_t chapter) const;

  // The amount of one reward key for winning level `levelIndex` (from 0) of
  // `chapter` (from 1): the key's entry of the chapter, the last one for a
  // chapter past the table, doubled for a level whose name holds the
  // double-reward marker. 0 for an unknown key, an empty entry list or a
  // chapter below 1.
  int64_t GetChapterReward(std::string_view key, int64_t chapter, int32_t levelIndex) const;

  ENGINE_JSON_RECORD(CauHinhChapters)
};
