/*
 * Tests the static configuration holder: where its texts come from, how tables are loaded and
 * published, and how language, configuration version, levels, buffs and unit stats are looked up.
 * Texts are asked from the bundle source first and then from JSON or CSV files under the resource
 * root, so tests feed either side and check which one wins. Because the holder, localisation, log
 * and preference store are shared by the whole process, the fixture swaps in private ones and puts
 * the old state back afterwards. Inside a test, files, bundles and stored preferences must be set
 * up before the load that reads them.
 */
#include "ShareClientServer/ConfigManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "Localization/Localization.h"
#include "ShareClientServer/CashShopUtils.h"
#include "ShareClientServer/ClientContext.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Protocol.h"

namespace {

namespace fs = std::filesystem;

using BundleTexts = std::vector<std::pair<std::string, std::string>>;

// The holder's bundle text source for its lifetime: the texts by the name
// asked for, or no source at all (no bundle loaded).
class ScopedBundle {
 public:
  // Without texts a null source is installed, which stands for no bundle at all and differs from a
  // bundle that lacks the asset. The source replaced here is kept, so nested holders unwind
  // correctly as long as they end in reverse order.
  explicit ScopedBundle(std::optional<BundleTexts> texts)
      : previous_(ConfigManager::SetBundleTextSource(texts ? Source(std::move(*texts)) : nullptr)) {}
  ~ScopedBundle() { ConfigManager::SetBundleTextSource(std::move(previous_)); }
  // A copy would put the previous source back twice, the second time possibly over a newer one.
  ScopedBundle(const ScopedBundle&) = delete;
  ScopedBundle& operator=(const ScopedBundle&) = delete;

 private:
  static ConfigManager::BundleTextSource Source(BundleTexts texts) {
    // The texts move into the closure, so the source does not depend on the caller's list. Names
    // must match exactly, the first of two equal names wins, and nullopt tells the reader to go on
    // to the resources.
    return [texts = std::move(texts)](std::string_view name) -> std::optional<std::string> {
      for (const auto& [asset, text] : texts)
        if (asset == name) return text;
      return std::nullopt;
    };
  }
  ConfigManager::BundleTextSource previous_;
};

// The client's side that the holder writes the configuration version to.
class TestClient : public ClientContext {
 public:
  // Installing returns the client that was active before, which the destructor puts back so that
  // no pointer to this object outlives the test.
  TestClient() : previous_(ClientContext::Install(this)) {}
  ~TestClient() override { ClientContext::Install(previous_); }

  int64_t GID() const override { return 0; }
  const std::optional<std::string>& Token() const override { return token_; }
  int32_t GameVersion() const override { return 1; }
  const std::optional<std::string>& ConfigVersion() const override { return configVersion; }
  // Loading reports the version through this call; the public field lets a test read what arrived.
  void SetConfigVersion(std::optional<std::string> version) override { configVersion = std::move(version); }
  const std::string& Platform() const override { return platform; }

  std::optional<std::string> configVersion;
  std::string platform;

