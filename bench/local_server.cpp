// The local game server's cost per request and per save, on a store file in
// a fresh temp directory (so every save pays the real SQLite commit and
// fsync), for a fresh account and for a large one:
//   2,000 items, 200 heroes, 300 pets, 500 offers, 1,000 daily counters and
//   200 finished battles (the battle table keeps the last 20 per player, so
//   20 of them stay).
// The growth benchmarks take a scale argument: 1 is the large account, 10
// ten times its rows (the battles stay pruned to 20).
//
// The setup copies what the handler tests do: a runtime, a preference store
// made current, the shipped configuration from data/ (English), a frozen
// clock, seeded random sources, the database and the server component, then
// a login. Requests go through FakeGameServer::InvokeHandler, which runs the
// handler as one request transaction and stores the tables it changed
// before it answers.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <boost/json.hpp>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "BaseGame/ClientServices.h"
#include "BaseGame/GameClient.h"
#include "Engine/Application.h"
#include "Engine/DateTime.h"
#include "Engine/GameObject.h"
#include "Engine/Json.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "FakeServer/Database/BattleUI.h"
#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/ObjectId.h"
#include "FakeServer/Database/OfferStoreUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/Database/TableBase.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "Localization/Localization.h"
#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/Config/HeroConfig.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/BattleOperations.h"
#include "ShareClientServer/Operations/ItemOperations.h"
#include "ShareClientServer/Operations/LoginOperations.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kRandomSeed = 20240315;

// The large account's rows, times the scale.
constexpr int kItems = 2000;
constexpr int kHeroes = 200;
constexpr int kPets = 300;
constexpr int kOffers = 500;
constexpr int kDailyCounters = 1000;
constexpr int kFinishedBattles = 200;

// A fresh temp directory, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "serverbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::shared_ptr<engine::PreferenceStore> OpenStore(const fs::path& file) {
  std::string error;
  auto store = engine::PreferenceStore::Open(file.string(), &error);
  if (!store) throw std::runtime_error("cannot open the store: " + error);
  return store;
}

