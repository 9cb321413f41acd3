#pragma once
// The shared machinery of the table classes (the static classes whose names
// end in UI): typed access to one ServerTable.
//
//   TypedTable<T>      a view of one table as rows of record T. Making one
//                      binds the table to T. Every operation of the view
//                      that hands out a stored row or changes rows marks the
//                      table changed (ServerTable::Touch, which also tells
//                      the request transaction; an operation on one key
//                      marks that row alone, ServerTable::TouchRow), so
//                      that a view kept across a request or a save still
//                      tells the table. Reads that
//                      hand out copies mark nothing when the record's copy
//                      is its own (kCopyIsOwn below); a record whose copy
//                      shares parts with the stored row (an item's Stats,
//                      a battle's arrays and maps, the idle, farm and ad
//                      chest rewards, the merchant's cards, an offer's
//                      configuration) marks its table at every read, since
//                      a change through the copy's shared part is a change
//                      of the stored row.
//   TableBase<T, Id>   for a table class: Open() answers the view of the
//                      running database's table Id, or nothing when there
//                      is no loaded database (every operation then answers
//                      nothing and changes nothing).
//
// A table class is then a few lines per operation:
//
//   class TichLuyUI {
//     using Table = TableBase<TichLuyData, TableId::TichLuyData>;
//     static Ref<TichLuyData> Get(int64_t gid, std::string_view name) {
//       auto table = Table::Open();
//       if (!table) return nullptr;
//       return table->Find(gid, [&](const TichLuyData& c) { return TextOf(c.Name) == name; });
//     }
//   };
//
// Copy or stored row: Get, List and Find answer copies (the record's Clone
// when it has one, else its copy constructor: a copy shares what the record
// refers to, as the record's own copy rules say); GetStored, ListStored and
// FindStored answer the stored rows themselves, which the caller changes in
// place. Insert, Put and GetOrCreateStored keep the given object as the
// stored row.
//
// Read-only views: ListViews and FindView answer the stored rows themselves
// as const records, and mark nothing: a request that only reads a table
// through views leaves it matching its store entry, so it is neither kept
// for a rollback nor serialised again. A viewed row is changed only through
// ChangeRow (or another changing call), which marks the table before the
// change. Debug builds prove it for every request: a table viewed during a
// request must write the same text at its end unless the request marked it
// first (RequestTransaction).
//
// Row-id tables: records with an `ID` (Text) and a `GID` (int64_t) field,
// keyed by ID, one player's rows listed through the table's player index:
//   List      the player's entry, in order, skipping ids no longer in the
//             table; without an entry, a scan of the whole table in its
//             order, which makes the entry when it finds rows (a player
//             without rows leaves no entry and is scanned each time).
//   InsertRow a new row id from ObjectId::NewId, the player's GID, inserted
//             and indexed.
// Every change through this view keeps the index right: an inserted row of
// a player with an entry is appended to it, a removed row is dropped from
// it. Rows removed behind the view's back are skipped when listed.
//
// Lists are new lists, owned by the caller: keep one in a variable before
// iterating over it. `for (auto& r : *table->ListStored(gid))` frees the list
// before the loop body runs (the temporary handle dies with the range's
// initialisation in C++20).
//
// Header-only templates: include this from a table class's .cpp, not from
// its header.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Json.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/ObjectId.h"
#include "FakeServer/Database/ServerTable.h"
#include "FakeServer/Database/ServerTables.h"
#include "ShareClientServer/SharedTypes.h"

namespace table_detail {

template <class T>
std::string_view RecordName() {
  if constexpr (requires { T::EngineJsonName_(); }) {
    return T::EngineJsonName_();
  } else {
    return "record";
  }
}

template <class T>
std::shared_ptr<void> ReadRow(const boost::json::value& row, const engine::JsonPath& path) {
  auto record = std::make_shared<T>();
  engine::json::Read(row, *record, path);
  return record;
}

template <class T>
void WriteRow(engine::JsonWriter& w, const void* row) {
  engine::json::Write(w, *static_cast<const T*>(row));
}

template <class T>
concept HasRowId = requires(T& r) {
  r.ID = Text();
  r.GID = int64_t();
};

template <class T>
concept HasGid = requires(const T& r) { static_cast<int64_t>(r.GID); };

// True for a record whose copy (Clone or copy constructor) shares nothing
// with its source: its fields are values, texts and owned lists only.
// Listed one by one; a record not listed is taken to share.
template <class T>
inline constexpr bool kCopyIsOwn = false;

// For a record whose copy shares parts: true when one of the row's shared
// parts is held by anything but the row (a copy, say), which could then
// change the stored row without touching its table. Defined for each such
// record in TableBase.cpp; a record without a definition answers true.
template <class T>
bool PartsHeldElsewhere(const void* /*row*/) {
  return true;
}

template <class T>
constexpr auto PartsCheckOf() -> bool (*)(const void*) {
  if constexpr (kCopyIsOwn<T>) {
    return nullptr;
  } else {
    return &PartsHeldElsewhere<T>;
  }
}

}  // namespace table_detail

