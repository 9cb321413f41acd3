#include "FakeServer/Database/FakeServerDataBase.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "FakeServer/Database/DatabaseTexts.h"
#include "FakeServer/Database/RequestTransaction.h"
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

void FakeServerDataBase::StopSaving() {
  savingStopped_ = true;
  StopAllCoroutines();
}

bool FakeServerDataBase::SavingStopped() {
  lastSaveError_ = "local server tables not saved: saving was stopped after a failure of the store";
  return false;
}

// ---- loading ------------------------------------------------------------------

void FakeServerDataBase::LoadAll() {
  store_ = engine::PreferenceStore::Current();
  loadProblems_.clear();
  if (!store_) {
    engine::Log::Error("local server database: no preference store; the tables start empty and cannot be saved");
    loadProblems_.push_back("there is no preference store");
  }
  auto tables = std::make_unique<ServerTables>();
  for (TableId id : ServerTables::LoadOrder())
    if (std::optional<std::string> problem = LoadTable(store_.get(), (*tables)[id]))
      loadProblems_.push_back(std::move(*problem));
  tables_ = std::move(tables);
  InstallUnreadableHandler();
  loaded_ = true;
}

void FakeServerDataBase::InstallUnreadableHandler() {
  // Tables bound after loading: their set-aside rows are kept aside too; the
  // table keeps its readable rows and writes the others back as they were.
  tables_->SetUnreadableHandler([this](ServerTable& table, std::string_view, std::string_view error) {
    const std::optional<std::string> kept = Quarantine(store_.get(), table, table.SetAsideText(), error);
    loadProblems_.push_back(Unreadable(table, "rows that could not be read are set aside as they are", kept));
  });
}

std::string FakeServerDataBase::Unreadable(const ServerTable& table, std::string_view what,
                                           const std::optional<std::string>& keptUnder) {
  std::string problem = "table " + table.entryKey() + ": " + std::string(what);
  problem += keptUnder ? "; its text is kept under " + *keptUnder
                       : std::string("; its text could not be kept aside, so the table is never saved");
  return problem;
}

std::optional<std::string> FakeServerDataBase::LoadTable(engine::PreferenceStore* store, ServerTable& table) {
  table.Clear();
  if (!store) return std::nullopt;
  const std::string name = ServerTables::EntryName(table.entryKey());
  std::string text = store->GetString(name);
  if (const std::string readError = store->LastError(); !readError.empty()) {
    table.SetWriteProtected(true);
    engine::Log::Error("local server table " + table.entryKey() + " could not be read (" + readError +
                       "); it starts empty and will not be saved over its entry");
    return "table " + table.entryKey() + ": the store could not read it (" + readError + "); it is never saved";
  }
  if (text.empty()) return std::nullopt;
  ServerTable::SetAsideReport aside;
  try {
    aside = table.ReadJsonTextSettingAside(text);
  } catch (const std::exception& e) {
    // Not a table at all: set aside whole. Saves leave its entry as it is.
    table.Clear();
    const std::optional<std::string> kept = Quarantine(store, table, text, e.what());
    table.SetWriteProtected(true);
    return Unreadable(table, "not readable at all, so it starts empty and is never saved", kept);
  }
  std::optional<std::string> problem;
  if (!aside.keys.empty()) {
    std::string rows = "row";
    if (aside.keys.size() > 1) rows += 's';
    for (std::size_t i = 0; i < aside.keys.size() && i < 3; ++i) rows += (i ? ", " : " ") + aside.keys[i];
    if (aside.keys.size() > 3) rows += ", ...";
    // The set-aside rows alone: the same text at every load, so that it is
    // kept once, however often the table is saved and loaded again.
    const std::optional<std::string> kept = Quarantine(store, table, table.SetAsideText(), rows + ": " + aside.error);
    problem = Unreadable(table, rows + " could not be read and are set aside as they are", kept);
  }
  // The rows match their entry only when they would be written back as the
  // very same text (checked once, here); an older or hand-written text is
  // written anew by the next save of the table.
  if (aside.keys.empty() && table.ToJsonText() == text) {
    table.MarkStored(std::move(text));
  } else {
    table.SetStoredText(std::move(text));
  }
  return problem;
}

std::optional<std::string> FakeServerDataBase::Quarantine(engine::PreferenceStore* store, ServerTable& table,
                                                          std::string_view text, std::string_view error) {
  engine::Log::Warning(std::string(consts::TableUnreadableWarning) + table.entryKey() +
                       std::string(consts::TableUnreadableWarningDetail) + std::string(error));
  if (store) {
    for (int n = 1; n <= kQuarantineSlots; ++n) {
      const std::string name = ServerTables::QuarantineName(table.entryKey(), n);
      if (store->HasKey(name)) {
        if (store->GetString(name) == text) return name;  // kept already
        continue;
      }
      if (!store->LastError().empty()) break;
      if (!store->SetString(name, text)) break;
      engine::Log::Warning("local server table " + table.entryKey() + ": its unreadable text is kept under " +
                           name);
      return name;
    }
  }
  table.SetWriteProtected(true);
  engine::Log::Error("local server table " + table.entryKey() +
                     ": its unreadable text could not be kept aside; the table will not be saved over its entry");
  return std::nullopt;
}

// ---- saving -------------------------------------------------------------------

FakeServerDataBase::EntryWrite FakeServerDataBase::CurrentEntry(TableId id, const ServerTable& table) {
  if (table.MatchingStoredText()) return {id, {}, true};
  std::string text = table.ToJsonText();
  const std::string* stored = table.storedText();
  const bool same = stored && *stored == text;
  return {id, std::move(text), same};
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
  // A write-protected table's entry could not be read: it is left as it is.
  std::erase_if(writes, [&](const EntryWrite& w) { return tables[w.id].writeProtected(); });
  auto markHeld = [&] {
    for (auto& w : writes)
      if (w.stored && !w.text.empty()) tables[w.id].MarkStored(std::move(w.text));
  };
  if (std::all_of(writes.begin(), writes.end(), [](const EntryWrite& w) { return w.stored; }) && plain.empty()) {
    markHeld();
    return true;
  }
  auto batch = store->BeginBatch();
  if (!batch.IsOpen()) return fail(store->LastError());
  for (const auto& w : writes) {
    if (w.stored) continue;  // the entry holds this very text already
    if (!batch.SetString(ServerTables::EntryName(w.id), w.text)) {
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
  markHeld();
  for (auto& w : writes)
    if (!w.stored) tables[w.id].MarkStored(std::move(w.text));
  return true;
}

bool FakeServerDataBase::SaveTables(const PropertyList& props) {
  if (!tables_) return true;  // nothing loaded, nothing to write
  if (savingStopped_) return SavingStopped();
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
  if (savingStopped_) return SavingStopped();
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
