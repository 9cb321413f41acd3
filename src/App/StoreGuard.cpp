/*
 * Turns a failed load or a failed final save into a report for the player and stops the database
 * from saving. CheckLoad belongs right after loading, and an empty answer there leaves saving on.
 * SaveAtQuit belongs at the very end, because it stops saving whether or not the save succeeded.
 */
#include "App/StoreGuard.h"

#include "FakeServer/Database/FakeServerDataBase.h"
#include "ShareClientServer/UserData/UserInfo.h"

std::string StoreGuard::CheckLoad(FakeServerDataBase& database, std::string_view storePath) {
  if (database.loadProblems().empty()) return std::string();
  // Stopped before the report is built, so that tables read only in part are not written over the
  // stored ones.
  database.StopSaving();
  std::string report = "the player's store " + std::string(storePath) + " could not be read in full:\n";
  for (const std::string& problem : database.loadProblems()) report += "  - " + problem + "\n";
  report +=
      "Nothing more is written to it. To repair a table, take its text out, mend it and put it back (with the game "
      "closed):\n"
      "  build/tools/replay --store " + std::string(storePath) + " --show-entry LocalServer/<table> > table.json\n" +
      "  build/tools/replay --store " + std::string(storePath) + " --restore-table <table> table.json\n" +
      "(the replay tool is built by cmake --build build --target replay; the unreadable text is also kept under "
      "LocalServerUnreadable/<table>).";
  return report;
}

std::string StoreGuard::SaveAtQuit(FakeServerDataBase& database, std::string_view storePath) {
  const bool saved = database.SaveTables(UserInfo::ALL_PROPS);
  // The error text is copied before StopSaving, so the report tells of this save whatever that
  // call does to the database.
  const std::string error = database.lastSaveError();
  database.StopSaving();
  if (saved) return std::string();
  return "the player's progress could not be saved to " + std::string(storePath) + ": " + error +
         "\nNothing more is written; what changed since the last save is lost, the store holds the state before it.";
}