struct GamerData;
struct HeroData;
struct EquipmentData;
struct MaterialData;
struct ProgressData;
struct PetData;
struct PetEquipData;
struct GTTG;
struct BuildingData;
struct BayNgayData;
struct GrownUpData;
struct BossHuntData;
struct QuestData;
struct WorldBossData;
struct UserDisplay;
struct WorldBossGroup;
struct ZomDexData;
struct DailyRewardOfferData;
struct DailyCounter;
struct DanhHieuData;
struct VuonData;
struct AutoXoaDenData;
struct GamerCounter;
struct TichLuyData;
struct ItemData;
struct BattleData;
struct AFKRewardData;
struct VuonGamer;
struct RewardAdsChest;
struct MerchantData;
struct OfferStoreData;

namespace table_detail {
template <> inline constexpr bool kCopyIsOwn<GamerData> = true;
template <> inline constexpr bool kCopyIsOwn<HeroData> = true;
template <> inline constexpr bool kCopyIsOwn<EquipmentData> = true;
template <> inline constexpr bool kCopyIsOwn<MaterialData> = true;
template <> inline constexpr bool kCopyIsOwn<ProgressData> = true;
template <> inline constexpr bool kCopyIsOwn<PetData> = true;
template <> inline constexpr bool kCopyIsOwn<PetEquipData> = true;
template <> inline constexpr bool kCopyIsOwn<GTTG> = true;
template <> inline constexpr bool kCopyIsOwn<BuildingData> = true;
template <> inline constexpr bool kCopyIsOwn<BayNgayData> = true;
template <> inline constexpr bool kCopyIsOwn<GrownUpData> = true;
template <> inline constexpr bool kCopyIsOwn<BossHuntData> = true;
template <> inline constexpr bool kCopyIsOwn<QuestData> = true;
template <> inline constexpr bool kCopyIsOwn<WorldBossData> = true;
template <> inline constexpr bool kCopyIsOwn<UserDisplay> = true;
template <> inline constexpr bool kCopyIsOwn<WorldBossGroup> = true;
template <> inline constexpr bool kCopyIsOwn<ZomDexData> = true;
template <> inline constexpr bool kCopyIsOwn<DailyRewardOfferData> = true;
template <> inline constexpr bool kCopyIsOwn<DailyCounter> = true;
template <> inline constexpr bool kCopyIsOwn<DanhHieuData> = true;
template <> inline constexpr bool kCopyIsOwn<VuonData> = true;
template <> inline constexpr bool kCopyIsOwn<AutoXoaDenData> = true;
template <> inline constexpr bool kCopyIsOwn<GamerCounter> = true;
template <> inline constexpr bool kCopyIsOwn<TichLuyData> = true;

template <> bool PartsHeldElsewhere<ItemData>(const void* row);
template <> bool PartsHeldElsewhere<BattleData>(const void* row);
template <> bool PartsHeldElsewhere<AFKRewardData>(const void* row);
template <> bool PartsHeldElsewhere<VuonGamer>(const void* row);
template <> bool PartsHeldElsewhere<RewardAdsChest>(const void* row);
template <> bool PartsHeldElsewhere<MerchantData>(const void* row);
template <> bool PartsHeldElsewhere<OfferStoreData>(const void* row);
}  // namespace table_detail

// The codec of record T; the same object for every caller.
template <class T>
const RowCodec& RowCodecOf() {
  static const RowCodec codec{table_detail::RecordName<T>(), &table_detail::ReadRow<T>,
                              &table_detail::WriteRow<T>, table_detail::PartsCheckOf<T>()};
  return codec;
}

// The key of a player's row in a one-row-per-player table: the GID in
// decimal, no padding.
std::string PlayerKey(int64_t gid);

template <class T>
class TypedTable {
 public:
  using Record = T;

  // Reads of the table mark it changed (see the header comment).
  static constexpr bool kReadsMark = !table_detail::kCopyIsOwn<T>;

  // Binds the table to T; marks nothing (each operation marks as it needs).
  explicit TypedTable(ServerTable& table) : table_(&table) { table.Bind(RowCodecOf<T>()); }

  ServerTable& table() const { return *table_; }
  std::size_t size() const { return table_->size(); }