 private:
  std::optional<std::string> token_;
  // Declared last, so the other members are already constructed when its initialiser installs this
  // object as the client.
  ClientContext* previous_;
};

// A private resource folder, an empty bundle slot, an in-memory preference
// store and a clean holder and localisation table for each test.
class ConfigManagerTest : public ::testing::Test {
 protected:
  // The old root and system language are read in the initialisers, before the body changes the
  // root and before a test can change the language.
  ConfigManagerTest()
      : bundle_(std::nullopt),
        store_(engine::PreferenceStore::Open(":memory:")),
        scopedStore_(store_),
        savedRoot_(engine::Resources::root()),
        savedSystemLanguage_(engine::Application::systemLanguage()) {
    // A writable array is needed because mkdtemp replaces the six X characters in place.
    char pattern[] = "/tmp/config_manager_test_XXXXXX";
    root_ = ::mkdtemp(pattern);
    engine::Resources::SetRoot(root_.string());
    ConfigManager::Reset();
    Localization::Reset();
    // The loader finds nothing, so localisation holds just the texts a test loads itself.
    Localization::SetLoadFunction([](std::string_view) { return std::optional<std::string>(); });
  }
  // The body runs before the members are destroyed, so the holder is reset while the private store
  // and the empty bundle slot are still in place. The scoped members then undo themselves in
  // reverse order.
  ~ConfigManagerTest() override {
    ConfigManager::Reset();
    Localization::Reset();
    // A restart action may capture locals of a test that has ended, so it must not stay installed.
    ConfigManager::SetRestartAction({});
    engine::Application::SetSystemLanguage(savedSystemLanguage_);
    engine::Resources::SetRoot(savedRoot_);
    // The error code overload keeps a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Writes data/<path>.json (or the exact file name when it has an extension).
  void WriteResource(const std::string& path, const std::string& text) {
    fs::path file = root_ / path;
    // Any dot in the last part of the path counts as an extension: GameConfig becomes
    // GameConfig.json, while Localization.csv is left as it is.
    if (!file.has_extension()) file += ".json";
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // test goes on to read it.
    std::ofstream(file, std::ios::binary) << text;
  }
  void WriteConfig(std::string_view asset, const std::string& text) {
    WriteResource(std::string(consts::ConfigFolder) + std::string(asset), text);
  }
  void WriteLevel(std::string_view level, const std::string& text) {
    WriteConfig(std::string(consts::LevelAssetPrefix) + std::string(level), text);
  }
  // Gives a braced list the optional type ScopedBundle takes, and gives the conditional in the
  // read test a common type with nullopt.
  static std::optional<BundleTexts> Bundle(BundleTexts texts) { return texts; }

  engine::ScopedLogCapture quiet_;  // the missing assets of these tests are expected
  // Declared ahead of the bundle and the store, so the holder's state is put back after both of
  // them are gone.
  ConfigManager::ScopedState state_;
  ScopedBundle bundle_;
  // Must come before scopedStore_, which is initialised from it.
  std::shared_ptr<engine::PreferenceStore> store_;
  engine::PreferenceStore::ScopedCurrent scopedStore_;
  std::string savedRoot_;
  std::string savedSystemLanguage_;
  fs::path root_;
};

TEST_F(ConfigManagerTest, ReadTextTakesTheBundleFirstThenTheResourcesThenNothing) {
  WriteConfig("GameConfig", "from resources");
  WriteResource("Other/Table", "from another folder");
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> bundle;  // empty: no bundle loaded
    std::string name;
    std::optional<std::string> folder;
    std::string expected;
    bool warns;
  } cases[] = {
      {"bundle wins", {{"GameConfig", "from bundle"}}, "GameConfig", {}, "from bundle", false},
      {"the bundle is asked by the path", {{"Some/Path/GameConfig", "from bundle"}}, "Some/Path/GameConfig", {}, "from bundle", false},
      {"bundle lacks it: resources", {{"Heroes", "x"}}, "GameConfig", {}, "from resources", false},
      {"no bundle: resources", {}, "GameConfig", {}, "from resources", false},
      {"another folder", {}, "Table", "Other/", "from another folder", false},
      {"neither", {}, "Missing", {}, "", true},
      {"neither, bundle loaded", {{"GameConfig", "x"}}, "Missing", {}, "", true},
  };
  for (const Case& c : cases) {
    ScopedBundle scoped(c.bundle.empty() ? std::nullopt : Bundle(c.bundle));
    // A new capture for each case keeps a warning of an earlier case from counting for this one.
    engine::ScopedLogCapture log;
    const std::string text = c.folder ? ConfigManager::ReadText(c.name, *c.folder) : ConfigManager::ReadText(c.name);
    EXPECT_EQ(text, c.expected) << c.label;
    // Compared with the flag instead of merely expected, so a needless warning fails as well as a
    // missing one.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, c.name), c.warns) << c.label;
  }
}

TEST_F(ConfigManagerTest, LoadJsonAndLoadTypedGiveEmptyValuesForAMissingAsset) {
  EXPECT_TRUE(ConfigManager::LoadJson("Nothing").is_null());
  EXPECT_EQ(ConfigManager::LoadTyped<Ref<GameConfig>>("Nothing"), nullptr);
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((ConfigManager::LoadTyped<MapRef<std::string, Ref<HeroConfig>>>("Nothing")), nullptr);

  WriteConfig("Game", R"({"IncBossATK": 7})");
  EXPECT_EQ(ConfigManager::LoadJson("Game").at("IncBossATK").as_int64(), 7);
  const auto game = ConfigManager::LoadTyped<Ref<GameConfig>>("Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->IncBossATK, 7);
  EXPECT_EQ(game->ThoiGianBanDem, 60) << "missing keys keep their defaults";
}

TEST_F(ConfigManagerTest, WithoutAssetsEveryTableIsEmptyAndEachMissingAssetIsLogged) {
  engine::ScopedLogCapture log;
  ConfigManager::LoadConfigs();
  EXPECT_TRUE(ConfigManager::loaded);
  // A load without assets leaves these pointers null, not pointing to empty tables as after Reset,
  // so code that uses them has to check for null.
  EXPECT_EQ(ConfigManager::Game, nullptr);
  EXPECT_EQ(ConfigManager::Pets, nullptr);
  EXPECT_TRUE(ConfigManager::GeneralSettings.is_null());
  EXPECT_EQ(ConfigManager::supportLangues, std::vector<std::string>{std::string(consts::BuiltInLanguage)});
  for (std::string_view asset : {consts::AssetBundleVersion, consts::AssetGameConfig, consts::AssetCheatNames}) {
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, asset)) << asset;
  }
  EXPECT_EQ(ConfigManager::GetBattleEnergyCost(), 10) << "lookups answer their defaults";
}

