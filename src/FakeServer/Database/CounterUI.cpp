/*
 * Keeps named counters per player in two tables, one for lifetime counts and one for daily counts.
 * Names are matched through table_rows::NameEquals, and a counter comes into being when it is
 * first needed. Lifetime operations share FindOrCreate and ask for a save after a change. Daily
 * ones ask for none here, and they start over when ResetAll removes their rows.
 */
#include "FakeServer/Database/CounterUI.h"

#include <string>
#include <utility>
#include <vector>

#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

ENGINE_JSON_DEFINE(GamerCounter, ID, GID, Name, Count)

Ref<GamerCounter> GamerCounter::Clone() const { return New<GamerCounter>(*this); }

namespace {

using LifetimeTable = TableBase<GamerCounter, TableId::GamerCounter>;
using DailyTable = TableBase<DailyCounter, TableId::DailyCounter>;

// The test holds only a view of the name, so use it while the caller's text is alive, as the
// lookups here do. The generic parameter lets it serve both counter types.
auto NameIs(std::string_view name) {
  return [name](const auto& counter) { return table_rows::NameEquals(counter.Name, name); };
}

// Names just the lifetime counter property, and does nothing when there is no database instance.
void RequestLifetimeSave() {
  if (FakeServerDataBase* db = FakeServerDataBase::instance) db->RequestSave(PropertyList{consts::PROP_GAMER_COUNTER});
}

// The player's stored lifetime counter of that name, created with Count
// initial when missing; created tells which.
Ref<GamerCounter> FindOrCreate(TypedTable<GamerCounter>& table, int64_t gid, std::string_view name, int64_t initial,
                               bool& created) {
  // Set on every path, so callers can rely on it whatever they passed in.
  created = false;
  if (Ref<GamerCounter> row = table.FindStored(gid, NameIs(name))) return row;
  auto fresh = New<GamerCounter>();
  fresh->Name = std::string(name);
  fresh->Count = initial;
  created = true;
  return table.InsertRow(gid, std::move(fresh));
}

}  // namespace

// ---- GamerCounterUI ------------------------------------------------------------

RowCopies<GamerCounter> GamerCounterUI::GetAll(int64_t gid) {
  auto table = LifetimeTable::Open();
  if (!table) return nullptr;
  return table->List(gid);
}

RowCopy<GamerCounter> GamerCounterUI::Get(int64_t gid, std::string_view name) {
  auto table = LifetimeTable::Open();
  if (!table) return nullptr;
  bool created = false;
  Ref<GamerCounter> row = FindOrCreate(*table, gid, name, 0, created);
  // Reading a counter that exists changes nothing and asks for no save; only the row made by this
  // call does.
  if (created) RequestLifetimeSave();
  return TypedTable<GamerCounter>::Copy(row);
}

RowCopy<GamerCounter> GamerCounterUI::Increment(int64_t gid, std::string_view name, int64_t amount) {
  auto table = LifetimeTable::Open();
  if (!table) return nullptr;
  bool created = false;
  Ref<GamerCounter> row = FindOrCreate(*table, gid, name, amount, created);
  // A new row already starts at amount, so adding again would count it twice. Adding 5 gives 5 for
  // a missing counter and 12 for one that stood at 7.
  if (!created) row->Count = checked::Add(row->Count, amount);
  RequestLifetimeSave();
  return TypedTable<GamerCounter>::Copy(row);
}

RowCopy<GamerCounter> GamerCounterUI::Set(int64_t gid, std::string_view name, int64_t value) {
  auto table = LifetimeTable::Open();
  if (!table) return nullptr;
  bool created = false;
  Ref<GamerCounter> row = FindOrCreate(*table, gid, name, value, created);
  // Needed for a row that was already there; a new one has the value from its creation.
  row->Count = value;
  RequestLifetimeSave();
  return TypedTable<GamerCounter>::Copy(row);
}

// ---- GamerDailyCounterUI -------------------------------------------------------

RowCopies<DailyCounter> GamerDailyCounterUI::GetAll(int64_t gid) {
  auto table = DailyTable::Open();
  if (!table) return nullptr;
  return table->List(gid);
}

// Unlike the lifetime Get, reading daily counters never creates one: rows begin here, with the
// first increment.
RowCopy<DailyCounter> GamerDailyCounterUI::Increment(int64_t gid, std::string_view name, int64_t amount) {
  auto table = DailyTable::Open();
  if (!table) return nullptr;
  Ref<DailyCounter> row = table->FindStored(gid, NameIs(name));
  if (row) {
    row->Count = checked::Add(row->Count, amount);
  } else {
    auto fresh = New<DailyCounter>();
    fresh->Name = std::string(name);
    fresh->Count = amount;
    // Stamped at creation only. Later increments neither compare nor move the date, so a row goes
    // on counting until it is removed.
    fresh->Date = TimeUtils::UtcToday();
    row = table->InsertRow(gid, std::move(fresh));
  }
  return TypedTable<DailyCounter>::Copy(row);
}

// Rows are removed rather than set to 0, so the next increment creates a fresh one with that day's
// date. The answer is the number of rows removed, and 0 can also mean that the table could not be
// opened.
int64_t GamerDailyCounterUI::ResetAll(int64_t gid) {
  auto table = DailyTable::Open();
  if (!table) return 0;
  int64_t dropped = 0;
  for (const std::string& key : table_rows::PlayerRowKeys(*table, gid))
    if (table->RemoveRow(key)) ++dropped;
  return dropped;
}
