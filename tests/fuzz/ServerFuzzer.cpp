// libFuzzer target: up to eight requests to the local game server per input,
// against a logged-in test account (README.md in this folder gives the input
// format and how to run it).
//
// Checked for every request, besides what the sanitizers catch:
//   - a known command answers through the response callback with exactly one
//     JSON object that has an integer ErrorCode; an unknown one ends in the
//     error callback;
//   - an answer other than OK (and an unknown command) leaves every store
//     entry byte for byte, and every in-memory table's text, as they were;
//   - a request naming no account's own GID and token is not answered OK;
//   - after an OK answer every table that has a store entry is stored as it
//     is in memory (nothing the request changed is only in memory).
// After the input, when anything changed, a database restarted as after a
// crash must load the same tables; then the baseline is put back.
// A broken check prints what it saw and traps, so libFuzzer keeps the input.

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <boost/json.hpp>

#include "Engine/Application.h"
#include "Engine/DateTime.h"
#include "Engine/GameObject.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Random.h"
#include "Engine/Runtime.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/ObjectId.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/GameServer/DeveloperTools.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/TimeUtils.h"

namespace {

namespace json = boost::json;

constexpr uint64_t kSeed = 1;
constexpr double kFrame = 1.0 / 60;
constexpr int kMaxFrames = 8;
constexpr int64_t kMaxClockOffset = int64_t{10} * 366 * 24 * 3600;
// A command line starting with this keeps the GID and token the request
// names itself (only missing ones are filled), so the access check is
// fuzzed too.
constexpr char kOwnIdentityMark = '!';
// "<command>@<seconds>" moves the clock by that many seconds for the one
// request (time-dependent rules: idle rewards, fields, daily resets).
constexpr char kClockMark = '@';
// The line between two requests of one input, and how many one input runs.
constexpr std::string_view kSeparator = "\n%%\n";
constexpr int kMaxRequests = 8;
constexpr const char* kTutorialBattleId = "TUTORIAL_BATTLE";
constexpr std::string_view kLoginCommand = "RequestLogin";

[[noreturn]] void Fail(const char* check, std::string_view command, std::string_view detail) {
  std::fprintf(stderr, "server_fuzzer: check failed: %s\n  command: %.*s\n  %.*s\n", check,
               static_cast<int>(command.size()), command.data(),
               static_cast<int>(std::min<size_t>(detail.size(), 2000)), detail.data());
  __builtin_trap();
}

// One row of the preference store, as SQLite holds it.
struct StoreRow {
  std::string key;
  int64_t kind = 0;
  int type = SQLITE_NULL;  // the value's storage class
  std::string bytes;       // text / blob bytes, or the number's text
  int64_t integer = 0;
  double real = 0;
  bool operator==(const StoreRow&) const = default;
};

// A second connection to the store's file: reads every entry and puts a
// saved set of entries back, without going through the game's code.
class StoreFile {
 public:
  explicit StoreFile(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "server_fuzzer: cannot open %s\n", path.c_str());
      std::abort();
    }
    sqlite3_busy_timeout(db_, 5000);
  }
  ~StoreFile() { sqlite3_close(db_); }

  std::vector<StoreRow> Rows() const {
    std::vector<StoreRow> rows;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM preferences ORDER BY key", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      StoreRow row;
      row.key.assign(reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                     static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
      row.kind = sqlite3_column_int64(stmt, 1);
      row.type = sqlite3_column_type(stmt, 2);
      if (row.type == SQLITE_INTEGER) row.integer = sqlite3_column_int64(stmt, 2);
      if (row.type == SQLITE_FLOAT) row.real = sqlite3_column_double(stmt, 2);
      if (row.type == SQLITE_TEXT || row.type == SQLITE_BLOB) {
        const void* data = sqlite3_column_blob(stmt, 2);
        row.bytes.assign(data ? static_cast<const char*>(data) : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
  }

  // Changes whenever another connection (the game's) commits a write.
  int64_t Version() const {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &stmt, nullptr);
    const int64_t version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return version;
  }

  void Restore(const std::vector<StoreRow>& rows) {
    Exec("BEGIN IMMEDIATE");
    Exec("DELETE FROM preferences");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3)", -1, &stmt, nullptr);
    for (const StoreRow& row : rows) {
      sqlite3_bind_text(stmt, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(stmt, 2, row.kind);
      switch (row.type) {
        case SQLITE_INTEGER: sqlite3_bind_int64(stmt, 3, row.integer); break;
        case SQLITE_FLOAT: sqlite3_bind_double(stmt, 3, row.real); break;
        case SQLITE_TEXT:
          sqlite3_bind_text(stmt, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_TRANSIENT);
          break;
        case SQLITE_BLOB:
          sqlite3_bind_blob(stmt, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_TRANSIENT);
          break;
        default: sqlite3_bind_null(stmt, 3); break;
      }
      if (sqlite3_step(stmt) != SQLITE_DONE) Fail("the store could be restored", "", sqlite3_errmsg(db_));
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    Exec("COMMIT");
  }

 private:
  void Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      Fail("the store could be restored", sql, sqlite3_errmsg(db_));
  }
  sqlite3* db_ = nullptr;
};

std::vector<std::string> TableTexts() {
  std::vector<std::string> texts;
  ServerTables* tables = FakeServerDataBase::CurrentTables();
  if (!tables) return texts;
  for (TableId id : ServerTables::LoadOrder()) texts.push_back((*tables)[id].ToJsonText());
  return texts;
}

// The first key whose row differs between two sets of rows.
std::string FirstDifference(const std::vector<StoreRow>& a, const std::vector<StoreRow>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i < a.size()) return "entry " + a[i].key;
  if (i < b.size()) return "entry " + b[i].key;
  return "none";
}

