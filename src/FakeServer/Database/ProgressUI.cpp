/*
 * Keeps one progress row and one quest row per player, both written through UpsertRow. That helper
 * takes two actions, one that fills a new row and one that changes an existing row, and runs
 * exactly one of them. Where both cases should end the same, the caller passes the same lambda
 * twice.
 */
#include "FakeServer/Database/ProgressUI.h"

#include "FakeServer/Database/TableBase.h"

namespace {

using ProgressTable = TableBase<ProgressData, TableId::ProgressData>;
using QuestTable = TableBase<QuestData, TableId::QuestData>;

// The player's stored row, inserted with init(row) when missing; change(row)
// runs on a row that was there already. Answers a copy.
template <class T, TableId Id, class Init, class Change>
Ref<T> UpsertRow(int64_t gid, Init&& init, Change&& change) {
  auto table = TableBase<T, Id>::Open();
  if (!table) return nullptr;
  Ref<T> row = table->GetStored(PlayerKey(gid));
  // A row just created must not also be changed: a first AdvanceLevel gives Level 1, not 2.
  if (row) {
    change(*row);
  } else {
    auto fresh = New<T>();
    fresh->GID = gid;
    init(*fresh);
    row = table->Insert(PlayerKey(gid), std::move(fresh));
  }
  // Copied last, so the answer holds the new values while the stored row stays out of the caller's
  // reach.
  return TypedTable<T>::Copy(row);
}

}  // namespace

RowCopy<ProgressData> ProgressUI::Get(int64_t gid) {
  auto table = ProgressTable::Open();
  if (!table) return nullptr;
  if (Ref<ProgressData> row = table->Get(PlayerKey(gid))) return row;
  // Reached only when the row is missing, so this creates the first row and raises no level. A
  // first read therefore writes to the table.
  return AdvanceLevel(gid);
}

RowCopy<ProgressData> ProgressUI::AdvanceLevel(int64_t gid) {
  return UpsertRow<ProgressData, TableId::ProgressData>(
      gid,
      [](ProgressData& p) {
        p.Level = 1;
        p.Chap = 0;
      },
      [](ProgressData& p) { p.Level = table_rows::Inc(p.Level); });
}

RowCopy<ProgressData> ProgressUI::AdvanceChapter(int64_t gid) {
  return UpsertRow<ProgressData, TableId::ProgressData>(
      gid,
      [](ProgressData& p) {
        p.Level = 0;
        p.Chap = 1;
      },
      [](ProgressData& p) {
        p.Chap = table_rows::Inc(p.Chap);
        // Level restarts with the chapter: Chap 2, Level 7 becomes Chap 3, Level 0.
        p.Level = 0;
      });
}

RowCopy<ProgressData> ProgressUI::Set(int64_t gid, int32_t chapter, int32_t level) {
  // Stores both numbers as given, without a range check, and may move progress backwards.
  auto set = [&](ProgressData& p) {
    p.Chap = chapter;
    p.Level = level;
  };
  return UpsertRow<ProgressData, TableId::ProgressData>(gid, set, set);
}

RowCopy<QuestData> QuestUI::Get(int64_t gid) {
  auto table = QuestTable::Open();
  if (!table) return nullptr;
  return table->Get(PlayerKey(gid));
}

void QuestUI::Update(const Ref<QuestData>& quest) {
  if (!quest) return;
  const int32_t questIdx = quest->questIdx;
  const int64_t progress = quest->progress;
  auto set = [&](QuestData& q) {
    q.questIdx = questIdx;
    q.progress = progress;
  };
  UpsertRow<QuestData, TableId::QuestData>(quest->GID, set, set);
}
