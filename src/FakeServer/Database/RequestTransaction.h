#pragma once
// Makes one request of the local server all or nothing.
//
//   RequestTransaction transaction;            // on the running database
//   std::string answer = handler(data);
//   if (RequestTransaction::IsOkAnswer(answer)) {
//     if (!transaction.Commit(&error)) answer = <a failure answer with error>;
//   } else {
//     transaction.Rollback();
//   }
//
// While it runs, every table the request uses is touched (ServerTable::
// Touch); at its first touch the transaction keeps a deep copy of the table
// (its JSON text and binding; the stored text when the rows still match it,
// see ServerTable).
//   Rollback  puts every touched table back as it was before the request;
//             the saves asked for during the request are dropped with it.
//   Commit    writes, in one store transaction, every touched table whose
//             text differs from its copy, and every table of the saves asked
//             for during the request (FakeServerDataBase::RequestSave /
//             SaveTables fold them in here instead of writing half-way),
//             except a table whose entry holds its text already (it is
//             marked stored again instead).
//             Plain store entries staged with StageEntry go into the same
//             store transaction.
//             When the store fails, every touched table is put back as in
//             Rollback and Commit answers false with the reason: the store
//             and the tables are then both as before the request.
// A transaction that is neither committed nor rolled back rolls back when
// it is destroyed.
//
// Read-only views mark nothing. Debug builds prove that nothing changes a
// viewed row unmarked: a table's text when it is first viewed must be its
// text when it is first touched, or at the end of the request when it is
// never touched; otherwise the process stops with the table's name in the
// log.
//
// A transaction opened while another runs on the same tables (or with no
// loaded database) is passive: it does nothing, and the running one covers
// the work.
//
// Main thread only.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FakeServer/Database/ServerTable.h"
#include "FakeServer/Database/ServerTables.h"

namespace engine {
class PreferenceStore;
}
class PropertyList;

class RequestTransaction {
 public:
  // On FakeServerDataBase::instance's tables and store, when it is loaded.
  RequestTransaction();
  // On the given tables and store.
  RequestTransaction(ServerTables& tables, std::shared_ptr<engine::PreferenceStore> store);
  ~RequestTransaction();
  RequestTransaction(const RequestTransaction&) = delete;
  RequestTransaction& operator=(const RequestTransaction&) = delete;

  // True while this transaction runs on its tables.
  bool active() const { return tables_ != nullptr; }

  bool Commit(std::string* error = nullptr);
  void Rollback();

  // Writes key = value in the store together with the tables at Commit (and
  // not at all on Rollback). The key must not be a table's entry.
  void StageEntry(std::string key, std::string value);

  // ---- called by the tables and the database ----------------------------
  void OnTouch(ServerTable& table);
  void OnView(ServerTable& table);
  void FoldSave(const PropertyList& props);
  void FoldTable(TableId id);

  // Tables touched so far (for tests and diagnostics).
  std::size_t touchedCount() const;

  // True when answer is a JSON object whose ErrorCode is OK (0). Anything
  // else (another code, no code, not JSON, empty) is a failed request.
  static bool IsOkAnswer(std::string_view answer);

 private:
  void Begin(ServerTables& tables, std::shared_ptr<engine::PreferenceStore> store);
  void RestoreTouched();
  void End();
  // Debug builds: the viewed table's text now must be the one it was viewed with.
  void CheckViewed(const ServerTable& table, const std::string& text) const;

  ServerTables* tables_ = nullptr;
  std::shared_ptr<engine::PreferenceStore> store_;
  std::array<std::optional<ServerTable::Snapshot>, kServerTableCount> snapshots_;
  std::array<bool, kServerTableCount> folded_{};
  std::vector<std::pair<std::string, std::string>> staged_;  // key, value
  // Debug builds: the text of each table viewed before it was touched.
  std::array<std::optional<std::string>, kServerTableCount> viewed_;
};