TEST_F(ConfigManagerTest, TablesComeFromTheBundleWhenItHoldsThem) {
  // The same key is 1 in the resources and 2 in the bundle, so the value read tells which source
  // was used.
  WriteConfig(consts::AssetGameConfig, R"({"IncBossATK": 1})");
  ScopedBundle scoped(Bundle({
      {std::string(consts::AssetGameConfig), R"({"IncBossATK": 2})"},
      {std::string(consts::AssetGeneralSettings), R"({"Languages": ["Vietnamese", "English"], "LuckyDrawWeights": {"M_A": 2.5}})"},
      {std::string(consts::AssetCashShop), R"({"KeyPrefix": "com.test"})"},
  }));
  ConfigManager::LoadConfigs();
  ASSERT_NE(ConfigManager::Game, nullptr);
  EXPECT_EQ(ConfigManager::Game->IncBossATK, 2);
  EXPECT_EQ(ConfigManager::supportLangues, (std::vector<std::string>{"Vietnamese", "English"}));
  // The weight table has no asset of its own here: it is filled from LuckyDrawWeights in the
  // general settings.
  ASSERT_NE(ConfigManager::WeightTable, nullptr);
  EXPECT_FLOAT_EQ(ConfigManager::WeightTable->at("M_A"), 2.5f);
  EXPECT_EQ(CashShopUtils::FormatOfferKey("gem_1"), "com.test.gem_1") << "the cash shop sees the new table";
}