int ErrorCodeOf(std::string_view answer) {
  try {
    const boost::json::value tree = engine::ParseJsonTree(answer);
    const boost::json::value* code = tree.is_object() ? tree.get_object().if_contains("ErrorCode") : nullptr;
    return code && code->is_int64() ? static_cast<int>(code->as_int64()) : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

// The local server with its database on a store file, and one logged-in
// player, as the handler tests set it up.
class Server {
 public:
  Server()
      : dir_(),
        store_(OpenStore(dir_.path() / "prefs.db")),
        currentStore_(store_),
        savedSystemLanguage_(engine::Application::systemLanguage()) {
    engine::Application::SetSystemLanguage("English");
    Localization::Reset();
    ConfigManager::LoadAll();
    RandomUtils::Seed(kRandomSeed);
    ObjectId::Seed(kRandomSeed);
    database_ = engine::GameObject::Create("FakeServerDataBase")->AddComponent<FakeServerDataBase>();
    engine::GameObject::Create("FakeGameServer")->AddComponent<FakeGameServer>();
    if (!database_->IsLoaded()) throw std::runtime_error("the database did not load");
    Login();
  }
  ~Server() {
    Localization::Reset();
    ObjectId::SetGenerator({});
    engine::Application::SetSystemLanguage(savedSystemLanguage_);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  FakeServerDataBase& database() { return *database_; }
  int64_t gid() const { return gid_; }
  const fs::path& directory() const { return dir_.path(); }

  // A real change in the rows of the large tables (a level, a count, the
  // gold), round after round, and every other table touched so that it has
  // to be written out again.
  void ChangeEveryTable(int round) {
    ServerTables& tables = *database_->Tables();
    for (TableId id : ServerTables::LoadOrder()) tables[id].Touch();
    TableBase<ItemData, TableId::ItemData>::Open()->ForEachStored(
        [&](const std::string&, const Ref<ItemData>& row) { row->Level = 1 + (row->Level + round) % 30; });
    TableBase<PetData, TableId::PetData>::Open()->ForEachStored(
        [&](const std::string&, const Ref<PetData>& row) { row->CardNumber = (row->CardNumber + round) % 7; });
    TableBase<OfferStoreData, TableId::OfferStoreData>::Open()->ForEachStored(
        [&](const std::string&, const Ref<OfferStoreData>& row) { row->BuyCount = (row->BuyCount + round) % 3; });
    TableBase<HeroData, TableId::HeroData>::Open()->ForEachStored(
        [&](const std::string&, const Ref<HeroData>& row) { row->Level = 1 + (row->Level + round) % 20; });
    TableBase<GamerData, TableId::GamerData>::Open()->ForEachStored(
        [&](const std::string&, const Ref<GamerData>& row) { row->Gold = 1000 + round; });
    GamerDailyCounterUI::Increment(gid_, "bench_counter_0", 1);
  }

  std::string LoginJson() const {
    LoginRequest request;
    request.DeviceID = std::string(kDevice);
    request.lang = "English";
    request.platform = engine::Application::platform();
    return engine::ToJson(request);
  }

  // RequestLogin of the bench device; throws unless it is answered OK.
  void Login() {
    const std::string answer = FakeGameServer::InvokeHandler("RequestLogin", LoginJson());
    if (ErrorCodeOf(answer) != 0) throw std::runtime_error("login refused: " + answer.substr(0, 300));
    const auto response = engine::FromJson<LoginResponse>(answer);
    gid_ = response.UInfo ? response.UInfo->GID : 0;
    token_ = response.Token.value_or("");
  }

  std::string GetUserInfoJson(const PropertyList& props) const {
    GetUserInfoRequest request;
    Fill(request);
    request.Props = props.ToTexts();
    return engine::ToJson(request);
  }

  template <class Request>
  void Fill(Request& request) const {
    request.GID = gid_;
    request.token = token_;
    request.lang = "English";
    request.platform = engine::Application::platform();
  }

  // Grows the player's account to the large one times scale, then stores
  // everything (so a restart would see it).
  void Grow(int scale) {
    std::vector<std::string> itemNames;
    if (ConfigManager::ItemDefs)
      for (const auto& [name, definition] : *ConfigManager::ItemDefs) itemNames.push_back(name);
    if (itemNames.empty()) itemNames.push_back("bench_item");
    std::vector<std::string> heroNames;
    if (ConfigManager::Heroes)
      for (const auto& [name, hero] : *ConfigManager::Heroes) heroNames.push_back(name);
    std::vector<std::string> petNames;
    if (ConfigManager::Pets)
      for (const auto& [name, pet] : *ConfigManager::Pets) petNames.push_back(name);

    std::vector<Ref<ItemData>> items;
    for (int i = 0; i < kItems * scale; ++i) {
      auto item = New<ItemData>();
      item->GID = gid_;
      item->Name = itemNames[static_cast<size_t>(i) % itemNames.size()];
      item->Level = 1 + i % 30;
      item->Rarity = i % 5;
      item->Stats = NewList<Ref<StatModWrapper>>();
      items.push_back(item);
    }
    ItemUI::AddMany(items);
    // Configured names first (one hero and one pet per name), then made-up
    // ones for the rest.
    for (int i = 0; i < kHeroes * scale; ++i) {
      const std::string name = static_cast<size_t>(i) < heroNames.size() ? heroNames[static_cast<size_t>(i)]
                                                                          : "BenchHero_" + std::to_string(i);
      HeroUI::AddHero(gid_, name);
    }
    for (int i = 0; i < kPets * scale; ++i) {
      auto pet = New<PetData>();
      pet->GID = gid_;
      pet->Name = static_cast<size_t>(i) < petNames.size() ? petNames[static_cast<size_t>(i)]
                                                           : "BenchPet_" + std::to_string(i);
      pet->Level = 1 + i % 10;
      pet->CardNumber = i % 7;
      pet->Rarity = i % 5;
      PetUI::Upsert(pet);
    }
    const engine::DateTime expiry = TimeUtils::UtcNow() + engine::TimeSpan::FromDays(90);
    for (int i = 0; i < kOffers * scale; ++i) {
      auto offer = New<OfferStoreData>();
      offer->GID = gid_;
      offer->PackageName = "bench_offer_" + std::to_string(i);
      offer->StockCount = 10;
      offer->BuyCount = i % 3;
      offer->ExpireTime = expiry;
      OfferStoreUI::Add(offer);
    }
    for (int i = 0; i < kDailyCounters * scale; ++i)
      GamerDailyCounterUI::Increment(gid_, "bench_counter_" + std::to_string(i), 1 + i % 4);
    for (int i = 0; i < kFinishedBattles * scale; ++i) {
      auto battle = BattleUI::New(gid_);
      battle->Status = 1 + i % 2;  // finished: a victory or a loss
      BattleUI::Create(gid_, BattleMod::Normal, battle);
    }
    if (!database_->SaveTables(UserInfo::ALL_PROPS))
      throw std::runtime_error("the full save failed: " + database_->lastSaveError());
  }

  // Opens a campaign battle of chapter 1, level 0 (the progress is set back
  // there and the stamina filled, so that every call can start one); answers
  // the battle's id, or empty when the start was refused.
  [[gnu::noinline]] std::string StartBattle() const {
    ProgressUI::Set(gid_, 1, 0);
    if (const auto values = GTTGUI::GetAll(gid_))
      for (const auto& value : *values)
        if (value && value->Name && *value->Name == consts::StaminaName) {
          value->Val = 1000;
          GTTGUI::UpdateValue(value);
        }
    StartBattleRequest request;
    Fill(request);
    const std::string answer = FakeGameServer::InvokeHandler("RequestStartBattle", engine::ToJson(request));
    if (ErrorCodeOf(answer) != 0) return {};
    const auto response = engine::FromJson<StartBattleResponse>(answer);
    return response.Battle && response.Battle->ID ? *response.Battle->ID : std::string();
  }

  [[gnu::noinline]] std::string FinishBattleJson(const std::string& battleId) const {
    FinishBattleRequest request;
    Fill(request);
    request.BattleID = battleId;
    request.Status = 1;  // won
    return engine::ToJson(request);
  }

  // The id of one of the player's items that RequestEquipItem accepts, and
  // the slot to put it in.
  std::pair<std::string, int32_t> EquippableItem() const {
    const auto items = ItemUI::GetAll(gid_);
    if (items)
      for (const auto& item : *items) {
        if (!item || !item->ID || !item->Name || !ConfigManager::ItemDefs) continue;
        auto it = ConfigManager::ItemDefs->find(std::string_view(*item->Name));
        if (it == ConfigManager::ItemDefs->end()) continue;
        if (it->second.Loai < 0 || it->second.Loai > static_cast<int32_t>(EquipSlot::Chan)) continue;
        return {*item->ID, 1};
      }
    return {};
  }

 private:
  static constexpr std::string_view kDevice = "bench-device";

  TempDir dir_;
  std::shared_ptr<engine::PreferenceStore> store_;
  engine::PreferenceStore::ScopedCurrent currentStore_;
  std::string savedSystemLanguage_;
  ConfigManager::ScopedState configState_;
  TimeUtils::FrozenClock clock_{engine::DateTime(2024, 3, 15, 10, 0, 0)};
  engine::Runtime runtime_;
  FakeServerDataBase* database_ = nullptr;
  int64_t gid_ = 0;
  std::string token_;
};

// Runs the command once per iteration; an answer that is not OK ends the
// benchmark with an error (reported, not asserted).
void RunCommand(benchmark::State& state, const std::string& command, const std::string& json) {
  const std::string first = FakeGameServer::InvokeHandler(command, json);
  if (ErrorCodeOf(first) != 0) {
    state.SkipWithError((command + " refused: " + first.substr(0, 200)).c_str());
    return;
  }
  state.counters["answer_bytes"] = static_cast<double>(first.size());
  for (auto _ : state) {
    std::string answer = FakeGameServer::InvokeHandler(command, json);
    benchmark::DoNotOptimize(answer);
  }
}

// ---- fresh account ---------------------------------------------------------

void BM_Login_Fresh(benchmark::State& state) {
  Server server;
  RunCommand(state, "RequestLogin", server.LoginJson());
}
BENCHMARK(BM_Login_Fresh)->Unit(benchmark::kMillisecond);

void BM_GetUserInfoAll_Fresh(benchmark::State& state) {
  Server server;
  RunCommand(state, "RequestGetUserInfo", server.GetUserInfoJson(UserInfo::ALL_PROPS));
}
BENCHMARK(BM_GetUserInfoAll_Fresh)->Unit(benchmark::kMillisecond);

// ---- large account ---------------------------------------------------------

void BM_Login_Large(benchmark::State& state) {
  Server server;
  server.Grow(1);
  RunCommand(state, "RequestLogin", server.LoginJson());
}
BENCHMARK(BM_Login_Large)->Unit(benchmark::kMillisecond);

void BM_GetUserInfoAll_Large(benchmark::State& state) {
  Server server;
  server.Grow(1);
  RunCommand(state, "RequestGetUserInfo", server.GetUserInfoJson(UserInfo::ALL_PROPS));
}
BENCHMARK(BM_GetUserInfoAll_Large)->Unit(benchmark::kMillisecond);

// SaveTables(ALL_PROPS) after real changes to every table (made in paused
// timing): every table written out in one store transaction.
void RunFullSave(benchmark::State& state, Server& server) {
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    server.ChangeEveryTable(++round);
    state.ResumeTiming();
    const bool saved = server.database().SaveTables(UserInfo::ALL_PROPS);
    if (!saved) {
      state.SkipWithError(("full save failed: " + server.database().lastSaveError()).c_str());
      break;
    }
  }
}

void BM_FullSave_Large(benchmark::State& state) {
  Server server;
  server.Grow(1);
  RunFullSave(state, server);
}
BENCHMARK(BM_FullSave_Large)->Unit(benchmark::kMillisecond);

// A typical request and the save the client asks for after it:
// RequestEquipItem (the handler's transaction stores what it changed), then
// SaveTables of PROP_ITEMS.
void BM_EquipItemAndSave_Large(benchmark::State& state) {
  Server server;
  server.Grow(1);
  const auto [itemId, slot] = server.EquippableItem();
  if (itemId.empty()) {
    state.SkipWithError("no equippable item in the account");
    return;
  }
  EquipItemRequest request;
  server.Fill(request);
  request.ItemID = itemId;
  request.Slot = slot;
  const std::string json = engine::ToJson(request);
  const PropertyList saveProps{consts::PROP_ITEMS};
  const std::string first = FakeGameServer::InvokeHandler("RequestEquipItem", json);
  if (ErrorCodeOf(first) != 0) {
    state.SkipWithError(("RequestEquipItem refused: " + first.substr(0, 200)).c_str());
    return;
  }
  for (auto _ : state) {
    std::string answer = FakeGameServer::InvokeHandler("RequestEquipItem", json);
    benchmark::DoNotOptimize(answer);
    if (!server.database().SaveTables(saveProps)) {
      state.SkipWithError(("save failed: " + server.database().lastSaveError()).c_str());
      break;
    }
  }
}
BENCHMARK(BM_EquipItemAndSave_Large)->Unit(benchmark::kMillisecond);

// The saves the client asks for after a battle finish: the battle list,
// then the battle table.
const std::vector<PropertyList>& SavesAfterBattle() {
  static const std::vector<PropertyList> saves{UserInfo::BATTLE_PROPS, PropertyList{consts::PROP_BATTLE}};
  return saves;
}

// The typical request: a won RequestFinishBattle (its transaction stores what
// it changed) plus the saves the client asks for after it. The battle start
// of each iteration runs in paused timing.
void RunFinishBattleAndSave(benchmark::State& state, Server& server) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string battleId = server.StartBattle();
    if (battleId.empty()) {
      state.SkipWithError("RequestStartBattle refused");
      break;
    }
    const std::string json = server.FinishBattleJson(battleId);
    state.ResumeTiming();
    const std::string answer = FakeGameServer::InvokeHandler("RequestFinishBattle", json);
    bool saved = true;
    for (const PropertyList& props : SavesAfterBattle()) saved = server.database().SaveTables(props) && saved;
    state.PauseTiming();
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
    if (ErrorCodeOf(answer) != 0) {
      state.SkipWithError(("RequestFinishBattle refused: " + answer.substr(0, 200)).c_str());
      break;
    }
    if (!saved) {
      state.SkipWithError(("save failed: " + server.database().lastSaveError()).c_str());
      break;
    }
    state.ResumeTiming();
  }
}

