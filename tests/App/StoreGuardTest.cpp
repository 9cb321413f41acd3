// The game on the player's store: it refuses a store another program holds,
// says plainly when the store could not be read in full or not saved and
// writes nothing more, and a damaged table can be repaired with the replay
// tool. In process through StoreGuard, and as the programs pelko and replay.

#include "App/StoreGuard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/RequestTransaction.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/UserData/GamerData.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Every entry of the store file, read over a connection of its own.
std::map<std::string, std::string> Entries(const std::string& path) {
  // A file that cannot be opened, or has no preferences table, gives an empty map: count() is then
  // 0 and at() throws, which fails the test.
  std::map<std::string, std::string> entries;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    // The cast yields the stored bytes as they are, so comparisons with the hand-written texts are
    // exact.
    if (sqlite3_prepare_v2(db, "SELECT key, CAST(value AS BLOB) FROM preferences", -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
        const auto* value = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
        // SQLite returns a null pointer for a zero-length blob, hence the fallback to "". The
        // explicit length keeps bytes after an embedded zero.
        entries[std::string(key ? key : "", sqlite3_column_bytes(stmt, 0))] =
            std::string(value ? value : "", sqlite3_column_bytes(stmt, 1));
      }
    }
    sqlite3_finalize(stmt);
  }
  // The handle is closed after a failed open too, because SQLite usually hands one out even then.
  sqlite3_close(db);
  return entries;
}

// The writer is released on return, so the entry is in the file and the store is closed before a
// test or a program opens it. A failed assertion here ends this helper but not the calling test.
void SetEntry(const std::string& store, const std::string& key, const std::string& text) {
  auto writer = engine::PreferenceStore::Open(store);
  ASSERT_TRUE(writer && writer->SetString(key, text));
}