TEST_F(ConfigManagerTest, AMalformedAssetLeavesTheHolderNotLoadedAndNamesTheAsset) {
  // A first, good load whose tables must survive the failed ones.
  WriteConfig(consts::AssetGameConfig, R"({"IncBossATK": 5})");
  ConfigManager::LoadConfigs();
  // Holding the reference allows a comparison by identity later: an equal table parsed again would
  // be a different object.
  const Ref<GameConfig> previous = ConfigManager::Game;
  ASSERT_NE(previous, nullptr);

  // Buff rows are checked one by one, so a bad row behind a good one is still found. The STATS_UP
  // rows suggest the layout: four leading values, then pairs of stat and amount, which makes 6 the
  // minimum; seven values leave the stat 2 without an amount. A list that has rows but none for
  // STATS_UP is refused too, yet the bad RANGE_UP rows, which also lack one, are reported for
  // their own error.
  struct Case {
    std::string_view asset;
    std::string text;
    std::string reason;  // part of the message
  } cases[] = {
      {consts::AssetGameConfig, R"({"IncBossATK": "many"})", "IncBossATK"},
      {consts::AssetGameConfig, R"({"Buffs": [{"Type": "RANGE_UP", "Params": [20, 150]}]})", "RANGE_UP needs 3"},
      {consts::AssetGameConfig, R"({"Buffs": [{"Type": "RANGE_UP", "Params": [20, 50, 10]}]})", "pick-up radius"},
      {consts::AssetGameConfig, R"({"Buffs": [{"Type": "GIANT", "Params": [1, 2]}, {"Type": "REVIVE", "Params": [10]}]})",
       "REVIVE needs 3"},
      {consts::AssetGameConfig, R"({"Buffs": [{"Type": "STATS_UP", "Params": [30, 70, 0, 10, 1]}]})", "STATS_UP needs 6"},
      {consts::AssetGameConfig, R"({"Buffs": [{"Type": "STATS_UP", "Params": [30, 70, 0, 10, 1, 10, 2]}]})",
       "stat without an amount"},
      {consts::AssetGameConfig, R"({"Buffs": [{"Type": "STATS_UP", "Params": [30, 70, 0, 10, 3, 10]}]})", "names no stat"},
      {consts::AssetGameConfig, R"({"Buffs": [{"Type": "GIANT", "Params": [15, 30]}]})", "STATS_UP has no row"},
      {consts::AssetHeroes, "{not json", "invalid JSON"},
      {consts::AssetGeneralSettings, "[1, 2]", "expected a JSON object"},
      {consts::AssetGeneralSettings, R"({"Languages": "English"})", "Languages"},
      {consts::AssetGeneralSettings, R"({"LuckyDrawWeights": {"M_A": "heavy"}})", "LuckyDrawWeights"},
      {consts::AssetCheatNames, R"({"ListCheatName": [{"used": 3}]})", "used"},
  };
  for (const Case& c : cases) {
    // Just the one asset is broken. Game settings still come from the good resource file unless
    // they are the case itself.
    ScopedBundle scoped(Bundle({{std::string(c.asset), c.text}}));
    engine::ScopedLogCapture log;
    // Set by hand so that the check below proves the failed load cleared it.
    ConfigManager::loaded = true;
    try {
      ConfigManager::LoadConfigs();
      ADD_FAILURE() << c.asset << " loaded";
    } catch (const ConfigLoadError& e) {
      EXPECT_EQ(e.asset(), c.asset);
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    EXPECT_FALSE(ConfigManager::loaded) << c.asset;
    // When another asset is the broken one, the game settings themselves parse well. Publishing
    // tables one at a time would already have replaced this pointer.
    EXPECT_EQ(ConfigManager::Game, previous) << c.asset << ": nothing of the failed load is published";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.asset)) << c.asset;
  }
  ScopedBundle scoped(Bundle({{std::string(consts::AssetZomDex), "[]"}}));
  EXPECT_THROW(ConfigManager::LoadAll(), ConfigLoadError) << "LoadAll reports it too";
  EXPECT_FALSE(ConfigManager::loaded);
}

TEST_F(ConfigManagerTest, LevelsLoadOnDemandAreCachedAndAMissingOneIsTriedAgain) {
  EXPECT_EQ(ConfigManager::GetLevelConfig("L1"), nullptr);
  // The miss is kept as a key with a null value, so the presence of a key does not mean that the
  // level is loaded.
  ASSERT_TRUE(ConfigManager::LevelConfigs->contains("L1")) << "the miss is stored";

  WriteLevel("L1", R"({"levelStat": 120000, "mapEnv": "Map_A"})");
  const Ref<LevelConfig> level = ConfigManager::GetLevelConfig("L1");
  ASSERT_NE(level, nullptr) << "a missing level is read again";
  EXPECT_EQ(level->levelStat, 120000);
  EXPECT_EQ(level->playTime, 60);

  // The file changes but the same object must come back, which shows that a level found once is
  // not read again.
  WriteLevel("L1", R"({"levelStat": 1})");
  EXPECT_EQ(ConfigManager::GetLevelConfig("L1"), level) << "cached";

  // Loading again is what makes the changed file visible: levelStat goes from 120000 to 1.
  ConfigManager::LoadConfigs();
  const Ref<LevelConfig> reloaded = ConfigManager::GetLevelConfig("L1");
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->levelStat, 1) << "a reload empties the level cache";

  ScopedBundle scoped(Bundle({{std::string(consts::LevelAssetPrefix) + "L2", R"({"levelStat": 77})"}}));
  ASSERT_NE(ConfigManager::GetLevelConfig("L2"), nullptr) << "bundles hold levels under their asset's name";
  EXPECT_EQ(ConfigManager::GetLevelConfig("L2")->levelStat, 77);

  WriteLevel("Broken", R"({"waves": 3})");
  try {
    ConfigManager::GetLevelConfig("Broken");
    ADD_FAILURE() << "a broken level loaded";
  } catch (const ConfigLoadError& e) {
    // The error carries the full asset name with its prefix, not the short level name that was
    // passed in.
    EXPECT_EQ(e.asset(), std::string(consts::LevelAssetPrefix) + "Broken");
  }
}