  // The record's copy: its Clone when it has one, else its copy constructor.
  static Ref<T> Copy(const Ref<T>& row) {
    if (!row) return nullptr;
    if constexpr (requires { { row->Clone() } -> std::convertible_to<Ref<T>>; }) {
      return row->Clone();
    } else {
      return std::make_shared<T>(*row);
    }
  }

  // ---- by key -----------------------------------------------------------------

  Ref<T> GetStored(std::string_view key) const { return RowOf(UseRow(key), key); }
  Ref<T> Get(std::string_view key) const { return Copy(RowOf(ReadRow(key), key)); }
  bool Contains(std::string_view key) const { return table_->Contains(key); }

  // Adds the row under key and answers it; DuplicateKeyError when the key has
  // a row already.
  Ref<T> Insert(const std::string& key, Ref<T> row) {
    CheckRow(row);
    if (!UseRow(key).Insert(key, row)) throw DuplicateKeyError("table " + table_->entryKey() + " has a row " + key);
    Indexed(*row, key);
    return row;
  }
  // Adds or replaces the row under key and answers it.
  Ref<T> Put(const std::string& key, Ref<T> row) {
    CheckRow(row);
    if (Ref<T> old = GetStored(key)) Unindexed(*old, key);
    UseRow(key).Put(key, row);
    Indexed(*row, key);
    return row;
  }
  // False when the key had no row.
  bool Remove(std::string_view key) {
    Ref<T> old = GetStored(key);
    if (!old) return false;
    Unindexed(*old, key);
    return table_->Erase(key);
  }

  // The stored row of key; when missing, make() (a Ref<T>) is inserted first.
  template <class Make>
  Ref<T> GetOrCreateStored(const std::string& key, Make&& make) {
    if (Ref<T> row = GetStored(key)) return row;
    return Insert(key, std::forward<Make>(make)());
  }

  // Runs change(T&) on the stored row of key; false, and nothing run, when
  // the key has no row.
  template <class Change>
  bool Modify(std::string_view key, Change&& change) {
    Ref<T> row = GetStored(key);
    if (!row) return false;
    std::forward<Change>(change)(*row);
    return true;
  }

  // f(const std::string& key, const Ref<T>& storedRow) for every row, in order.
  template <class F>
  void ForEachStored(F&& f) const {
    for (const auto& [key, row] : Use().rows())
      if (row) f(key, std::static_pointer_cast<T>(row));
  }

  // ---- row-id tables ----------------------------------------------------------

  ListRef<Ref<T>> ListStored(int64_t gid) {
    Use();
    return Listed(gid);
  }
  ListRef<Ref<T>> List(int64_t gid) {
    Read();
    auto list = Listed(gid);
    for (auto& row : *list) row = Copy(row);
    return list;
  }

  // The first of the player's rows (in List order) that match(const T&)
  // accepts, or null.
  template <class Match>
  Ref<T> FindStored(int64_t gid, Match&& match) {
    Use();
    return Found(gid, std::forward<Match>(match));
  }
  template <class Match>
  Ref<T> Find(int64_t gid, Match&& match) {
    Read();
    return Copy(Found(gid, std::forward<Match>(match)));
  }

  // Gives the row a new row id and the player's GID, inserts it under the id
  // and indexes it; answers the stored row.
  Ref<T> InsertRow(int64_t gid, Ref<T> row) {
    static_assert(table_detail::HasRowId<T>, "row-id tables need rows with ID and GID");
    CheckRow(row);
    std::string id = ObjectId::NewId();
    row->ID = id;
    row->GID = gid;
    // Make sure the player's entry covers the older rows before it grows.
    ListStored(gid);
    Insert(id, row);
    if (!table_->IndexOf(gid)) table_->SetIndex(gid, {id});
    return row;
  }

  // Removes a row by its row id; false when it was missing.
  bool RemoveRow(std::string_view id) { return Remove(id); }

  // ---- read-only views ----------------------------------------------------------