// Gives the permission bits without the file type, for example 0600, or -1 when the path does not
// exist.
int Mode(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

// Valid JSON whose Gold is text instead of a number, so the damage lies in row 7 and not in the
// syntax.
constexpr const char* kDamagedGamers = R"({"7":{"GID":7,"Gold":"lots","Name":"Meo"}})";
// Hand-written: any save would write it again in its own form.
constexpr const char* kHandWrittenProgress = R"({ "7" : { "GID" : 7, "Chap" : 2 } })";

// ---- in process ----------------------------------------------------------------

class StoreGuardTest : public ::testing::Test {
 protected:
  // Call this after the entries are written. The store is made current before the component is
  // added, so the database works on this file and not on another store.
  FakeServerDataBase* Load() {
    store = engine::PreferenceStore::Open(path);
    EXPECT_TRUE(store);
    current.emplace(store);
    return engine::GameObject::Create("FakeServerDataBase")->AddComponent<FakeServerDataBase>();
  }

  // The order matters: path is built from dir, and destruction runs backwards, so the runtime and
  // its objects go first, then the current store, and the folder last.
  TempDir dir{"store-guard"};
  std::string path = (dir.path() / "prefs.sqlite").string();
  engine::ScopedLogCapture quiet;
  std::shared_ptr<engine::PreferenceStore> store;
  std::optional<engine::PreferenceStore::ScopedCurrent> current;
  engine::Runtime runtime;
};

TEST_F(StoreGuardTest, ADamagedStoreIsReportedAndNothingMoreIsWritten) {
  SetEntry(path, "LocalServer/GamerData", kDamagedGamers);
  SetEntry(path, "LocalServer/ProgressData", kHandWrittenProgress);
  FakeServerDataBase* database = Load();
  const std::string report = StoreGuard::CheckLoad(*database, path);
  for (const char* part : {"GamerData", "row 7", "LocalServerUnreadable/GamerData", "--show-entry", "--restore-table"})
    EXPECT_NE(report.find(part), std::string::npos) << part << " in: " << report;
  // Taken after the load and the check, so whatever these two wrote belongs to the baseline and
  // later writes alone would show as a difference.
  const auto before = Entries(path);

  EXPECT_FALSE(database->SaveTables(UserInfo::ALL_PROPS));
  {
    // The request puts a new row 8 in the table in memory; Commit has to fail so that the row
    // never reaches the file.
    RequestTransaction request;
    auto gamer = New<GamerData>();
    gamer->GID = 8;
    TypedTable<GamerData>((*database->Tables())[TableId::GamerData]).Put("8", gamer);
    std::string error;
    EXPECT_FALSE(request.Commit(&error)) << "a request's changes are not written either";
  }
  // Pausing and destroying the database are two more occasions for a save. The step gives both a
  // frame to take effect before the entries are compared.
  runtime.SetPaused(true);
  engine::GameObject::Destroy(&database->gameObject());
  runtime.Step(1.0 / 60);
  EXPECT_EQ(Entries(path), before) << "neither saves, nor the pause, nor the disable wrote anything";
  EXPECT_EQ(before.at("LocalServer/ProgressData"), kHandWrittenProgress);
}

TEST_F(StoreGuardTest, AHealthyStoreIsSavedOnceAtQuit) {
  SetEntry(path, "LocalServer/ProgressData", kHandWrittenProgress);
  FakeServerDataBase* database = Load();
  EXPECT_EQ(StoreGuard::CheckLoad(*database, path), "");
  EXPECT_EQ(StoreGuard::SaveAtQuit(*database, path), "");
  const auto saved = Entries(path);
  // The hand-written text has spaces that a save would not reproduce, so a changed text proves
  // that the table was written.
  EXPECT_NE(saved.at("LocalServer/ProgressData"), kHandWrittenProgress) << "written in the table's own form";
  // This entry did not exist before, so the save also writes tables that had nothing stored.
  EXPECT_EQ(saved.count("LocalServer/GamerData"), 1u);
  EXPECT_TRUE(database->savingStopped()) << "the disable notice writes nothing again";
}

// A store whose every write fails, as a read-only file's would (the store's
// write fault: chmod does not stop root).
TEST_F(StoreGuardTest, AFinalSaveThatFailsIsReported) {
  FakeServerDataBase* database = Load();
  ASSERT_EQ(StoreGuard::CheckLoad(*database, path), "");
  // Set after the check has passed, so the load is healthy and the final save is the first thing
  // to fail.
  store->SetWriteFault([](std::string_view) { return true; });
  const std::string report = StoreGuard::SaveAtQuit(*database, path);
  EXPECT_NE(report.find("could not be saved"), std::string::npos) << report;
  EXPECT_NE(report.find(path), std::string::npos) << report;
  // The fault is lifted first, so the refusal below can come only from saving having been stopped,
  // not from a failing write.
  store->SetWriteFault({});
  EXPECT_FALSE(database->SaveTables(UserInfo::ALL_PROPS)) << "nothing more is written";
  EXPECT_EQ(Entries(path).count("LocalServer/GamerData"), 0u);
}

// ---- the programs --------------------------------------------------------------

// A program of the build, run with its own data folder; its exit code and
// what it wrote.
struct Ran {
  // Stays -1 when the program was ended by a signal or could not be waited for, so it matches no
  // expected exit code.
  int code = -1;
  std::string out;
  std::string err;
};

// Forks, sends the child's output to two files in scratch, and waits for its end before reading
// them. The files are emptied on every run, so a result has to be taken from the returned Ran and
// not from the files later.
Ran RunProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& dataHome,
               const fs::path& scratch) {
  const fs::path outFile = scratch / "out.txt";
  const fs::path errFile = scratch / "err.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    dup2(open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    // Set in the child, so the test's own environment stays unchanged. The data folder keeps the
    // program away from the user's real store, and the dummy drivers let it run without a screen
    // or a sound device.
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv reads the arguments up to a null pointer. The pointers refer to the strings of program
    // and args, which outlive the call.
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test process, which would otherwise run or be written twice; 127 is the shell's code for
    // a command not found.
    _exit(127);
  }
  Ran ran;
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) ran.code = WEXITSTATUS(status);
  auto slurp = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  ran.out = slurp(outFile);
  ran.err = slurp(errFile);
  return ran;
}

class ProgramsTest : public ::testing::Test {
 protected:
  Ran Game() { return RunProgram(PELKO_PROGRAM, {"--headless", "--frames", "1"}, home, dir.path()); }
  Ran Replay(const std::vector<std::string>& args) {
    // The store option comes first, so every call works on the same file that Game uses through
    // its data folder.
    std::vector<std::string> all{"--store", store};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(REPLAY_PROGRAM, all, home, dir.path());
  }

  // Each path is built from the one before it, so these members have to stay in this order.
  TempDir dir{"pelko-programs"};
  fs::path home = dir.path() / "home";
  fs::path folder = home / "pelko-cats";
  std::string store = (folder / "prefs.sqlite").string();
};

