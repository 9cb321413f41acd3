#include "FakeServer/Database/FakeServerDataBase.h"

#include <exception>
#include <utility>

#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "FakeServer/Database/RequestTransaction.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

// Quarantine names tried per table before giving up.
constexpr int kQuarantineSlots = 32;

std::string TableNames(const std::vector<FakeServerDataBase::EntryWrite>& writes) {
  std::string names;
  for (const auto& w : writes) {
    if (!names.empty()) names += ", ";
    names += ServerTables::EntryKey(w.id);
  }
  return names;
}

}  // namespace

ServerTables* FakeServerDataBase::CurrentTables() {
  return instance && instance->loaded_ ? instance->tables_.get() : nullptr;
}

// ---- lifecycle ----------------------------------------------------------------

void FakeServerDataBase::Awake() {
  loaded_ = false;
  if (instance && instance != this) {
    duplicate_ = true;
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void FakeServerDataBase::OnEnable() {
  // Loaded once: a later enable keeps the tables in memory, which are newer
  // than the store whenever a save has failed.
  if (duplicate_ || loaded_) return;
  LoadAll();
}

void FakeServerDataBase::OnDisable() {
  if (duplicate_) return;
  StopAllCoroutines();
  SaveEverything();
}

void FakeServerDataBase::OnApplicationPause(bool paused) {
  if (duplicate_ || !paused) return;
  StopAllCoroutines();
  SaveEverything();
}

void FakeServerDataBase::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FakeServerDataBase::SaveEverything() { SaveTables(UserInfo::ALL_PROPS); }

// ---- loading ------------------------------------------------------------------

void FakeServerDataBase::LoadAll() {
  store_ = engine::PreferenceStore::Current();
  if (!store_)
    engine::Log::Error("local server database: no preference store; the tables start empty and cannot be saved");
  auto tables = std::make_unique<ServerTables>();
  for (TableId id : ServerTables::LoadOrder()) LoadTable(store_.get(), (*tables)[id]);
  tables_ = std::move(tables);
  InstallUnreadableHandler();
  loaded_ = true;
}

void FakeServerDataBase::InstallUnreadableHandler() {
  // Tables bound after loading: keep their stored text (the bytes as they
  // are in the store when it still has them) aside before they start empty.
  tables_->SetUnreadableHandler(
      [store = store_](ServerTable& table, std::string_view text, std::string_view error) {
        std::string stored = store ? store->GetString(ServerTables::EntryName(table.entryKey())) : std::string();
        Quarantine(store.get(), table, stored.empty() ? text : std::string_view(stored), error);
      });
}

void FakeServerDataBase::LoadTable(engine::PreferenceStore* store, ServerTable& table) {
  table.Clear();
  if (!store) return;
  const std::string name = ServerTables::EntryName(table.entryKey());
  std::string text = store->GetString(name);
  if (const std::string readError = store->LastError(); !readError.empty()) {
    table.SetWriteProtected(true);
    engine::Log::Error("local server table " + table.entryKey() + " could not be read (" + readError +
                       "); it starts empty and will not be saved over its entry");
    return;
  }
  if (text.empty()) return;
  try {
    table.ReadJsonText(text);
  } catch (const std::exception& e) {
    table.Clear();
    Quarantine(store, table, text, e.what());
    return;
  }
  table.SetStoredText(std::move(text));
}

bool FakeServerDataBase::Quarantine(engine::PreferenceStore* store, ServerTable& table, std::string_view text,
                                    std::string_view error) {
  engine::Log::Warning(std::string(consts::TableUnreadableWarning) + table.entryKey() +
                       std::string(consts::TableUnreadableWarningDetail) + std::string(error));
  if (store) {
    for (int n = 1; n <= kQuarantineSlots; ++n) {
      const std::string name = ServerTables::QuarantineName(table.entryKey(), n);
      if (store->HasKey(name)) {
        if (store->GetString(name) == text) return true;  // kept already
        continue;
      }
      if (!store->LastError().empty()) break;
      if (!store->SetString(name, text)) break;
      engine::Log::Warning("local server table " + table.entryKey() + ": its unreadable text is kept under " +
                           name);
      return true;
    }
  }
  table.SetWriteProtected(true);
  engine::Log::Error("local server table " + table.entryKey() +
                     ": its unreadable text could not be kept aside; the table will not be saved over its entry");
  return false;
}

// ---- saving -------------------------------------------------------------------

FakeServerDataBase::EntryWrite FakeServerDataBase::CurrentEntry(TableId id, const ServerTable& table) {
  if (table.MatchingStoredText()) return {id, {}, true};
  return {id, table.ToJsonText(), false};
}

bool FakeServerDataBase::WriteEntries(engine::PreferenceStore* store, ServerTables& tables,
                                      std::vector<EntryWrite> writes, std::string* error,
                                      std::span<const std::pair<std::string, std::string>> plain) {
  if (writes.empty() && plain.empty()) return true;
  auto fail = [&](const std::string& why) {
    const std::string message = "local server tables not saved (" + TableNames(writes) + "): " + why;
    engine::Log::Error(message);
    if (error) *error = message;
    return false;
  };
  if (!store) return fail("no preference store");
  for (const auto& w : writes) {
    if (tables[w.id].writeProtected())
      return fail("table " + std::string(ServerTables::EntryKey(w.id)) +
                  " is write-protected: its stored entry could not be read or kept aside");
  }
  auto batch = store->BeginBatch();
  if (!batch.IsOpen()) return fail(store->LastError());
  for (const auto& w : writes) {
    if (!batch.SetString(ServerTables::EntryName(w.id), w.stored ? *tables[w.id].storedText() : w.text)) {
      const std::string why = store->LastError();
      batch.Rollback();
      return fail(why);
    }
  }
  for (const auto& [key, value] : plain) {
    if (!batch.SetString(key, value)) {
      const std::string why = store->LastError();
      batch.Rollback();
      return fail(why);
    }
  }
  if (!batch.Commit()) return fail(store->LastError());
  for (auto& w : writes)
    if (!w.stored) tables[w.id].MarkStored(std::move(w.text));
  return true;
}

bool FakeServerDataBase::SaveTables(const PropertyList& props) {
  if (!tables_) return true;  // nothing loaded, nothing to write
  if (RequestTransaction* transaction = tables_->transaction()) {
    transaction->FoldSave(props);
    return true;
  }
  std::vector<EntryWrite> writes;
  for (TableId id : ServerTables::TablesFor(props)) writes.push_back(CurrentEntry(id, (*tables_)[id]));
  std::string error;
  const bool ok = WriteEntries(store_.get(), *tables_, std::move(writes), &error);
  lastSaveError_ = ok ? std::string() : std::move(error);
  return ok;
}

bool FakeServerDataBase::SaveTable(TableId id) {
  if (!tables_) return true;
  if (RequestTransaction* transaction = tables_->transaction()) {
    transaction->FoldTable(id);
    return true;
  }
  std::vector<EntryWrite> writes{CurrentEntry(id, (*tables_)[id])};
  std::string error;
  const bool ok = WriteEntries(store_.get(), *tables_, std::move(writes), &error);
  lastSaveError_ = ok ? std::string() : std::move(error);
  return ok;
}

void FakeServerDataBase::RequestSave(const PropertyList& props) {
  if (duplicate_) return;
  if (tables_ && tables_->transaction()) {
    tables_->transaction()->FoldSave(props);
    return;
  }
  if (!isActiveAndEnabled()) {
    // No routine can run on an inactive object: write now rather than drop.
    SaveTables(props);
    return;
  }
  if (props.IsFullSave()) {
    StopAllCoroutines();
    lastSave_ = StartCoroutine(SaveRoutine(props));
    saveStarted_ = true;
  } else if (saveStarted_) {
    StartCoroutine(WaitThenSaveRoutine(props));
  } else {
    lastSave_ = StartCoroutine(SaveRoutine(props));
    saveStarted_ = true;
  }
}

engine::Routine FakeServerDataBase::SaveRoutine(PropertyList props) {
  if (loaded_) SaveTables(props);
  lastSave_ = engine::RoutineHandle();
  co_await engine::NextFrame{};
}

engine::Routine FakeServerDataBase::WaitThenSaveRoutine(PropertyList props) {
  const engine::RoutineHandle previous = lastSave_;
  co_await previous;
  lastSave_ = StartCoroutine(SaveRoutine(std::move(props)));
}