TEST_F(ConfigManagerTest, LanguageResolution) {
  // The stored choice comes before the system language, and an empty one counts as none. An
  // addition such as (Vietnam) or _VN does not prevent a match. A stored language that is not
  // supported leads to the first supported one, not to the system language: French on a Vietnamese
  // system gives English. With no supported languages the built-in one is used.
  struct Case {
    const char* stored;  // null: nothing stored
    const char* system;
    std::vector<std::string> supported;
    std::string expected;
  } cases[] = {
      {"Vietnamese", "English", {"English", "Vietnamese"}, "Vietnamese"},
      {"English", "Vietnamese", {"English", "Vietnamese"}, "English"},
      {nullptr, "Vietnamese", {"English", "Vietnamese"}, "Vietnamese"},
      {"", "Vietnamese", {"English", "Vietnamese"}, "Vietnamese"},
      {"French", "Vietnamese", {"English", "Vietnamese"}, "English"},
      {nullptr, "German", {"Vietnamese", "English"}, "Vietnamese"},
      {"Vietnamese (Vietnam)", "English", {"English", "Vietnamese"}, "Vietnamese"},
      {nullptr, "Vietnamese_VN", {"English", "Vietnamese"}, "Vietnamese"},
      {"Vietnamese (Vietnam)", "English", {"English"}, "English"},
      {"English", "English", {}, std::string(consts::BuiltInLanguage)},
  };
  for (const Case& c : cases) {
    // Cases without a stored value would otherwise see the one left by the case before.
    store_->DeleteKey(consts::LanguagePrefKey);
    if (c.stored) store_->SetString(consts::LanguagePrefKey, c.stored);
    engine::Application::SetSystemLanguage(c.system);
    ConfigManager::supportLangues = c.supported;
    EXPECT_EQ(ConfigManager::ResolveLanguage(), c.expected)
        << (c.stored ? c.stored : "(none)") << " / " << c.system;
  }
}

TEST_F(ConfigManagerTest, ApplyLanguageSetsTheLocalisationLanguage) {
  // The header names the languages, so the applied language must equal a column name for its texts
  // to be found.
  Localization::LoadCSV("KEY,English,Vietnamese\nhi,Hello,Xin chao\n");
  ConfigManager::supportLangues = {"English", "Vietnamese"};
  store_->SetString(consts::LanguagePrefKey, "Vietnamese");
  ConfigManager::ApplyLanguage();
  EXPECT_EQ(ConfigManager::language, "Vietnamese");
  EXPECT_EQ(Localization::Get("hi"), "Xin chao");
}

TEST_F(ConfigManagerTest, SetLanguageStoresASupportedLanguageAndRestarts) {
  int restarts = 0;
  ConfigManager::SetRestartAction([&] { ++restarts; });
  ConfigManager::supportLangues = {"English", "Vietnamese"};
  ConfigManager::language = "English";

  // The refusal comes before any effect: nothing is stored and the counter stays at zero.
  EXPECT_FALSE(ConfigManager::SetLanguage("Klingon"));
  EXPECT_FALSE(store_->HasKey(consts::LanguagePrefKey));
  EXPECT_EQ(restarts, 0);

  EXPECT_TRUE(ConfigManager::SetLanguage("Vietnamese"));
  EXPECT_EQ(store_->GetString(consts::LanguagePrefKey), "Vietnamese");
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(ConfigManager::language, "English") << "applies at the next load";

  // An empty function removes the action, so the next call can store the language but has nothing
  // to run.
  ConfigManager::SetRestartAction({});
  engine::ScopedLogCapture log;
  EXPECT_TRUE(ConfigManager::SetLanguage("English")) << "without a restart action it is stored all the same";
  EXPECT_EQ(store_->GetString(consts::LanguagePrefKey), "English");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no restart action"));
}

