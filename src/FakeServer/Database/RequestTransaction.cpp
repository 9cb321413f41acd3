/*
 * Tracks what one request does to the server tables and then either writes the result or undoes
 * it. Begin registers the object with the tables, which report touches and views to it; per-table
 * state is kept in arrays indexed by TableId. Commit compares current texts with the snapshots and
 * hands the differences to the store, while Rollback and each refused Commit restore the
 * snapshots. All ways out of a running transaction pass through End, which unregisters it and
 * clears its state. A null tables_ marks a passive or finished transaction and turns the other
 * calls into no-ops.
 */
#include "FakeServer/Database/RequestTransaction.h"

#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/UserData/UserInfo.h"

RequestTransaction::RequestTransaction() {
  FakeServerDataBase* db = FakeServerDataBase::instance;
  if (db && db->IsLoaded() && db->Tables()) Begin(*db->Tables(), db->store());
}

RequestTransaction::RequestTransaction(ServerTables& tables, std::shared_ptr<engine::PreferenceStore> store) {
  Begin(tables, std::move(store));
}

RequestTransaction::~RequestTransaction() {
  // After Commit or Rollback, End has cleared tables_, so this acts only when neither was called.
  if (active()) Rollback();
}

void RequestTransaction::Begin(ServerTables& tables, std::shared_ptr<engine::PreferenceStore> store) {
  if (tables.transaction()) return;  // passive: the running one covers it
  tables_ = &tables;
  store_ = std::move(store);
  // The tables keep a bare pointer to this object, so End has to clear it before the object goes
  // away.
  tables.SetTransaction(this);
}

void RequestTransaction::End() {
#ifndef NDEBUG
  if (tables_) {
    for (TableId id : ServerTables::LoadOrder()) {
      const std::size_t i = static_cast<std::size_t>(id);
      // Touched tables were already checked in OnTouch and may have changed since, so only tables
      // viewed but never touched are compared here. This has to run while tables_ is still set,
      // because CheckViewed uses it.
      if (viewed_[i] && !snapshots_[i]) CheckViewed((*tables_)[id], (*tables_)[id].ToJsonText());
    }
  }
  for (auto& v : viewed_) v.reset();
#endif
  if (tables_) tables_->SetTransaction(nullptr);
  tables_ = nullptr;
  store_.reset();
  // The snapshots are gone after this, so any restore must come before End.
  for (auto& s : snapshots_) s.reset();
  folded_.fill(false);
  staged_.clear();
}

void RequestTransaction::OnTouch(ServerTable& table) {
  if (!tables_ || !tables_->Holds(table)) return;
  const std::size_t i = static_cast<std::size_t>(tables_->IdOf(table));
  auto& snapshot = snapshots_[i];
  // Only the first touch counts: a later snapshot would already contain changes of this request,
  // and Rollback would then keep them.
  if (snapshot) return;
  snapshot = table.TakeSnapshot();
#ifndef NDEBUG
  if (viewed_[i]) CheckViewed(table, snapshot->text);
#endif
}

void RequestTransaction::OnView([[maybe_unused]] ServerTable& table) {
#ifndef NDEBUG
  if (!tables_ || !tables_->Holds(table)) return;
  const std::size_t i = static_cast<std::size_t>(tables_->IdOf(table));
  // The first view sets the text to compare with. Once a table is touched its rows may change, so
  // no text is taken any more.
  if (!snapshots_[i] && !viewed_[i]) viewed_[i] = table.ToJsonText();
#endif
}

void RequestTransaction::CheckViewed([[maybe_unused]] const ServerTable& table,
                                     [[maybe_unused]] const std::string& text) const {
#ifndef NDEBUG
  const std::size_t i = static_cast<std::size_t>(tables_->IdOf(table));
  if (!viewed_[i] || *viewed_[i] == text) return;
  engine::Log::Error("local server table " + table.entryKey() +
                     ": a row handed out read-only was changed without marking the table");
  std::abort();
#endif
}

void RequestTransaction::FoldSave(const PropertyList& props) {
  if (!tables_) return;
  for (TableId id : ServerTables::TablesFor(props)) FoldTable(id);
}

void RequestTransaction::FoldTable(TableId id) {
  // Only marks the table. Its text is taken at Commit, so changes made after the save was asked
  // for are written too.
  if (tables_) folded_[static_cast<std::size_t>(id)] = true;
}

