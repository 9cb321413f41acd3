#pragma once
// How the game meets a failure of the player's store: it says so plainly and
// writes nothing more, so that what could not be read (or not saved) is not
// made worse. The headless game prints the report and exits with kExitCode;
// a windowed game shows it in a message instead.
//
//   if (std::string report = StoreGuard::CheckLoad(*database, path); !report.empty()) ...
//   ...
//   if (std::string report = StoreGuard::SaveAtQuit(*database, path); !report.empty()) ...
//
// Main thread only.

#include <string>
#include <string_view>

class FakeServerDataBase;

class StoreGuard {
 public:
  StoreGuard() = delete;

  // The exit code of the headless game after a failure of the store.
  static constexpr int kExitCode = 3;

  // After the database has loaded: the report of the tables it could not
  // read in full, with how to repair them; empty when all was read. When
  // there is a report the database stops saving.
  static std::string CheckLoad(FakeServerDataBase& database, std::string_view storePath);
  // The final save, once, at quit: every table is written, then the database
  // stops saving (the disable notice writes nothing again). The report when
  // the save failed; empty when it succeeded.
  static std::string SaveAtQuit(FakeServerDataBase& database, std::string_view storePath);
};