TEST_F(ConfigManagerTest, LoadAllReadsLocalisationLanguageAndConfigurationVersion) {
  // Has to exist before the load, which reads the platform from the client and writes the version
  // back to it.
  TestClient client;
  client.platform = "Android";
  // Linux comes first so that taking the first platform would give 9.9. Under Android the first
  // key, 1.2.3, is the version, and the values are not used for it.
  WriteConfig(consts::AssetBundleVersion, R"({"Linux": {"9.9": 1}, "Android": {"1.2.3": "a", "1.2.2": "b"}})");
  WriteConfig(consts::AssetGeneralSettings, R"({"Languages": ["English", "Vietnamese"]})");
  WriteResource("Localization.csv", "KEY,English,Vietnamese\nhi,Hello,Xin chao\n");
  // The bundle is asked for the name without the extension, while the resource is a .csv file. The
  // two tables have different keys, which shows whether one replaced the other or both were
  // merged.
  ScopedBundle scoped(Bundle({{"Localization", "KEY,English,Vietnamese\nbye,Bye,Tam biet\n"}}));
  store_->SetString(consts::LanguagePrefKey, "Vietnamese");

  ConfigManager::LoadAll();
  EXPECT_TRUE(ConfigManager::loaded);
  EXPECT_EQ(ConfigManager::language, "Vietnamese");
  EXPECT_EQ(Localization::Get("bye"), "Tam biet") << "the bundle's table";
  // A key without a text comes back as itself, so this result means the resource table was not
  // loaded.
  EXPECT_EQ(Localization::Get("hi", false), "hi") << "not the built-in one";
  EXPECT_EQ(client.configVersion, "1.2.3");

  GIDRequest request;
  request.UpdateGIDData();
  EXPECT_EQ(request.lang, "Vietnamese") << "every request carries the language of the holder";
  // Reset leaves the language empty, and the request turns that into no language at all instead of
  // sending an empty string.
  ConfigManager::Reset();
  request.UpdateGIDData();
  EXPECT_EQ(request.lang, std::nullopt) << "none before the first load";
}

TEST_F(ConfigManagerTest, LoadLocalizationFallsBackToTheResourceOfThatName) {
  WriteResource("Texts/Table.csv", "KEY,English\nhi,Hello\n");
  ConfigManager::LoadLocalization("Texts/Table");
  // Loading a table does not choose a language here, so the test picks the column itself.
  Localization::set_language("English");
  EXPECT_EQ(Localization::Get("hi"), "Hello");

  engine::ScopedLogCapture log;
  ConfigManager::LoadLocalization("Texts/None");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Texts/None"));
}

TEST_F(ConfigManagerTest, ConfigurationVersionIsThePlatformsFirstKey) {
  // The keys are in descending order, so sorting them would give 1.0 instead of 2.0. An empty
  // object, a value that is not an object and an unknown platform all give no version.
  ConfigManager::BundleVersionConfig =
      engine::ParseJsonTree(R"({"Linux": {"2.0": 0, "1.0": 0}, "Android": {}, "IPhonePlayer": 5})");
  EXPECT_EQ(ConfigManager::GetConfigVersion("Linux"), "2.0");
  EXPECT_EQ(ConfigManager::GetConfigVersion("Android"), std::nullopt);
  EXPECT_EQ(ConfigManager::GetConfigVersion("IPhonePlayer"), std::nullopt);
  EXPECT_EQ(ConfigManager::GetConfigVersion("WebGL"), std::nullopt);
}