TEST_F(ProgramsTest, TheFirstRunMakesTheStorePrivateAndASecondProgramIsRefused) {
  // Only the outer folder is made here; the inner one and the store are left to the game, so the
  // modes checked below are the ones it sets.
  fs::create_directories(home);
  const Ran first = Game();
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(Mode(folder), 0700);
  EXPECT_EQ(Mode(store), 0600);
  EXPECT_EQ(Entries(store).count("LocalServer/GamerData"), 1u) << "the final save";

  engine::PreferenceStore::Options locked;
  locked.lock = true;
  engine::ScopedLogCapture quiet;
  // The holder keeps its lock until the test ends, so both the game and the tool meet a store in
  // use; they report it with different codes, 1 and 2.
  auto holder = engine::PreferenceStore::Open(store, locked);
  ASSERT_TRUE(holder);
  const Ran second = Game();
  EXPECT_EQ(second.code, 1);
  EXPECT_NE(second.err.find("in use by another program"), std::string::npos) << second.err;
  const Ran tool = Replay({"--show-entry", "LocalServer/GamerData"});
  EXPECT_EQ(tool.code, 2);
  EXPECT_NE(tool.err.find("in use by another program"), std::string::npos) << tool.err;
}

// Pages of the file overwritten: whether SQLite refuses the file or its
// reads fail, the game says so and exits non-zero.
TEST_F(ProgramsTest, ACorruptedStoreFileFailsTheRun) {
  fs::create_directories(home);
  ASSERT_EQ(Game().code, 0);
  {
    std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
    // The first 4096 bytes, with SQLite's header, stay intact and the rest is overwritten: in a
    // file of 20480 bytes that is 16384 bytes. The block closes the stream, so the garbage is in
    // the file before the game starts.
    file.seekp(4096);
    const std::string garbage(static_cast<std::size_t>(fs::file_size(store)) - 4096, '\xA5');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  const Ran corrupted = Game();
  EXPECT_NE(corrupted.code, 0) << corrupted.out;
  EXPECT_NE(corrupted.err.find(store), std::string::npos) << corrupted.err;
}

TEST_F(ProgramsTest, ADamagedTableStopsTheGameUntilTheReplayToolPutsItRight) {
  // The store's own folder is needed here, because the entries are written before the game has
  // run.
  fs::create_directories(folder);
  SetEntry(store, "LocalServer/GamerData", kDamagedGamers);
  SetEntry(store, "LocalServer/ProgressData", kHandWrittenProgress);
  const Ran refused = Game();
  EXPECT_EQ(refused.code, StoreGuard::kExitCode) << refused.err;
  EXPECT_NE(refused.err.find("LocalServerUnreadable/GamerData"), std::string::npos) << refused.err;
  EXPECT_EQ(Entries(store).at("LocalServer/ProgressData"), kHandWrittenProgress) << "nothing more written";

  const Ran shown = Replay({"--show-entry", "LocalServer/GamerData"});
  ASSERT_EQ(shown.code, 0) << shown.err;
  // An exact comparison: the tool prints the entry with no added line break, so its output can be
  // saved, edited and given back.
  EXPECT_EQ(shown.out, kDamagedGamers);

  const fs::path text = dir.path() / "GamerData.json";
  // The temporary stream closes at the end of the statement, so the tool finds the whole text. It
  // is still the damaged one, to show that a restore checks the rows before writing.
  std::ofstream(text) << kDamagedGamers;
  const Ran stillBad = Replay({"--restore-table", "GamerData", text.string()});
  EXPECT_EQ(stillBad.code, 2);
  EXPECT_NE(stillBad.err.find("Gold"), std::string::npos) << stillBad.err;
  EXPECT_EQ(Entries(store).at("LocalServer/GamerData"), kDamagedGamers) << "nothing written";

  std::ofstream(text, std::ios::trunc) << R"({"7":{"GID":7,"Gold":1000,"Name":"Meo"}})";
  const Ran restored = Replay({"--restore-table", "GamerData", text.string()});
  ASSERT_EQ(restored.code, 0) << restored.err;
  const Ran again = Game();
  EXPECT_EQ(again.code, 0) << again.err;
  // The game's final save may write the table in its own form, so the value is parsed and not
  // compared as text. Gold 1000 shows that the repaired row survived the load and the save.
  EXPECT_EQ(boost::json::parse(Entries(store).at("LocalServer/GamerData")).at("7").at("Gold"), 1000);
}

}  // namespace
