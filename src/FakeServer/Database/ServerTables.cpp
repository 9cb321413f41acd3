/*
 * Defines the fixed layout of the local database: which key each table has, which record type its
 * rows are read as, and which tables a saved property key reaches. A TableId doubles as a
 * position, so the enum, the key array and the vector of tables must stay in the same order. The
 * constructor fills the vector from the key array and then binds codecs through operator[]. The
 * static lookups work from constant data and need no ServerTables object, while the two setters
 * pass a transaction or handler on to every table.
 */
#include "FakeServer/Database/ServerTables.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "FakeServer/Database/DatabaseTexts.h"
#include "FakeServer/Database/TableBase.h"
#include "FakeServer/Database/TichLuyUI.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/UserData/ActivityRecords.h"
#include "ShareClientServer/UserData/BattleData.h"
#include "ShareClientServer/UserData/GamerData.h"
#include "ShareClientServer/UserData/PlayerRecords.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

// Position i holds the key of the TableId with value i. The compiler rejects too many keys but not
// two swapped ones, which would give both tables the other's entry key, so a new table goes at the
// same position here and in the enum.
constexpr std::array<std::string_view, kServerTableCount> kEntryKeys = {
    consts::TableKeyAFKRewardData,  consts::TableKeyAutoXoaDenData, consts::TableKeyBattleData,
    consts::TableKeyBossBattle,     consts::TableKeyBayNgayData,    consts::TableKeyBossHuntData,
    consts::TableKeyBuildingData,   consts::TableKeyDailyRewardOfferData, consts::TableKeyDanhHieuData,
    consts::TableKeyEquipmentData,  consts::TableKeyGamerCounter,   consts::TableKeyDailyCounter,
    consts::TableKeyGamerData,      consts::TableKeyGrownUpData,    consts::TableKeyGTTG,
    consts::TableKeyHeroData,       consts::TableKeyItemData,       consts::TableKeyMaterialData,
    consts::TableKeyMerchantData,   consts::TableKeyOfferStoreData, consts::TableKeyPetEquipData,
    consts::TableKeyPetData,        consts::TableKeyProgressData,   consts::TableKeyQuestData,
    consts::TableKeyRewardAdsChest, consts::TableKeyTichLuyData,    consts::TableKeyUserDisplay,
    consts::TableKeyVuonData,       consts::TableKeyVuonGamer,      consts::TableKeyWorldBossData,
    consts::TableKeyWorldBossGroup, consts::TableKeyZomDexData,
};

// Casts each position to its id, so loading follows the declaration order of the enum; position
// 12, for example, becomes GamerData.
constexpr std::array<TableId, kServerTableCount> MakeLoadOrder() {
  std::array<TableId, kServerTableCount> order{};
  for (std::size_t i = 0; i < kServerTableCount; ++i) order[i] = static_cast<TableId>(i);
  return order;
}
// Has static storage, so the span LoadOrder() returns stays valid for the whole run.
constexpr std::array<TableId, kServerTableCount> kLoadOrder = MakeLoadOrder();