TEST_F(ConfigManagerTest, BuffsAndUnitStatsReportWhatIsNotConfigured) {
  EXPECT_THROW(ConfigManager::GetBuff(BuffType::GIANT), std::invalid_argument) << "no battle rules";
  // Parsing alone accepts this list, although LoadConfigs would refuse rows without a STATS_UP
  // entry. The numbers stand for the enum values: 4 is GIANT and 0 is MELEE_BUILD.
  ConfigManager::Game = engine::FromJson<Ref<GameConfig>>(
      R"({"Buffs": [{"Type": 4, "MaxCount": 1}, {"Type": 4, "MaxCount": 2}, {"Type": 0, "MaxCount": 3}]})");
  EXPECT_EQ(ConfigManager::GetBuff(BuffType::GIANT).MaxCount, 1) << "the first match";
  EXPECT_EQ(ConfigManager::GetBuff(BuffType::MELEE_BUILD).MaxCount, 3);
  try {
    ConfigManager::GetBuff(BuffType::REVIVE);
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("REVIVE"), std::string::npos) << e.what();
  }

  // Unit lookups throw out_of_range, where buff lookups throw invalid_argument, so callers that
  // handle both need two handlers.
  EXPECT_THROW(ConfigManager::GetUnitStat("ZomA"), std::out_of_range) << "no unit table";
  ConfigManager::unitStats = engine::FromJson<MapRef<std::string, UnitStat>>(R"({"ZomA": {"HP": 50, "ATK": 3}})");
  UnitStat copy = ConfigManager::GetUnitStat("ZomA");
  EXPECT_EQ(copy.HP, 50);
  copy.HP = 1;
  EXPECT_EQ(ConfigManager::unitStats->at("ZomA").HP, 50) << "a copy";
  EXPECT_THROW(ConfigManager::GetUnitStat("ZomB"), std::out_of_range);
}

TEST_F(ConfigManagerTest, ResetAndScopedStateRestoreTheStartingState) {
  {
    // Everything changed in this block has to be undone when it ends, including the null entry
    // that the failed lookup of L9 adds to the level cache.
    ConfigManager::ScopedState inner;
    ConfigManager::Game = New<GameConfig>();
    ConfigManager::loaded = true;
    ConfigManager::language = "Vietnamese";
    ConfigManager::GetLevelConfig("L9");
  }
  EXPECT_EQ(ConfigManager::Game, nullptr);
  EXPECT_FALSE(ConfigManager::loaded);
  EXPECT_TRUE(ConfigManager::language.empty());
  EXPECT_FALSE(ConfigManager::LevelConfigs->contains("L9"));

  // Nulling the pointer first shows that Reset creates a new table, since clearing the old one
  // would not be enough.
  ConfigManager::Pets = nullptr;
  ConfigManager::supportLangues.clear();
  ConfigManager::Reset();
  ASSERT_NE(ConfigManager::Pets, nullptr);
  EXPECT_TRUE(ConfigManager::Pets->empty());
  ASSERT_NE(ConfigManager::LevelConfigs, nullptr);
  EXPECT_EQ(ConfigManager::supportLangues, std::vector<std::string>{std::string(consts::BuiltInLanguage)});
  EXPECT_EQ(ConfigManager::DefaultAvatar(), ConfigManager::Flags[0]);
}

}  // namespace

// A pet without a cooldown would appear in every frame of a battle: the
// load keeps the table and names each such pet once.
TEST_F(ConfigManagerTest, APetWithoutACooldownIsReportedWhenTheTablesLoad) {
  // The three faulty pets cover different paths: no COOLDOWN entry, a zero at one level, and an
  // entry with an empty list, which is reported like a missing one. In Pet_Zero the 8000 of level
  // 1 is fine, so every level has to be checked, not just the first.
  WriteConfig(consts::AssetPets,
              R"({"Pet_Ok": {"stats": [{"Stat": "COOLDOWN", "Val": [8000, 7000]}]},)"
              R"( "Pet_None": {"stats": [{"Stat": "ATK", "Val": [5000]}]},)"
              R"( "Pet_Zero": {"stats": [{"Stat": "COOLDOWN", "Val": [8000, 0]}]},)"
              R"( "Pet_Empty": {"stats": [{"Stat": "COOLDOWN", "Val": []}]}})");
  engine::ScopedLogCapture log;
  ConfigManager::LoadConfigs();
  ASSERT_NE(ConfigManager::Pets, nullptr);
  EXPECT_EQ(ConfigManager::Pets->size(), 4u) << "every row is kept";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "pet Pet_None: no COOLDOWN"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "pet Pet_Zero: COOLDOWN 0 at level 2"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "pet Pet_Empty: no COOLDOWN"));
  // Searching for the bare name rules out any warning about the good pet, whatever its wording.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Pet_Ok"));
}