void BM_FinishBattleAndSave_Large(benchmark::State& state) {
  Server server;
  server.Grow(1);
  RunFinishBattleAndSave(state, server);
}
BENCHMARK(BM_FinishBattleAndSave_Large)->Unit(benchmark::kMillisecond);

// A short property list (gamer row and items) and the save of those keys.
void BM_GetUserInfoShortAndSave_Large(benchmark::State& state) {
  Server server;
  server.Grow(1);
  const PropertyList props{consts::PROP_GAMER, consts::PROP_ITEMS};
  const std::string json = server.GetUserInfoJson(props);
  for (auto _ : state) {
    std::string answer = FakeGameServer::InvokeHandler("RequestGetUserInfo", json);
    benchmark::DoNotOptimize(answer);
    if (!server.database().SaveTables(props)) {
      state.SkipWithError(("save failed: " + server.database().lastSaveError()).c_str());
      break;
    }
  }
}
BENCHMARK(BM_GetUserInfoShortAndSave_Large)->Unit(benchmark::kMillisecond);

// ---- growth: 1x and 10x the large account ------------------------------------

void BM_Login_Scale(benchmark::State& state) {
  Server server;
  server.Grow(static_cast<int>(state.range(0)));
  RunCommand(state, "RequestLogin", server.LoginJson());
}
BENCHMARK(BM_Login_Scale)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_GetUserInfoAll_Scale(benchmark::State& state) {
  Server server;
  server.Grow(static_cast<int>(state.range(0)));
  RunCommand(state, "RequestGetUserInfo", server.GetUserInfoJson(UserInfo::ALL_PROPS));
}
BENCHMARK(BM_GetUserInfoAll_Scale)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_FinishBattleAndSave_Scale(benchmark::State& state) {
  Server server;
  server.Grow(static_cast<int>(state.range(0)));
  RunFinishBattleAndSave(state, server);
}
BENCHMARK(BM_FinishBattleAndSave_Scale)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_FullSave_Scale(benchmark::State& state) {
  Server server;
  server.Grow(static_cast<int>(state.range(0)));
  RunFullSave(state, server);
}
// The store copies its log back into the database file once the log has
// grown to a few times the database: at 10x once in about six full saves.
// A second of saves covers several of those, so that each run measures their
// share rather than whether one fell among its few iterations.
BENCHMARK(BM_FullSave_Scale)->Arg(1)->Arg(10)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// ---- the table load path -------------------------------------------------------