void RequestTransaction::StageEntry(std::string key, std::string value) {
  if (tables_) staged_.emplace_back(std::move(key), std::move(value));
}

std::size_t RequestTransaction::touchedCount() const {
  std::size_t n = 0;
  for (const auto& s : snapshots_) n += s ? 1 : 0;
  return n;
}

void RequestTransaction::RestoreTouched() {
  for (TableId id : ServerTables::LoadOrder()) {
    const auto& snapshot = snapshots_[static_cast<std::size_t>(id)];
    if (!snapshot) continue;
    // Caught per table, so one failure does not keep the others from being restored, and no
    // exception leaves the destructor through Rollback.
    try {
      (*tables_)[id].Restore(*snapshot);
    } catch (const std::exception& e) {
      // The text was written by the table itself; this cannot happen short of
      // running out of memory.
      engine::Log::Error("local server table " + std::string(ServerTables::EntryKey(id)) +
                         " could not be put back after a failed request: " + e.what());
    }
  }
}

void RequestTransaction::Rollback() {
  if (!tables_) return;
  RestoreTouched();
  End();
}

bool RequestTransaction::Commit(std::string* error) {
  if (!tables_) return true;
  // Restores before End, which drops the snapshots. Every failure below leaves through here, so a
  // false answer means the transaction is over and needs no Rollback.
  auto refuse = [&](std::string why) {
    RestoreTouched();
    End();
    if (error) *error = std::move(why);
    return false;
  };
  // The stop concerns the running database only; a transaction on other tables passes this check.
  if (const FakeServerDataBase* db = FakeServerDataBase::instance;
      db && db->Tables() == tables_ && db->savingStopped())
    return refuse("local server tables not saved: saving was stopped after a failure of the store");
  std::vector<FakeServerDataBase::EntryWrite> writes;
  try {
    for (TableId id : ServerTables::LoadOrder()) {
      const std::size_t i = static_cast<std::size_t>(id);
      const auto& snapshot = snapshots_[i];
      if (!snapshot && !folded_[i]) continue;
      ServerTable& table = (*tables_)[id];
      if (!snapshot) {  // asked to be saved, not used by the request
        writes.push_back(FakeServerDataBase::CurrentEntry(id, table));
        continue;
      }
      std::string text = table.ToJsonText();  // touched: it may have changed
      const std::string* stored = table.storedText();
      if (stored && *stored == text) {
        // The entry holds this text already (nothing writes the entry while
        // the request runs): nothing to write, saved or not.
        table.MarkStored(std::move(text));
        continue;
      }
      // Compared with the text at first touch, not the stored one. If the entry holds A and the
      // table held B before and after the request, B is written only when a save was asked for.
      if (!folded_[i] && text == snapshot->text) continue;  // touched, unchanged, not asked to be saved
      // A changed table whose entry could not be read is never written
      // (that would destroy the entry): the request fails instead.
      if (table.writeProtected())
        return refuse("local server tables not saved: table " + std::string(ServerTables::EntryKey(id)) +
                      " could not be read from the store and is never written");
      writes.push_back({id, std::move(text)});
    }
  } catch (const std::exception& e) {
    return refuse(std::string("local server tables not saved: ") + e.what());
  }
  std::string why;
  // Called even when writes is empty, since staged entries may still have to be stored.
  if (!FakeServerDataBase::WriteEntries(store_.get(), *tables_, std::move(writes), &why, staged_))
    return refuse(std::move(why));
  End();
  return true;
}

bool RequestTransaction::IsOkAnswer(std::string_view answer) {
  if (answer.empty()) return false;
  try {
    // The envelope's fields only: an answer can be large, and only its code
    // matters here.
    static constexpr std::string_view kEnvelope[] = {"ErrorCode", "ErrorMessage"};
    const boost::json::value tree = engine::ParseJsonMembers(answer, kEnvelope);
    if (!tree.is_object()) return false;
    const boost::json::value* code = tree.get_object().if_contains("ErrorCode");
    // The code must be present in the answer itself; otherwise the comparison below would test
    // whatever value a new ExDataBase starts with. An answer of {} is therefore a failure.
    if (!code) return false;
    ExDataBase envelope;
    engine::FromJsonTree(tree, envelope);
    return envelope.ErrorCode == ERROR_CODE::OK;
  } catch (const std::exception&) {
    return false;
  }
}
