#pragma once
// The player list tables, many rows per player under row ids, listed through
// the player index (TableBase.h):
//   BossHuntUI          the boss-hunt state, one row per (player, boss Name)
//   BuildingUI          the city's buildings, found by ID
//   DailyRewardOfferUI  the daily reward offers, one row per (player, Name)
//   VuonUI              the farm: one plot row per (player, Slot), and the
//                       farm owner's row per player under the player key
// A row's key fields (ID, GID, Name or Slot) never change after insertion:
// an update finds the row by them and writes the value fields only. An
// operation given a null record does nothing and answers null. Without a
// loaded database every operation answers null and changes nothing.

#include <cstdint>
#include <string_view>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

class BossHuntUI {
 public:
  BossHuntUI() = delete;

  static RowCopies<BossHuntData> GetAll(int64_t gid);
  static RowCopy<BossHuntData> FindByName(int64_t gid, std::string_view bossName);
  // The player's row of data's Name takes level, freeNumToday, adNumToday
  // and playCount; without one, a new row (new row id, GID, Name and those
  // four) is inserted.
  static StoredRow<BossHuntData> Update(const Ref<BossHuntData>& data);
};

class BuildingUI {
 public:
  BuildingUI() = delete;

  static RowCopies<BuildingData> GetAll(int64_t gid);
  // Gives data a new row id and inserts data itself (indexed under its GID).
  static void Add(const Ref<BuildingData>& data);
  // The row of data's ID, when there is one, takes EXP and Level ...
  static void UpdateLevelExp(const Ref<BuildingData>& data);
  // ... UpradeTime ...
  static void SetUpgradeTime(const Ref<BuildingData>& data);
  // ... or all three.
  static void UpdateLevelExpTime(const Ref<BuildingData>& data);
};

class DailyRewardOfferUI {
 public:
  DailyRewardOfferUI() = delete;

  static RowCopies<DailyRewardOfferData> GetAll(int64_t gid);
  // The player's row of data's Name takes lastIndex, lastClaim and
  // allClaimed; without one, a new row with those is inserted.
  static void Update(const Ref<DailyRewardOfferData>& data);
};

class VuonUI {
 public:
  VuonUI() = delete;

  static RowCopies<VuonData> GetPlots(int64_t gid);
  // The player's plot of data's Slot takes Plant, STime, Duration and
  // Status; without one, a new plot (new row id, GID, Slot and those four)
  // is inserted. A plot emptied by a harvest keeps its row.
  static RowCopy<VuonData> SavePlot(const Ref<VuonData>& data);
  static void UpdatePlot(const Ref<VuonData>& data);

  static RowCopy<VuonGamer> GetGamer(int64_t gid);
  // The farm owner's row (created with the GID when missing) takes
  // MinuteGetDebuff, LoaiDebuff and Reward (the same reward object, shared
  // with the copy answered).
  static RowCopy<VuonGamer> SaveGamer(const Ref<VuonGamer>& data);
};
