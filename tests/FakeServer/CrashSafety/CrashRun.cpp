#include "FakeServer/CrashSafety/CrashRun.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/json.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "Engine/PreferenceStore.h"
#include "FakeServer/CrashSafety/WritePoints.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/GameServer/Accounts.h"
#include "Replay.h"
#include "support/TempDir.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

namespace fs = std::filesystem;
using WritePoints::Level;

// Every entry of a store file: key -> (kind, value bytes).
using StoreState = std::map<std::string, std::pair<int, std::string>>;

// In memory (/dev/shm) when the machine has it: the kernel keeps what a
// killed process wrote, so syncing to a disk proves nothing here and only
// costs time.
fs::path TemporaryRoot() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

// The store file and the files SQLite keeps beside it.
const char* const kSideFiles[] = {"-wal", "-shm", "-journal"};

void RemoveStore(const fs::path& file) {
  fs::remove(file);
  for (const char* side : kSideFiles) fs::remove(file.string() + side);
}

// A fresh copy of a store file with its side files, as a crash left them.
void CopyStore(const fs::path& from, const fs::path& to) {
  RemoveStore(to);
  if (!fs::exists(from)) return;
  fs::copy_file(from, to);
  for (const char* side : kSideFiles)
    if (fs::exists(from.string() + side)) fs::copy_file(from.string() + side, to.string() + side);
}

// Access tokens are random per login: the gamer table's tokens are compared
// as present or absent only.
std::string MaskTokens(const std::string& gamerTable) {
  boost::json::value tree = boost::json::parse(gamerTable);
  if (!tree.is_object()) return gamerTable;
  for (auto& [gid, row] : tree.as_object()) {
    if (!row.is_object()) continue;
    if (auto* token = row.as_object().if_contains("Token"); token && token->is_string()) *token = "<token>";
  }
  return boost::json::serialize(tree);
}

bool IsEmptyTable(const std::pair<int, std::string>& entry) {
  if (entry.first != static_cast<int>(engine::PreferenceKind::String)) return false;
  boost::system::error_code ec;
  const boost::json::value tree = boost::json::parse(entry.second, ec);
  return !ec && tree.is_object() && tree.get_object().empty();
}

// Reads every entry of the file, as SQLite recovers it after a crash. No
// file, or one without the store's table yet, holds no entries.
StoreState ReadState(const fs::path& file) {
  sqlite3* db = nullptr;
  StoreState state;
  if (!fs::exists(file)) return state;
  std::string error;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "out of memory";
  } else {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &stmt, nullptr) != SQLITE_OK) {
      if (std::string(sqlite3_errmsg(db)).starts_with("no such table")) {
        sqlite3_close(db);
        return state;
      }
      error = sqlite3_errmsg(db);
    } else {
      int rc;
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
        std::string value = bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt, 2))) : "";
        state.emplace(std::move(key), std::make_pair(sqlite3_column_int(stmt, 1), std::move(value)));
      }
      if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  if (!error.empty()) throw std::runtime_error("store file " + file.string() + " not readable: " + error);
  // A table's entry that holds no rows and a missing entry mean the same:
  // an empty table. (A request writes only the tables it changed; the
  // client's full save then writes the empty ones too.)
  for (TableId id : ServerTables::LoadOrder()) {
    const auto it = state.find(ServerTables::EntryName(id));
    if (it != state.end() && IsEmptyTable(it->second)) state.erase(it);
  }
  const std::string gamer = ServerTables::EntryName(TableId::GamerData);
  if (auto it = state.find(gamer); it != state.end()) it->second.second = MaskTokens(it->second.second);
  return state;
}

// The keys whose entries differ between the two states.
std::string DifferingKeys(const StoreState& a, const StoreState& b) {
  std::string keys;
  auto add = [&](const std::string& key) { keys += (keys.empty() ? "" : ", ") + key; };
  for (const auto& [key, value] : a)
    if (auto it = b.find(key); it == b.end() || it->second != value) add(key);
  for (const auto& [key, value] : b)
    if (!a.contains(key)) add(key);
  return keys;
}

// The device's account number as the state holds it (0: none).
int64_t DeviceAccount(const StoreState& state, std::string_view device) {
  const auto it = state.find(Accounts::DeviceAccountEntry(device));
  return it == state.end() ? 0 : std::strtoll(it->second.second.c_str(), nullptr, 10);
}