// The answer's ErrorCode when it is exactly one JSON object with an integer
// ErrorCode member.
std::optional<int64_t> AnswerCode(const std::string& answer) {
  json::error_code ec;
  const json::value tree = json::parse(answer, ec);
  if (ec || !tree.is_object()) return std::nullopt;
  const json::value* code = tree.get_object().if_contains("ErrorCode");
  if (!code || !code->is_int64()) return std::nullopt;
  return code->as_int64();
}

class World {
 public:
  World() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    // The store's folder: PELKO_FUZZ_STORE_DIR, else /dev/shm (memory), else
    // TMPDIR or /tmp. A process that traps leaves its store file behind.
    const char* chosen = std::getenv("PELKO_FUZZ_STORE_DIR");
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = chosen && *chosen                ? chosen
                      : access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                      : tmp && *tmp                   ? tmp
                                                      : "/tmp";
    storePath_ = dir + "/pelko-fuzz-" + std::to_string(getpid()) + ".db";
    RemoveStoreFiles();
    std::string error;
    store_ = engine::PreferenceStore::Open(storePath_, &error);
    if (!store_) Fail("the store opens", "", error);
    engine::PreferenceStore::SetCurrent(store_);
    storeFile_ = std::make_unique<StoreFile>(storePath_);
    std::atexit([] { World::instance->RemoveStoreFiles(); });

    engine::Application::SetSystemLanguage("English");
    // The developer commands are fuzzed too.
    DeveloperTools::SetEnabled(true);
    TimeUtils::SetClock([this] { return now_; });
    Reseed();
    Localization::Reset();
    ConfigManager::LoadAll();
    server_ = engine::GameObject::Create("FakeGameServer")->AddComponent<FakeGameServer>();
    StartDatabase();
    MakeAccounts();