// The large account's item table as stored.
const std::string& ItemTableText() {
  static const std::string text = [] {
    Server server;
    server.Grow(1);
    return (*server.database().Tables())[TableId::ItemData].ToJsonText();
  }();
  return text;
}

void BM_TableRead_Items(benchmark::State& state) {
  const std::string& text = ItemTableText();
  ServerTable table("ItemData");
  table.Bind(RowCodecOf<ItemData>());
  for (auto _ : state) {
    table.ReadJsonText(text);
    benchmark::DoNotOptimize(table.size());
  }
  state.counters["table_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_TableRead_Items)->Unit(benchmark::kMillisecond);

// Boost.JSON's own parse of the same text, for comparison.
void BM_PlainParse_Items(benchmark::State& state) {
  const std::string& text = ItemTableText();
  for (auto _ : state) {
    boost::json::value tree = boost::json::parse(text);
    benchmark::DoNotOptimize(tree);
  }
}
BENCHMARK(BM_PlainParse_Items)->Unit(benchmark::kMillisecond);

void BM_TableWrite_Items(benchmark::State& state) {
  ServerTable table("ItemData");
  table.Bind(RowCodecOf<ItemData>());
  table.ReadJsonText(ItemTableText());
  for (auto _ : state) {
    std::string text = table.ToJsonText();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_TableWrite_Items)->Unit(benchmark::kMillisecond);

// Boost.JSON's own serialise of the same rows as a tree.
void BM_PlainSerialize_Items(benchmark::State& state) {
  const boost::json::value tree = boost::json::parse(ItemTableText());
  for (auto _ : state) {
    std::string text = boost::json::serialize(tree);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_PlainSerialize_Items)->Unit(benchmark::kMillisecond);

// ---- start-up ------------------------------------------------------------------

// What main() does until "local server ready", on a store file that holds
// the large account (warm page cache): the runtime, the client's services
// and identity, the store, the configuration, the database loaded and the
// dispatch started in the first frame. The teardown runs in paused timing.
void BM_StartUp_Large(benchmark::State& state) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  {
    Server server;
    server.Grow(1);
    // The store as it is on disk: the file and its write-ahead log.
    fs::copy_file(server.directory() / "prefs.db", file);
    if (fs::exists(server.directory() / "prefs.db-wal"))
      fs::copy_file(server.directory() / "prefs.db-wal", dir.path() / "prefs.db-wal");
  }
  const std::string savedSystemLanguage = engine::Application::systemLanguage();
  engine::Application::SetSystemLanguage("English");
  for (auto _ : state) {
    {
      engine::Runtime runtime;
      ClientServices::Install();
      engine::GameObject::Create("GameClient")->AddComponent<GameClient>();
      auto store = OpenStore(file);
      engine::PreferenceStore::SetCurrent(store);
      ConfigManager::LoadAll();
      auto* object = engine::GameObject::Create("FakeGameServer");
      auto* database = object->AddComponent<FakeServerDataBase>();
      object->AddComponent<FakeGameServer>();
      runtime.Step(1.0 / 60);
      if (!database->IsLoaded()) {
        state.SkipWithError("the database did not load");
        break;
      }
      state.PauseTiming();
      runtime.Quit();
      engine::PreferenceStore::SetCurrent(nullptr);
      ClientServices::Uninstall();
      Localization::Reset();
    }
    state.ResumeTiming();
  }
  engine::Application::SetSystemLanguage(savedSystemLanguage);
}
BENCHMARK(BM_StartUp_Large)->Unit(benchmark::kMillisecond);

}  // namespace
