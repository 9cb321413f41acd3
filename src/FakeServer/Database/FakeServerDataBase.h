#pragma once
// The local server's database: the one scene component that owns its 32
// tables (ServerTables), loads them from the preference store when it is
// enabled and writes them back when asked to, and by itself when it is
// disabled or the application is paused.
//
// Store: engine::PreferenceStore::Current() when the component is enabled;
// one text entry per table (ServerTables::EntryName), holding the table's
// JSON object of rows by key.
//
// Loading (once per component; there is no reload). Nothing writes over
// what could not be read:
//   - a missing entry: the table starts empty;
//   - an entry holding rows its record type cannot read (a field of the
//     wrong kind, say): those rows are set aside (ServerTable) and the
//     table keeps its readable rows; saves write the set-aside rows back as
//     they were, and no row takes their key until they are repaired;
//   - an entry that is not a table at all (not JSON, not an object): the
//     table starts empty and is write-protected;
//   - an entry the store could not read (an error, not a missing entry): the
//     table starts empty and is write-protected.
// Unreadable text (the whole entry, or the set-aside rows alone as a table's
// text) is kept aside under the table's quarantine entry (never written by
// saves, never overwritten when it already holds other text: the next free
// "#n" name is taken) with a warning in the platform log naming the entry
// key; a table whose text could not be kept aside is
// write-protected too. A table the database leaves unbound (its record type
// is bound by its table class) gets the same treatment when its rows turn
// out unreadable then. Each such table is named in loadProblems(), which
// the game reports (it then stops saving, StopSaving).
//
// A write-protected table is never written: a save (a full one too) writes
// the other tables and leaves its entry and its quarantine as they are; a
// request that changed it fails instead (RequestTransaction).
//
// Saving: SaveTables(props) writes the tables of ServerTables::TablesFor
// (props) in one store transaction: all of them or, when a write or the
// commit fails, none (the failure is logged as an error and answered false;
// nothing is ever dropped silently). A table whose rows still match the text
// it was last stored with writes that text again without serialising its
// rows (CurrentEntry). RequestSave(props) schedules such a
// save through the save routines:
//   1. props is a full-save list (UserInfo::ALL_PROPS or a copy of it):
//      every routine of the database is stopped (waiting saves are dropped),
//      a SaveRoutine starts and its handle is kept;
//   2. else, once any save routine has been started: a WaitThenSaveRoutine
//      starts (it waits until the kept save routine has ended, then starts a
//      SaveRoutine and keeps its handle);
//   3. else a SaveRoutine starts and its handle is kept.
// A SaveRoutine writes at once (when the tables are loaded), clears the kept
// handle, waits one frame and ends.
// While a request transaction runs on the tables (RequestTransaction, one
// handler call of the local server), RequestSave and SaveTables do not write:
// they add their tables to the transaction, which writes them with the
// request's own changes when the request succeeds.
//
// A second database component takes no part: its object is destroyed at
// once, it neither loads nor saves, and the first stays the instance.
//
// Main thread only.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Routine.h"
#include "FakeServer/Database/ServerTables.h"

namespace engine {
class PreferenceStore;
}
class PropertyList;

class FakeServerDataBase : public engine::Component {
 public:
  // The single instance; null before the first and after it is destroyed.
  inline static FakeServerDataBase* instance = nullptr;

  // False from creation until every table has been loaded.
  bool IsLoaded() const { return loaded_; }
  // The tables, null until loaded.
  ServerTables* Tables() const { return tables_.get(); }
  // The instance's tables when it exists and is loaded, else null.
  static ServerTables* CurrentTables();
  // The store the tables were loaded from (null before loading).
  const std::shared_ptr<engine::PreferenceStore>& store() const { return store_; }

  // Schedules the save of the tables behind props (see the header comment).
  void RequestSave(const PropertyList& props);
  // Writes the tables behind props now, in one store transaction. False when
  // nothing could be written (logged; lastSaveError() says why).
  bool SaveTables(const PropertyList& props);
  // Writes one table now.
  bool SaveTable(TableId id);
  // Loads all 32 tables into new ServerTables, in load order.
  void LoadAll();
  // The message of the last failed save; empty after a successful one.
  const std::string& lastSaveError() const { return lastSaveError_; }
  // The tables the load found damaged, one plain sentence each (which table,
  // what was set aside, where its text is kept); empty when all was read.
  // A table bound after loading adds its sentence when it is bound.
  const std::vector<std::string>& loadProblems() const { return loadProblems_; }
  // After a failure of the store the game writes nothing more: every later
  // save (at pause and disable included) and every request's commit fails
  // and writes nothing.
  void StopSaving();
  bool savingStopped() const { return savingStopped_; }

  // ---- the store mechanics, also used by the request transaction ----------

  // Reads one table's entry into the table (see the header comment);
  // answers the sentence of loadProblems() when it was not read in full.
  static std::optional<std::string> LoadTable(engine::PreferenceStore* store, ServerTable& table);
  // Keeps unreadable text of a table aside under its quarantine entry and
  // warns in the log. Answers the entry it is kept under; none when it could
  // not be kept (the table is then write-protected).
  static std::optional<std::string> Quarantine(engine::PreferenceStore* store, ServerTable& table,
                                               std::string_view text, std::string_view error);

  struct EntryWrite {
    TableId id;
    std::string text;     // the table's JSON text (empty when the rows match the stored text)
    bool stored = false;  // the entry holds this text already: nothing is written
  };
  // The write of a table as it is now: nothing to write while the rows match
  // the stored text, or when their JSON text is the stored text; else their
  // JSON text.
  static EntryWrite CurrentEntry(TableId id, const ServerTable& table);
  // Writes the entries, and the plain (key, value) entries, in one store
  // transaction: all or none; write-protected tables and entries that hold
  // their text already are left out. False, with the reason in error (and
  // the log), when the store is missing or a write or the commit fails. Once
  // written, each table is marked stored with its text.
  static bool WriteEntries(engine::PreferenceStore* store, ServerTables& tables, std::vector<EntryWrite> writes,
                           std::string* error, std::span<const std::pair<std::string, std::string>> plain = {});

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine SaveRoutine(PropertyList props);
  engine::Routine WaitThenSaveRoutine(PropertyList props);
  // The full save of disable and pause.
  void SaveEverything();
  void InstallUnreadableHandler();
  static std::string Unreadable(const ServerTable& table, std::string_view what,
                                const std::optional<std::string>& keptUnder);
  bool SavingStopped();

  bool loaded_ = false;
  bool duplicate_ = false;
  std::unique_ptr<ServerTables> tables_;
  std::shared_ptr<engine::PreferenceStore> store_;
  engine::RoutineHandle lastSave_;  // the last started save routine
  bool saveStarted_ = false;        // a save routine has been started
  std::string lastSaveError_;
  std::vector<std::string> loadProblems_;
  bool savingStopped_ = false;
};