  // The player's stored rows, read-only; marks nothing.
  ListRef<Ref<const T>> ListViews(int64_t gid) {
    View();
    auto views = NewList<Ref<const T>>();
    if (const std::vector<ServerTable::Row>* rows = table_->IndexedRows(gid)) {
      views->reserve(rows->size());
      for (const ServerTable::Row& row : *rows) views->push_back(std::static_pointer_cast<const T>(row));
      return views;
    }
    const ListRef<Ref<T>> rows = Listed(gid);  // scans, and makes the player's entry
    views->reserve(rows->size());
    for (Ref<T>& row : *rows) views->push_back(std::move(row));
    return views;
  }
  // The first of the player's stored rows that match(const T&) accepts,
  // read-only, or null; marks nothing.
  template <class Match>
  Ref<const T> FindView(int64_t gid, Match&& match) {
    View();
    return Found(gid, std::forward<Match>(match));
  }
  // Runs change(T&) on the stored row that view shows, marking the table
  // first; false, and nothing run, when view is not a row of this table.
  template <class Change>
  bool ChangeRow(const Ref<const T>& view, Change&& change) {
    if (!view) return false;
    Ref<T> row;
    if constexpr (table_detail::HasRowId<T>) {
      if (view->ID) row = GetStored(*view->ID);
    }
    if (row.get() != view.get()) {
      // Looked for among all rows: a table keyed otherwise, or a row whose
      // ID is not its key (a hand-edited store).
      row = nullptr;
      ForEachStored([&](const std::string&, const Ref<T>& stored) {
        if (stored.get() == view.get()) row = stored;
      });
      if (!row) return false;
    }
    std::forward<Change>(change)(*row);
    return true;
  }

 private:
  // The table, touched: the caller is about to hand out or change rows.
  ServerTable& Use() const {
    table_->Touch();
    return *table_;
  }
  // The same for the row of key alone.
  ServerTable& UseRow(std::string_view key) const {
    table_->TouchRow(key);
    return *table_;
  }
  // The table, for a read that hands out copies only.
  ServerTable& Read() const {
    if constexpr (kReadsMark) table_->Touch();
    return *table_;
  }
  ServerTable& ReadRow(std::string_view key) const {
    if constexpr (kReadsMark) table_->TouchRow(key);
    return *table_;
  }
  // The table, for a read that hands out read-only views.
  ServerTable& View() const {
    table_->Viewed();
    return *table_;
  }
  static Ref<T> RowOf(const ServerTable& table, std::string_view key) {
    const ServerTable::Row* row = table.Find(key);
    return row ? std::static_pointer_cast<T>(*row) : nullptr;
  }
  // The player's stored rows; the caller has touched the table as it needs.
  ListRef<Ref<T>> Listed(int64_t gid) {
    static_assert(table_detail::HasGid<T>, "listing needs rows with a GID");
    auto list = NewList<Ref<T>>();
    if (const std::vector<ServerTable::Row>* rows = table_->IndexedRows(gid)) {
      list->reserve(rows->size());
      for (const ServerTable::Row& row : *rows) list->push_back(std::static_pointer_cast<T>(row));
      return list;
    }
    std::vector<std::string> found;
    for (const auto& [key, row] : table_->rows()) {
      if (!row || static_cast<const T*>(row.get())->GID != gid) continue;
      found.push_back(key);
      list->push_back(std::static_pointer_cast<T>(row));
    }
    if (!found.empty()) table_->SetIndex(gid, std::move(found));
    return list;
  }
  template <class Match>
  Ref<T> Found(int64_t gid, Match&& match) {
    const ListRef<Ref<T>> list = Listed(gid);
    for (const Ref<T>& row : *list)
      if (match(static_cast<const T&>(*row))) return row;
    return nullptr;
  }
  void CheckRow(const Ref<T>& row) const {
    if (!row) throw std::invalid_argument("table " + table_->entryKey() + ": a row cannot be null");
  }
  void Indexed(const T& row, const std::string& key) {
    if constexpr (table_detail::HasGid<T>) table_->AddToIndex(row.GID, key);
  }
  void Unindexed(const T& row, std::string_view key) {
    if constexpr (table_detail::HasGid<T>) table_->RemoveFromIndex(row.GID, key);
  }

  ServerTable* table_;
};

// For a table class: the running database's table Id as rows of T.
template <class T, TableId Id>
struct TableBase {
  using Rows = TypedTable<T>;

  // The table (bound to T), or nothing when the database is missing
  // or not loaded.
  static std::optional<TypedTable<T>> Open() {
    ServerTables* tables = FakeServerDataBase::CurrentTables();
    if (!tables) return std::nullopt;
    return TypedTable<T>((*tables)[Id]);
  }
};

// For the one-row-per-player tables: the player's stored row, created with
// only its GID when missing.
template <class T>
Ref<T> PlayerRowOrNew(TypedTable<T>& table, int64_t gid) {
  return table.GetOrCreateStored(PlayerKey(gid), [gid] {
    auto row = New<T>();
    row->GID = gid;
    return row;
  });
}

// For the one-row-per-player tables: runs change(T& row, const T& data) on
// the stored row of data's GID when there is one.
template <class T, TableId Id, class Change>
void ChangePlayerRow(const Ref<T>& data, Change&& change) {
  if (!data) return;
  auto table = TableBase<T, Id>::Open();
  if (!table) return;
  table->Modify(PlayerKey(data->GID), [&](T& row) { change(row, *data); });
}