    // The baseline: every table written once (the database writes them all
    // when it stops), then loaded again as a restarted game would.
    RestartDatabase(Stop::Quit);
    baselineRows_ = storeFile_->Rows();
    baselineTexts_ = TableTexts();
    CheckStoredAsInMemory("the baseline", "");
    std::fprintf(stderr, "server_fuzzer: test account GID %lld, other account GID %lld, store %s\n",
                 static_cast<long long>(gid_), static_cast<long long>(otherGid_), storePath_.c_str());
  }

  // Runs one input: one request, or several separated by kSeparator lines
  // (README.md gives the format). The account is put back to the baseline
  // afterwards when anything changed.
  void Run(std::string_view input) {
    Reseed();
    battleId_ = kTutorialBattleId;
    loggedIn_ = false;
    const engine::DateTime baselineNow = now_;
    const std::string_view whole = input;
    std::vector<StoreRow> rows = baselineRows_;
    storeVersion_ = storeFile_->Version();
    std::vector<std::string> texts = baselineTexts_;
    for (int i = 0; i < kMaxRequests && !input.empty(); ++i) {
      const size_t separator = input.find(kSeparator);
      RunRequest(input.substr(0, separator), rows, texts);
      input = separator == std::string_view::npos ? std::string_view() : input.substr(separator + kSeparator.size());
    }
    now_ = baselineNow;
    if (rows == baselineRows_ && texts == baselineTexts_) return;
    // What the requests stored is what a restarted game loads.
    RestartDatabase(Stop::Crash);
    if (TableTexts() != texts) Fail("what the requests stored loads back the same", whole, FirstTableDifference(texts));
    RestartDatabase(Stop::Crash, &baselineRows_);
  }

  static inline World* instance = nullptr;

 private:
  // One request and its checks; rows and texts are the store and the tables
  // before it, and after it once it answered OK.
  void RunRequest(std::string_view input, std::vector<StoreRow>& rows, std::vector<std::string>& texts) {
    const size_t newline = input.find('\n');
    std::string command(input.substr(0, newline));
    std::string body(newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1));
    bool ownIdentity = false;
    if (!command.empty() && command.front() == kOwnIdentityMark) {
      ownIdentity = true;
      command.erase(0, 1);
    }
    int64_t clockOffset = 0;
    if (const size_t at = command.rfind(kClockMark); at != std::string::npos) {
      const char* first = command.data() + at + 1;
      const char* last = command.data() + command.size();
      const auto [end, ec] = std::from_chars(first, last, clockOffset);
      if (ec == std::errc() && end == last && first != last) {
        command.resize(at);
      } else {
        clockOffset = 0;
      }
    }
    body = WithIdentity(body, ownIdentity);

    const engine::DateTime baselineNow = now_;
    // Ten years either way at most (the clock's range is far wider).
    Advance(static_cast<double>(std::clamp<int64_t>(clockOffset, -kMaxClockOffset, kMaxClockOffset)));
    bool failed = false;
    const std::optional<std::string> answer = Send(command, body, &failed);
    now_ = baselineNow;
    const bool known = FakeGameServer::Handlers().Find(command) != nullptr;
    std::optional<int64_t> code;
    if (trace_) std::fprintf(stderr, "server_fuzzer: %s -> %s\n", command.c_str(), answer.value_or("(error callback)").c_str());
    if (known) {
      if (!answer) Fail("a known command answers through the response callback", command, body);
      code = AnswerCode(*answer);
      if (!code) Fail("the answer is one JSON object with an integer ErrorCode", command, *answer);
    } else if (answer || !failed) {
      Fail("an unknown command ends in the error callback", command, answer.value_or("(no callback)"));
    }

    const int64_t version = storeFile_->Version();
    std::vector<StoreRow> rowsAfter = version == storeVersion_ ? rows : storeFile_->Rows();
    storeVersion_ = version;
    std::vector<std::string> textsAfter = TableTexts();
    if (code != 0) {
      if (rowsAfter != rows)
        Fail("a failed request leaves the store as it was", command,
             FirstDifference(rowsAfter, rows) + " changed; request: " + body + "; answer: " + answer.value_or(""));
      if (textsAfter != texts)
        Fail("a failed request leaves the tables as they were", command,
             "request: " + body + "; answer: " + answer.value_or(""));
      return;
    }
    if (command == kLoginCommand) {
      loggedIn_ = true;  // the accounts' tokens may have changed
    } else if (!loggedIn_ && ForeignIdentity(body)) {
      Fail("a request without an account's own GID and token is refused", command,
           "request: " + body + "; answer: " + *answer);
    }
    CheckStoredAsInMemory("an OK answer's changes are stored", command);
    KeepBattleId(*answer);
    rows = std::move(rowsAfter);
    texts = std::move(textsAfter);
  }

  void RemoveStoreFiles() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((storePath_ + suffix).c_str());
  }

  static void Reseed() {
    RandomUtils::Seed(kSeed);
    ObjectId::Seed(kSeed);
    engine::Random::InitState(kSeed);
  }

  void Frame() { runtime_.Step(kFrame); }

  // The request the way the client's request routine sends it; the answer
  // that reached the response callback.
  std::optional<std::string> Send(const std::string& command, const std::string& body, bool* failed) {
    std::optional<std::string> answer;
    *failed = false;
    server_->SendRequest(
        command, body, [&](const std::string& text) { answer = text; }, true, false,
        [&](const std::optional<std::string>&) { *failed = true; });
    for (int i = 0; i < kMaxFrames && !answer && !*failed; ++i) Frame();
    for (int i = 0; i < kMaxFrames && runtime_.pendingRoutines() > 0; ++i) Frame();
    return answer;
  }

  // A JSON object gets the test account's GID and token (with keepOwn,
  // only where it names none), and its placeholder texts are replaced
  // (README.md); other text is sent as it is.
  std::string WithIdentity(const std::string& body, bool keepOwn) const {
    json::error_code ec;
    json::value tree = json::parse(body, ec);
    if (ec || !tree.is_object()) return body;
    json::object& request = tree.get_object();
    if (!keepOwn || !request.contains("GID")) request["GID"] = gid_;
    if (!keepOwn || !request.contains("token")) request["token"] = token_;
    ReplacePlaceholders(tree);
    return json::serialize(tree);
  }

  // True when the request is a JSON object whose GID (a whole number) and
  // token (a text, null or missing) are no account's pair; other forms are
  // left to the parser's refusals.
  bool ForeignIdentity(const std::string& body) const {
    json::error_code ec;
    const json::value tree = json::parse(body, ec);
    if (ec || !tree.is_object()) return false;
    const json::value* gid = tree.get_object().if_contains("GID");
    const json::value* token = tree.get_object().if_contains("token");
    if (!gid || !gid->is_int64() || (token && !token->is_null() && !token->is_string())) return false;
    const std::string_view text = token && token->is_string() ? std::string_view(token->get_string()) : "";
    const bool known = token && token->is_string() &&
                       ((gid->as_int64() == gid_ && text == token_) || (gid->as_int64() == otherGid_ && text == otherToken_));
    return !known;
  }

  void KeepBattleId(const std::string& answer) {
    const json::value tree = json::parse(answer);
    const json::value* battle = tree.get_object().if_contains("Battle");
    const json::value* id = battle && battle->is_object() ? battle->get_object().if_contains("ID") : nullptr;
    if (id && id->is_string() && !id->get_string().empty()) battleId_ = std::string(id->get_string());
  }

  void ReplacePlaceholders(json::value& value) const {
    if (json::string* text = value.if_string()) {
      if (*text == "${gid}") value = gid_;
      else if (*text == "${token}") value = token_;
      else if (*text == "${otherGid}") value = otherGid_;
      else if (*text == "${otherToken}") value = otherToken_;
      else if (*text == "${item}") value = itemId_;
      else if (*text == "${battle}") value = battleId_;
    } else if (json::object* object = value.if_object()) {
      for (auto& member : *object) ReplacePlaceholders(member.value());
    } else if (json::array* array = value.if_array()) {
      for (json::value& element : *array) ReplacePlaceholders(element);
    }
  }

  void StartDatabase() {
    database_ = engine::GameObject::Create("FakeServerDataBase")->AddComponent<FakeServerDataBase>();
    if (!database_->IsLoaded()) Fail("the database loads", "", storePath_);
  }

  // The first table whose text differs from the given ones.
  static std::string FirstTableDifference(const std::vector<std::string>& texts) {
    const std::vector<std::string> now = TableTexts();
    const auto order = ServerTables::LoadOrder();
    for (size_t i = 0; i < order.size() && i < texts.size() && i < now.size(); ++i)
      if (now[i] != texts[i]) return "table " + ServerTables::EntryName(order[i]) + ": " + texts[i] + " / " + now[i];
    return "the number of tables";
  }

  // Stops the database and starts a new one on the store. On a quit the
  // stopping database writes every table; on a crash its writes are refused.
  // The given entries, when any, are put back into the store in between.
  enum class Stop { Quit, Crash };
  void RestartDatabase(Stop stop, const std::vector<StoreRow>* rows = nullptr) {
    if (stop == Stop::Crash) store_->SetWriteFault([](std::string_view) { return true; });
    engine::GameObject::Destroy(&database_->gameObject());
    Frame();
    store_->SetWriteFault({});
    if (rows) storeFile_->Restore(*rows);
    StartDatabase();
    if (rows && TableTexts() != baselineTexts_) Fail("the baseline loads again", "", "tables differ");
  }

  void CheckStoredAsInMemory(const char* check, std::string_view command) {
    ServerTables* tables = FakeServerDataBase::CurrentTables();
    for (TableId id : ServerTables::LoadOrder()) {
      const std::string entry = ServerTables::EntryName(id);
      if (!store_->HasKey(entry)) continue;
      if (store_->GetString(entry) != (*tables)[id].ToJsonText()) Fail(check, command, "table " + entry);
    }
  }

  // Setup: one request. A login must answer OK; another step that is
  // refused (the rules may have moved on) is reported and skipped, and
  // answers null.
  json::value SetupRequest(const std::string& command, json::object request) {
    if (!token_.empty()) {
      request["GID"] = gid_;
      request["token"] = token_;
    }
    request["lang"] = "English";
    bool failed = false;
    const std::optional<std::string> answer = Send(command, json::serialize(request), &failed);
    if (answer && AnswerCode(*answer) == 0) return json::parse(*answer);
    if (command == kLoginCommand) Fail("a setup login answers OK", command, answer.value_or(""));
    std::fprintf(stderr, "server_fuzzer: setup step %s refused: %s\n", command.c_str(), answer.value_or("").c_str());
    return nullptr;
  }

  // The member at the path of object keys, or null.
  static const json::value* Member(const json::value& value, std::initializer_list<std::string_view> path) {
    const json::value* at = &value;
    for (const std::string_view key : path) {
      const json::object* object = at->if_object();
      at = object ? object->if_contains(key) : nullptr;
      if (!at) return nullptr;
    }
    return at;
  }

  void Advance(double seconds) { now_ = now_ + engine::TimeSpan::FromSeconds(seconds); }

  // The test account, played a little: the tutorial battle, purchases, a
  // campaign battle and its quest, idle rewards, lamp items, a pet, the
  // merchant and a field; and a second account whose data the first must
  // not reach.
  void MakeAccounts() {
    const json::value other =
        SetupRequest(std::string(kLoginCommand), {{"DeviceID", "fuzz-other-device"}, {"Datas", json::array{"Other"}}});
    otherGid_ = other.at("UInfo").at("GID").as_int64();
    otherToken_ = std::string(other.at("Token").as_string());
    const json::value login =
        SetupRequest(std::string(kLoginCommand), {{"DeviceID", "fuzz-device"}, {"Datas", json::array{"Fuzzer"}}});
    gid_ = login.at("UInfo").at("GID").as_int64();
    token_ = std::string(login.at("Token").as_string());

    SetupRequest("RequestFinishBattle", {{"BattleID", kTutorialBattleId}, {"Status", 1}});
    // Store purchases: gems, gold, tickets, a daily offer and a pass to spend.
    for (const char* package : {"pack_starter", "gem_4", "pack_daily_gem", "pack_pass_chapter_vip"})
      SetupRequest("RequestBuyOrderStore", {{"packageName", package}, {"transID", std::string("fuzz-") + package}});
    const json::value battle = SetupRequest("RequestStartBattle", {});
    Advance(120);
    if (const json::value* id = Member(battle, {"Battle", "ID"}))
      SetupRequest("RequestFinishBattle", {{"BattleID", *id}, {"Status", 1}, {"Tk", {{"KillCount", 30}}}});
    SetupRequest("RequestClaimQuest", {});
    Advance(7200);
    const json::value afk = SetupRequest("RequestGetAFKReward", {});
    if (const json::value* pending = Member(afk, {"UInfo", "AFKReward", "afkRewards"}))
      SetupRequest("RequestClaimAFKReward", {{"afkRewardData", {{"afkRewards", *pending}}}});
    SetupRequest("RequestXoaThanDen", {});
    SetupRequest("RequestXoaThanDen", {});
    const json::value gacha = SetupRequest("RequestGachaPet", {});
    if (const json::value* pets = Member(gacha, {"petNames"}); pets && pets->is_array() && !pets->get_array().empty())
      SetupRequest("RequestEquipPet", {{"petEquipData", {{"GID", gid_}, {"Pet1", pets->get_array().front()}}}});
    SetupRequest("RequestRefreshMerchant", {});
    SetupRequest("RequestPlantFarm", {{"Slot", 0}, {"Name", "M_HatCaRot"}});
    Advance(600);
    const json::value items = SetupRequest("RequestGetUserInfo", {{"Props", json::array{"ListItems"}}});
    const json::value* list = Member(items, {"UInfo", "ListItems"});
    if (list && list->is_array() && !list->get_array().empty())
      if (const json::value* id = Member(list->get_array().back(), {"ID"}); id && id->is_string())
        itemId_ = std::string(id->get_string());
    if (trace_) std::fprintf(stderr, "server_fuzzer: the test account's item %s\n", itemId_.c_str());
  }

  engine::Runtime runtime_;
  std::string storePath_;
  std::shared_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<StoreFile> storeFile_;
  engine::DateTime now_ = engine::DateTime(2024, 1, 1, 8, 0, 0);
  FakeGameServer* server_ = nullptr;
  FakeServerDataBase* database_ = nullptr;
  int64_t gid_ = 0;
  int64_t otherGid_ = 0;
  std::string otherToken_;
  std::string itemId_;    // the test account's first item
  std::string battleId_;  // the battle of this input's last OK answer that named one
  bool loggedIn_ = false;  // this input had an OK login
  const bool trace_ = std::getenv("PELKO_FUZZ_TRACE") != nullptr;  // print every request's answer
  int64_t storeVersion_ = 0;  // the store's version when rows were read
  std::string token_;
  std::vector<StoreRow> baselineRows_;
  std::vector<std::string> baselineTexts_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!World::instance) World::instance = new World();
  World::instance->Run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