// The order of the rules matters: TablesFor walks them from top to bottom, and that decides the
// order of its result. A table may stand under several keys, as GTTG does under PROP_GAMER and
// PROP_GTTG.
const std::vector<ServerTables::SaveRule>& Rules() {
  using T = TableId;
  // Built once, on the first call, and never changed, so references and spans to it remain valid.
  static const std::vector<ServerTables::SaveRule> rules = {
      {consts::PROP_GAMER,
       {T::GamerData, T::GTTG, T::MerchantData, T::BossHuntData, T::QuestData, T::MaterialData, T::DailyCounter,
        T::DailyRewardOfferData}},
      {consts::PROP_GAMER_COUNTER, {T::GamerCounter}},
      {consts::PROP_TICHLUY, {T::TichLuyData}},
      {consts::PROP_ADS_CHEST, {T::RewardAdsChest}},
      {consts::PROP_GTTG, {T::GTTG}},
      {consts::PROP_ITEMS, {T::GamerData, T::ItemData, T::EquipmentData}},
      {consts::PROP_BUILDINGS, {T::BuildingData}},
      {consts::PROP_MATERIALS, {T::MaterialData}},
      {consts::PROP_HEROES, {T::GamerData, T::EquipmentData, T::HeroData}},
      {consts::PROP_PROGRESS, {T::ProgressData}},
      {consts::PROP_OFFERS, {T::OfferStoreData}},
      {consts::PROP_AFK, {T::ProgressData, T::AFKRewardData}},
      {consts::PROP_PETS, {T::PetData, T::PetEquipData}},
      {consts::PROP_BAYNGAY, {T::BayNgayData}},
      {consts::PROP_GROWNUP, {T::GrownUpData}},
      {consts::PROP_BATTLE, {T::BattleData}},
      {consts::PROP_BOSS_BATTLE, {T::BossBattle}},
      {consts::PROP_BOSSHUNT, {T::BossHuntData}},
      {consts::PROP_QUEST, {T::QuestData}},
      {consts::PROP_WORLDBOSS, {T::BossHuntData, T::WorldBossData, T::WorldBossGroup}},
      {consts::PROP_DISPLAY, {T::UserDisplay}},
      {consts::PROP_ZOMDEX, {T::ZomDexData}},
      {consts::PROP_MERCHANT, {T::MerchantData}},
      {consts::PROP_DAILY_OFFERS, {T::DailyRewardOfferData}},
      {consts::PROP_FARM, {T::VuonData, T::VuonGamer}},
      {consts::PROP_DANHHIEU, {T::DanhHieuData}},
      {consts::PROP_AUTO_XOA_DEN, {T::AutoXoaDenData}},
      {consts::PROP_COUNTERS, {T::DailyCounter}},
  };
  return rules;
}

// The record types the database knows. The lifetime-counter and ad-chest
// tables are bound by their table classes.
void BindKnownRecords(ServerTables& t) {
  t[TableId::AFKRewardData].Bind(RowCodecOf<AFKRewardData>());
  t[TableId::AutoXoaDenData].Bind(RowCodecOf<AutoXoaDenData>());
  t[TableId::BattleData].Bind(RowCodecOf<BattleData>());
  // Shares the BattleData codec with the table above; the rows themselves stay in separate tables.
  t[TableId::BossBattle].Bind(RowCodecOf<BattleData>());
  t[TableId::BayNgayData].Bind(RowCodecOf<BayNgayData>());
  t[TableId::BossHuntData].Bind(RowCodecOf<BossHuntData>());
  t[TableId::BuildingData].Bind(RowCodecOf<BuildingData>());
  t[TableId::DailyRewardOfferData].Bind(RowCodecOf<DailyRewardOfferData>());
  t[TableId::DanhHieuData].Bind(RowCodecOf<DanhHieuData>());
  t[TableId::EquipmentData].Bind(RowCodecOf<EquipmentData>());
  t[TableId::DailyCounter].Bind(RowCodecOf<DailyCounter>());
  t[TableId::GamerData].Bind(RowCodecOf<GamerData>());
  t[TableId::GrownUpData].Bind(RowCodecOf<GrownUpData>());
  t[TableId::GTTG].Bind(RowCodecOf<GTTG>());
  t[TableId::HeroData].Bind(RowCodecOf<HeroData>());
  t[TableId::ItemData].Bind(RowCodecOf<ItemData>());
  t[TableId::MaterialData].Bind(RowCodecOf<MaterialData>());
  t[TableId::MerchantData].Bind(RowCodecOf<MerchantData>());
  t[TableId::OfferStoreData].Bind(RowCodecOf<OfferStoreData>());
  t[TableId::PetEquipData].Bind(RowCodecOf<PetEquipData>());
  t[TableId::PetData].Bind(RowCodecOf<PetData>());
  t[TableId::ProgressData].Bind(RowCodecOf<ProgressData>());
  t[TableId::QuestData].Bind(RowCodecOf<QuestData>());
  t[TableId::TichLuyData].Bind(RowCodecOf<TichLuyData>());
  t[TableId::UserDisplay].Bind(RowCodecOf<UserDisplay>());
  t[TableId::VuonData].Bind(RowCodecOf<VuonData>());
  t[TableId::VuonGamer].Bind(RowCodecOf<VuonGamer>());
  t[TableId::WorldBossData].Bind(RowCodecOf<WorldBossData>());
  t[TableId::WorldBossGroup].Bind(RowCodecOf<WorldBossGroup>());
  t[TableId::ZomDexData].Bind(RowCodecOf<ZomDexData>());
}

}  // namespace