// Exit codes of a child that was not killed.
constexpr int kChildOk = 0;
constexpr int kChildNoServer = 20;
constexpr int kChildRefused = 21;
constexpr int kChildFailed = 22;
constexpr int kChildExpectationFailed = 23;

int FailureCount() {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  int failures = 0;
  for (int i = 0; i < result->total_part_count(); ++i) failures += result->GetTestPartResult(i).failed() ? 1 : 0;
  return failures;
}

struct ChildEnd {
  bool killed = false;  // by SIGKILL
  int exitCode = -1;    // when it exited
  std::string report;   // what it wrote to its report pipe
};

// Runs body in a child process, so that nothing it does (a server's ids,
// its randomness) reaches the next child. A gtest failure in the child is
// printed there and makes its exit code kChildExpectationFailed.
ChildEnd InChild(const std::function<int(int report)>& body) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("no pipe");
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("no fork");
  if (pid == 0) {
    close(fds[0]);
    const int failures = FailureCount();
    int code = kChildFailed;
    try {
      code = body(fds[1]);
    } catch (const std::exception& e) {
      std::printf("child failed: %s\n", e.what());
    }
    if (code == kChildOk && FailureCount() > failures) code = kChildExpectationFailed;
    std::fflush(nullptr);
    _exit(code);  // no exit handlers, no leak check: only the file counts
  }
  close(fds[1]);
  ChildEnd end;
  char buffer[256];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) end.report.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("the child was lost");
  end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  return end;
}

// The case's action on a server on the file, killed at write point killAt
// (never when negative); then the game quits. Reports the points passed.
struct ActionEnd {
  ChildEnd child;
  int64_t points = -1;  // when it finished
};

ActionEnd RunAction(const CrashCase& crashCase, Level level, const fs::path& file, int64_t killAt) {
  ActionEnd end;
  end.child = InChild([&](int report) {
    if (level == Level::File) WritePoints::InstallFileLevel();
    // Without a file before, the game's first start (making the file) counts.
    const bool firstStart = !crashCase.prepare;
    if (firstStart) WritePoints::Arm(killAt);
    auto world = std::make_unique<ServerHarness>(file.string());
    engine::PreferenceStore* store = engine::PreferenceStore::Current().get();
    if (!store || !world->database()->IsLoaded()) return kChildNoServer;
    if (crashCase.beforeAct) crashCase.beforeAct(*world);
    if (level == Level::Store) WritePoints::InstallStoreLevel(*store);
    if (!firstStart) WritePoints::Arm(killAt);
    const bool ok = crashCase.act(*world);
    world.reset();  // the game quits
    const int64_t points = WritePoints::Passed();
    if (write(report, &points, sizeof points) != static_cast<ssize_t>(sizeof points)) return kChildFailed;
    return ok ? kChildOk : kChildRefused;
  });
  if (end.child.report.size() == sizeof end.points) std::memcpy(&end.points, end.child.report.data(), sizeof end.points);
  return end;
}

// A fresh server on the file logs the device in (to the account expected,
// when one is) and answers all of the player's data.
void ExpectServes(const fs::path& file, std::string_view device, int64_t expectedAccount) {
  const ChildEnd end = InChild([&](int) {
    ServerHarness world(file.string());
    // Ids are reproducible here: a new account would get the same number,
    // so the account's own row is looked for first.
    if (expectedAccount != 0) {
      EXPECT_TRUE(GamerUI::Get(expectedAccount)) << "the device's account " << expectedAccount << " has no gamer row";
    }
    const ServerSession session = world.Login(device);
    if (session.gid == 0) return kChildRefused;  // Login reported it
    if (expectedAccount != 0) {
      EXPECT_EQ(session.gid, expectedAccount) << "the device got another account";
    }
    boost::json::object request;
    boost::json::array props;
    for (const std::string& key : UserInfo::ALL_PROPS.Keys()) props.emplace_back(key);
    request["Props"] = std::move(props);
    const std::string answer = world.SendAs(session, "RequestGetUserInfo", boost::json::serialize(request));
    EXPECT_EQ(ServerHarness::ErrorCode(answer), 0) << answer.substr(0, 300);
    return kChildOk;
  });
  EXPECT_EQ(end.exitCode, kChildOk) << "a fresh server on the file failed (its output is above)";
}

