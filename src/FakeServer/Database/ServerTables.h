#pragma once
// The 32 tables of the local server's database, and the fixed facts about
// them: each table's entry key (its store entry is named after it), the
// order of loading, and which tables a save of a property key writes.
//
// Store entries: EntryName(key) = consts::ServerTableEntryPrefix +
// consts::ServerTableEntrySeparator + key, e.g. "LocalServer/GamerData".
// An entry whose text could not be read is kept aside under
// QuarantineName(key, n) = consts::ServerTableQuarantinePrefix + separator +
// key, with "#n" appended for n > 1; saves never write those entries.
//
// The tables whose record types the database knows are bound to them when
// the tables are made (so they are read in full when loaded); the others stay
// unbound until their table class first uses them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FakeServer/Database/ServerTable.h"

class PropertyList;
class RequestTransaction;

// The tables, in the order of loading.
enum class TableId : uint8_t {
  AFKRewardData,
  AutoXoaDenData,
  BattleData,  // campaign battles (BattleData records)
  BossBattle,  // boss hunt and world boss battles (BattleData records)
  BayNgayData,
  BossHuntData,
  BuildingData,
  DailyRewardOfferData,
  DanhHieuData,
  EquipmentData,
  GamerCounter,
  DailyCounter,
  GamerData,
  GrownUpData,
  GTTG,
  HeroData,
  ItemData,
  MaterialData,
  MerchantData,
  OfferStoreData,
  PetEquipData,
  PetData,
  ProgressData,
  QuestData,
  RewardAdsChest,
  TichLuyData,
  UserDisplay,
  VuonData,
  VuonGamer,
  WorldBossData,
  WorldBossGroup,
  ZomDexData,
};
inline constexpr std::size_t kServerTableCount = 32;

class ServerTables {
 public:
  // One save rule: a property key and the tables it writes, in order.
  struct SaveRule {
    std::string_view prop;
    std::vector<TableId> tables;
  };

  ServerTables();
  ~ServerTables();
  ServerTables(const ServerTables&) = delete;
  ServerTables& operator=(const ServerTables&) = delete;

  ServerTable& operator[](TableId id) { return tables_[Index(id)]; }
  const ServerTable& operator[](TableId id) const { return tables_[Index(id)]; }
  // The id of one of these tables (the table must be one of them).
  TableId IdOf(const ServerTable& table) const;
  bool Holds(const ServerTable& table) const;

  // Every table, in load order.
  static std::span<const TableId> LoadOrder();
  static std::string_view EntryKey(TableId id);
  static std::string EntryName(std::string_view entryKey);
  static std::string EntryName(TableId id) { return EntryName(EntryKey(id)); }
  // n counts from 1.
  static std::string QuarantineName(std::string_view entryKey, int n);

  // The save rules, in their order.
  static std::span<const SaveRule> SaveRules();
  // The tables a save of props writes: the rules' tables for the keys props
  // holds, in rule order, each table once. Keys without a rule add nothing.
  static std::vector<TableId> TablesFor(const PropertyList& props);

  // The running request transaction, told of every touched table (null: none).
  void SetTransaction(RequestTransaction* transaction);
  RequestTransaction* transaction() const { return transaction_; }
  // Installed on every table (see ServerTable::Bind).
  void SetUnreadableHandler(const ServerTable::UnreadableHandler& handler);

 private:
  static std::size_t Index(TableId id) { return static_cast<std::size_t>(id); }

  std::vector<ServerTable> tables_;  // by TableId, never resized
  RequestTransaction* transaction_ = nullptr;
};