ServerTables::ServerTables() {
  // Reserving the full count first keeps the tables from being relocated while the vector fills.
  tables_.reserve(kServerTableCount);
  for (std::string_view key : kEntryKeys) tables_.emplace_back(std::string(key));
  // Must follow the loop, because binding indexes tables_ without a bounds check.
  BindKnownRecords(*this);
}

ServerTables::~ServerTables() = default;

TableId ServerTables::IdOf(const ServerTable& table) const {
  // The subtraction below is only meaningful for an element of tables_, so any other table is
  // refused with an exception.
  if (!Holds(table)) throw std::invalid_argument("table " + table.entryKey() + " is not one of these tables");
  // The distance from the first element is the id: the table at position 12 gives GamerData.
  return static_cast<TableId>(&table - tables_.data());
}

// Compares addresses, not keys or contents, so a table of another ServerTables object with the
// same entry key is not held.
bool ServerTables::Holds(const ServerTable& table) const {
  return !tables_.empty() && &table >= tables_.data() && &table < tables_.data() + tables_.size();
}

std::span<const TableId> ServerTables::LoadOrder() { return kLoadOrder; }

// Unlike operator[], at() checks the range: an id of 32 or more throws std::out_of_range.
std::string_view ServerTables::EntryKey(TableId id) { return kEntryKeys.at(Index(id)); }

std::string ServerTables::EntryName(std::string_view entryKey) {
  std::string name(consts::ServerTableEntryPrefix);
  name += consts::ServerTableEntrySeparator;
  name += entryKey;
  return name;
}

std::string ServerTables::QuarantineName(std::string_view entryKey, int n) {
  std::string name(consts::ServerTableQuarantinePrefix);
  name += consts::ServerTableEntrySeparator;
  name += entryKey;
  // The first name carries no number, and n = 2 is the first to get one. Zero or a negative n
  // gives the same name as 1, so callers have to count from 1 to get distinct names.
  if (n > 1) {
    name += consts::ServerTableQuarantineCounter;
    name += std::to_string(n);
  }
  return name;
}

std::span<const ServerTables::SaveRule> ServerTables::SaveRules() { return Rules(); }

// The order in which props holds its keys has no effect. With PROP_ITEMS and PROP_GAMER, the gamer
// rule comes first and adds its eight tables; the items rule then skips GamerData, already taken,
// and adds ItemData and EquipmentData, ten tables in all.
std::vector<TableId> ServerTables::TablesFor(const PropertyList& props) {
  std::vector<TableId> tables;
  // One flag per table, indexed by id, drops duplicates without searching the result and keeps the
  // place of the first occurrence.
  std::array<bool, kServerTableCount> taken{};
  for (const SaveRule& rule : Rules()) {
    if (!props.Contains(rule.prop)) continue;
    for (TableId id : rule.tables) {
      if (taken[Index(id)]) continue;
      taken[Index(id)] = true;
      tables.push_back(id);
    }
  }
  return tables;
}

// Keeps the pointer without owning it, so it has to be replaced or set to null before the
// transaction is destroyed. Each table is given it as well, since rows are touched through the
// single tables and not through this class.
void ServerTables::SetTransaction(RequestTransaction* transaction) {
  transaction_ = transaction;
  for (ServerTable& table : tables_) table.SetTransaction(transaction);
}

// The handler is not kept in this object, only handed to the tables. The constructor's Bind calls
// have already run by the time a caller can install one.
void ServerTables::SetUnreadableHandler(const ServerTable::UnreadableHandler& handler) {
  for (ServerTable& table : tables_) table.SetUnreadableHandler(handler);
}
