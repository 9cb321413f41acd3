#pragma once
// The player feature tables, one row per player under the player key (the
// GID in decimal):
//   AfkRewardUI    idle rewards (AFKRewardData)
//   AutoXoaDenUI   the automatic lamp's dismantle settings (AutoXoaDenData)
//   BayNgayUI      the seven-day login calendar (BayNgayData)
//   DanhHieuUI     the kitchen's chef title (DanhHieuData)
//   EquipmentUI    the equipped hero and slots (EquipmentData)
//   UserDisplayUI  the public profile (UserDisplay)
//   ZomDexUI       the zombie index (ZomDexData)
// Each operation says whether it answers a copy or the stored row
// (TableRows.h). An operation given a null record does nothing and answers
// null. Without a loaded database every operation answers null and changes
// nothing.

#include <cstdint>
#include <vector>

#include "Engine/DateTime.h"
#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

class AfkRewardUI {
 public:
  AfkRewardUI() = delete;

  // Idle times earlier than this (1 January 2024, 00:00 UTC) are repaired
  // by GetOrCreate.
  static engine::DateTime CutOff();

  // Creates a missing row (GID, the three times now, a new empty reward
  // bag), gives a stored row without a reward bag an empty one, then repairs
  // the stored times against CutOff: lastClaimTime becomes now,
  // lastDropMatTime and lastDropSeedTime become lastClaimTime (as repaired).
  // The copy shares afkRewards with the stored row.
  static RowCopy<AFKRewardData> GetOrCreate(int64_t gid);
  // An existing row takes the three times and afkRewards (the same object).
  static void Update(const Ref<AFKRewardData>& data);
};

class AutoXoaDenUI {
 public:
  AutoXoaDenUI() = delete;

  static RowCopy<AutoXoaDenData> Get(int64_t gid);
  // The row (inserted when missing) takes MaxNum and MinRarity.
  static RowCopy<AutoXoaDenData> Upsert(const Ref<AutoXoaDenData>& data);
};

class BayNgayUI {
 public:
  BayNgayUI() = delete;

  static RowCopy<BayNgayData> Get(int64_t gid);
  // The row (created with the GID when missing) takes claimProgress and
  // lastClaimTime.
  static StoredRow<BayNgayData> Update(const Ref<BayNgayData>& data);
};

class DanhHieuUI {
 public:
  DanhHieuUI() = delete;

  // Creates a missing row (all four indexes 0).
  static RowCopy<DanhHieuData> Get(int64_t gid);
  // On the existing row of data's GID: the three step indexes back to 0,
  // DanhHieuIdx + 1. Throws std::runtime_error when the player has no row.
  static RowCopy<DanhHieuData> RaiseTitle(const Ref<DanhHieuData>& data);
  // One more step of that kind; null when the player has no row.
  static RowCopy<DanhHieuData> RaiseAtk(const Ref<DanhHieuData>& data);
  static RowCopy<DanhHieuData> RaiseDef(const Ref<DanhHieuData>& data);
  static RowCopy<DanhHieuData> RaiseHp(const Ref<DanhHieuData>& data);
};

class EquipmentUI {
 public:
  EquipmentUI() = delete;

  static RowCopy<EquipmentData> Get(int64_t gid);
  // Inserts data itself as the player's row; DuplicateKeyError when the
  // player has one already.
  static void Add(const Ref<EquipmentData>& data);
  // An existing row takes that one field of data.
  static void SetHero(const Ref<EquipmentData>& data);
  static void SetGiap(const Ref<EquipmentData>& data);
  static void SetMu(const Ref<EquipmentData>& data);
  static void SetTay(const Ref<EquipmentData>& data);
  static void SetChan(const Ref<EquipmentData>& data);
  // Slot 1 to 6: an existing row takes Vk<slot> of data; any other slot
  // changes nothing.
  static void SetWeaponSlot(const Ref<EquipmentData>& data, int32_t slot);
};

class UserDisplayUI {
 public:
  UserDisplayUI() = delete;

  // A copy per listed GID that has a row, in the list's order (a GID listed
  // twice gives two copies).
  static RowCopies<UserDisplay> GetMany(const std::vector<int64_t>& gids);
  static RowCopy<UserDisplay> Get(int64_t gid);
  // The row (created with the GID when missing) takes Name, Ava, Progress.
  static RowCopy<UserDisplay> Upsert(const Ref<UserDisplay>& data);
  static void Save(const Ref<UserDisplay>& data);
};

class ZomDexUI {
 public:
  ZomDexUI() = delete;

  static StoredRow<ZomDexData> GetData(int64_t gid);
  // The row (created with the GID when missing) takes data's zomStatus. The
  // record holds its map by value, so the row takes a copy of it: later
  // changes reach the table through the answered stored row, not through
  // the argument (unless the argument is the stored row itself).
  static StoredRow<ZomDexData> Save(const Ref<ZomDexData>& data);
};