// The write points one level of a case passed, and the first point whose
// kill left the state "after".
struct CrashLevelResult {
  int64_t points = 0;
  int64_t firstAfter = -1;
};

CrashLevelResult RunLevel(const CrashCase& crashCase, Level level, const fs::path& before,
                          const StoreState& beforeState, const fs::path& dir) {
  const fs::path run = dir / "run.sqlite";
  const fs::path restart = dir / "restart.sqlite";
  CrashLevelResult result;
  CopyStore(before, run);
  const ActionEnd whole = RunAction(crashCase, level, run, -1);
  EXPECT_FALSE(whole.child.killed);
  EXPECT_EQ(whole.child.exitCode, kChildOk) << "the action failed without a crash";
  if (whole.child.exitCode != kChildOk || whole.points <= 0) {
    ADD_FAILURE() << "no write points counted";
    return result;
  }
  const StoreState afterState = ReadState(run);
  EXPECT_NE(afterState, beforeState) << "the action stored nothing";
  result.points = whole.points;

  for (int64_t k = 0; k <= result.points; ++k) {
    SCOPED_TRACE("killed at write point " + std::to_string(k) + " of " + std::to_string(result.points));
    CopyStore(before, run);
    const ActionEnd end = RunAction(crashCase, level, run, k);
    if (k < result.points) {
      EXPECT_TRUE(end.child.killed) << "exit code " << end.child.exitCode;
    } else {
      EXPECT_FALSE(end.child.killed);
      EXPECT_EQ(end.child.exitCode, kChildOk);
      EXPECT_EQ(end.points, result.points) << "the same action passed another number of write points";
    }
    // The restarted game opens the file as the crash left it: a copy of it,
    // since reading the state recovers (and checkpoints) the original.
    CopyStore(run, restart);
    const StoreState state = ReadState(run);
    const bool isBefore = state == beforeState;
    const bool isAfter = state == afterState;
    EXPECT_TRUE(isBefore || isAfter) << "mixed state; differs from the state before in: "
                                     << DifferingKeys(state, beforeState)
                                     << "; from the state after in: " << DifferingKeys(state, afterState);
    if (isAfter && result.firstAfter < 0) result.firstAfter = k;
    EXPECT_FALSE(isBefore && result.firstAfter >= 0) << "a later kill left the state before again";
    ExpectServes(restart, crashCase.device, DeviceAccount(state, crashCase.device));
    if (::testing::Test::HasFatalFailure()) break;
  }
  return result;
}

}  // namespace

void RunCrashCase(const CrashCase& crashCase) {
  TempDir dir("pelko-crash", TemporaryRoot());
  const fs::path before = dir.path() / "before.sqlite";
  if (crashCase.prepare) {
    ServerHarness world(before.string());
    crashCase.prepare(world);
    ASSERT_TRUE(world.database()->SaveTables(UserInfo::ALL_PROPS)) << world.database()->lastSaveError();
  }
  const StoreState beforeState = ReadState(before);
  for (const Level level : {Level::Store, Level::File}) {
    SCOPED_TRACE(WritePoints::Name(level));
    const CrashLevelResult result = RunLevel(crashCase, level, before, beforeState, dir.path());
    const std::string summary = std::to_string(result.points) + " write points, state after from point " +
                                std::to_string(result.firstAfter);
    ::testing::Test::RecordProperty(WritePoints::Name(level), summary);
    std::printf("  %s: %s\n", WritePoints::Name(level), summary.c_str());
  }
}

namespace {

// The client's saves after an OK answer, run until written.
bool ClientSaves(ServerHarness& world, std::string_view command, std::string_view json) {
  FakeServerDataBase* database = world.database();
  for (const PropertyList& props : replay::SaveListsFor(std::string(command), boost::json::parse(json)))
    database->RequestSave(props);
  for (int frame = 0; frame < 4; ++frame) world.Frame();
  return database->lastSaveError().empty();
}

}  // namespace

bool SucceedsWithClientSaves(ServerHarness& world, const ServerSession& player, std::string_view command,
                             std::string_view json) {
  return ServerHarness::ErrorCode(world.SendAs(player, command, json)) == 0 && ClientSaves(world, command, json);
}

bool LogsInWithClientSaves(ServerHarness& world, std::string_view device, ServerSession* session) {
  const ServerSession player = world.Login(device);
  if (session) *session = player;
  return player.gid != 0 && ClientSaves(world, "RequestLogin", "{}");
}
