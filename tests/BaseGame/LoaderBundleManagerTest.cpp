// The asset-bundle road against a loopback bundle server: the version
// check, the checksum table, the cached download with its checks, the
// configuration loaded from the bundle, and every failure ending the load.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <zip.h>
#include <zlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BaseGame/BundleCache.h"
#include "BaseGame/ClientFixture.h"
#include "BaseGame/GUI/Popups/PopupConfirm.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/LoaderBundleManager.h"
#include "BaseGame/Monetization/AnalyticsManager.h"
#include "BaseGame/Network/Hex.h"
#include "BaseGame/Network/TestServers.h"
#include "Engine/GameObject.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/Operations/RemoteOperations.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testnet::RunUntil;
using testnet::TestServer;

// A zip file of the given entries, as bytes.
std::string Zip(const TempDir& folder, const std::vector<std::pair<std::string, std::string>>& entries) {
  const fs::path path = folder.path() / "made.zip";
  int error = 0;
  // ZIP_TRUNCATE empties an archive left by an earlier call, so one folder can serve for any
  // number of bundles made one after another.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(archive, nullptr);
  for (const auto& [name, text] : entries) {
    // The last argument 0 leaves the buffer with the caller, and libzip reads it as late as
    // zip_close. The loop therefore binds references into entries; copies local to the loop would
    // be gone by then.
    zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  // The file is written at this point, so it must not be read any earlier.
  EXPECT_EQ(zip_close(archive), 0);
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t Crc(std::string_view bytes) {
  // The sum runs over the whole zip file, as this is the number a platform entry gives for its
  // bundle.
  return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string Sha256Hex(std::string_view bytes) {
  // The buffer has room for the largest digest, and size receives the real length: 32 bytes for
  // SHA-256, hence 64 hex characters.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
  return Hex::Encode(std::string_view(reinterpret_cast<const char*>(digest), size));
}

// An answer of bundle information with the bundle-version configuration.
std::string Answer(const std::string& data, int version = 104) {
  // data is itself a JSON text and goes in as a string, so the client has to parse twice. The
  // default version 104 equals the client's own code and therefore raises no update prompt.
  AssetBundleConfigResponse response;
  response.data = data;
  response.version = version;
  return engine::ToJson(response);
}

// The client's scene with its bundle loader, and a bundle server.
class BundleRoadTest : public ClientFixture {
 protected:
  // The cache root and the analytics sink are redirected before any load can start. The platform
  // name selects both the key in the information and the folder in the download path, while the
  // missing delay and short time-out keep the failure cases quick.
  BundleRoadTest() {
    BundleCache::SetRoot(cacheDir_.path());
    previousSink_ = AnalyticsManager::SetSink([this](const AnalyticsEvent& e) { events_.push_back(e.name); });
    ResetLoader();
    client_ = scene.client;
    client_->platform = "Linux";
    client_->allowedUrlHosts = {"store.example"};
    loader_ = scene.loader;
    loader_->startDelay = 0;
    loader_->downloadTimeOut = 2;
    server_.http().Get(R"(/bundles/(.+))", [this](const httplib::Request& rq, httplib::Response& rs) {
      // The handler runs on a thread of the server while the test reads and changes the same maps,
      // so both sides take the mutex.
      std::lock_guard lock(mutex_);
      const std::string path = rq.matches[1];
      // Counted before the lookup, so a request answered with 404 is a hit as well, and a count of
      // 0 means that nothing was asked for.
      ++hits_[path];
      const auto it = files_.find(path);
      if (it == files_.end()) {
        rs.status = 404;
        return;
      }
      rs.set_content(it->second, "application/zip");
    });
    server_.Start();
  }
  // The server stops first because its handler uses the mutex and maps of this fixture. The sink
  // refers to the fixture too, so the previous one is put back before the members go.
  ~BundleRoadTest() override {
    server_.Stop();
    AnalyticsManager::SetSink(std::move(previousSink_));
    BundleCache::SetRoot({});
    ResetLoader();
  }
  // This state is static and outlives both fixture and case. It is cleared before and after a test
  // and between the cases of a table, as an old IsLoaded would end the next wait at once.
  static void ResetLoader() {
    LoaderBundleManager::BundleCrcs.clear();
    LoaderBundleManager::BundleDigests.clear();
    LoaderBundleManager::BundleCallbacks.clear();
    LoaderBundleManager::IsLoaded = 0;
    LoaderBundleManager::IsLoading = false;
  }

  // The path is the part after /bundles/, such as "Linux/config_b". Serving it again replaces the
  // earlier bytes.
  void Serve(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(bytes);
  }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Asking for an unknown path adds an entry of 0, which leaves the sum in AllHits unchanged.
    return hits_[path];
  }
  int AllHits() {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [path, count] : hits_) n += count;
    return n;
  }
  // extra is placed as it is in front of the platform's key, so it must be empty or end with a
  // comma.
  std::string Info(const std::string& platformEntry, const std::string& extra = "") const {
    return R"({"StoreURL":"https://store.example/pelko","BundleURL":")" + server_.baseUrl() + R"(/bundles/",)" +
           extra + R"("Linux":)" + platformEntry + "}";
  }
  // Runs the road with the answer until the load has ended (or nothing
  // more can happen).
  bool RunRoad(const std::string& answer) {
    // IsLoaded has to be 0 at the call, otherwise the wait is over at once with the old result.
    // False means that the load did not end within the limit, and a road that stops early leaves 0
    // and needs RunFrames instead.
    loader_->OnBundleConfig(answer);
    return RunUntil(runtime, [] { return LoaderBundleManager::IsLoaded != 0; }, 5);
  }
  // A few frames for a road that stops by itself.
  void RunFrames() { runtime.RunFrames(10, 1.0 / 60); }

  // The bundle of a configuration: one setting that the built-in one lacks
  // and a bundle-version table whose first version names the bundle's.
  std::string ConfigBundle() {
    return Zip(zipDir_, {{"Configs/GeneralSettings.json", R"({"BundleProbe":42})"},
                         {"BundleVersion.json", R"({"Linux":{"2.0.0":0}})"},
                         {"art/readme.md", "not a text asset"}});
  }
  static bool ProbeLoaded() {
    // if_object gives null when the settings are no object, so the answer is then false and
    // nothing is thrown.
    const boost::json::object* settings = ConfigManager::GeneralSettings.if_object();
    return settings && settings->contains("BundleProbe");
  }

  engine::ScopedLogCapture log_;
  TempDir cacheDir_{"bundle-cache"};
  TempDir zipDir_{"bundle-zips"};
  // No bundle is in place when a test begins, so whatever loadedBundle() gives later comes from
  // the test's own load.
  LoaderBundleManager::ScopedBundle noBundle_{nullptr};
  TestServer server_;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::map<std::string, int> hits_;
  std::vector<std::string> events_;
  AnalyticsManager::Sink previousSink_;
  GameClient* client_ = nullptr;
  LoaderBundleManager* loader_ = nullptr;
};

TEST_F(BundleRoadTest, AHigherMinimumVersionOpensTheUpdatePrompt) {
  const std::string bundle = ConfigBundle();
  Serve("Linux/config_b", bundle);
  const std::string info = Info(R"({"1.0.0":0,"config_b":)" + std::to_string(Crc(bundle)) + "}");

  // 105 is above the client's 104, so the road ends at the prompt: no request goes out and
  // IsLoaded stays 0. The same information with 104 then loads.
  loader_->OnBundleConfig(Answer(info, 105));
  RunFrames();
  PopupConfirm* prompt = PopupConfirm::Instance();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->content(), Localization::Get(GameClient::kUpdateTextKey));
  prompt->OnYesClick();
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/pelko"});
  EXPECT_EQ(AllHits(), 0);
  EXPECT_EQ(LoaderBundleManager::IsLoaded, 0);

  EXPECT_TRUE(RunRoad(Answer(info, 104)));
  EXPECT_EQ(LoaderBundleManager::IsLoaded, 1);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(Hits("Linux/config_b"), 1);
}

TEST_F(BundleRoadTest, TheLastOfThreeBundlesIsLoadedAndTheConfigurationReadFromIt) {
  const std::string bundle = ConfigBundle();
  Serve("Linux/config_c", bundle);
  Serve("Linux/config_b", "never asked for");
  // 4294967295 is 2^32 - 1, the largest checksum accepted. It belongs to config_b, which is
  // entered in the table but not downloaded, since the last entry names the bundle to load.
  const std::string info = Info(R"({"1.0.0":7,"config_b":4294967295,"config_c":)" + std::to_string(Crc(bundle)) + "}");
  std::vector<std::string> started;
  std::vector<std::string> loaded;
  loader_->BundleStarted.Add([&](const std::string& name) { started.push_back(name); });
  loader_->BundleLoaded.Add([&](const std::string& name) { loaded.push_back(name); });

  ASSERT_TRUE(RunRoad(Answer(info)));
  EXPECT_EQ(LoaderBundleManager::IsLoaded, 1);
  EXPECT_EQ(loader_->progress, 100);
  EXPECT_EQ(LoaderBundleManager::BundleCrcs,
            (std::map<std::string, uint32_t, std::less<>>{{"1.0.0", 7}, {"config_b", 4294967295u}, {"config_c", Crc(bundle)}}));
  EXPECT_EQ(Hits("Linux/config_c"), 1);
  EXPECT_EQ(Hits("Linux/config_b"), 0);
  EXPECT_EQ(started, std::vector<std::string>{"config_c"});
  EXPECT_EQ(loaded, std::vector<std::string>{"config_c"});
  EXPECT_EQ(events_, (std::vector<std::string>{"config_reload", "bundle_success"}));
  EXPECT_EQ(loader_->Version, 104);
  EXPECT_EQ(loader_->storeURL, "https://store.example/pelko");

  // The configuration came from the bundle, which stays served.
  EXPECT_TRUE(ProbeLoaded());
  EXPECT_NE(LoaderBundleManager::GetTextAsset("Configs/GeneralSettings"), nullptr);
  EXPECT_EQ(LoaderBundleManager::GetTextAsset("readme"), nullptr);  // not a text asset
  // The two versions have different sources: configVersion takes the name of the bundle,
  // localConfigVersion the first version in the table inside it.
  EXPECT_EQ(client_->configVersion, "config_c");
  EXPECT_EQ(client_->localConfigVersion, "2.0.0");
  // The cache path is built from the client version, the platform and the bundle name, so bundles
  // of another version or platform do not collide.
  EXPECT_TRUE(fs::exists(cacheDir_.path() / "104" / "Linux" / "config_c"));

  // Again: served by the cache, not downloaded.
  LoaderBundleManager::IsLoaded = 0;
  // An unchanged count of 1 after a second successful load shows that the file came from the
  // cache.
  ASSERT_TRUE(RunRoad(Answer(info)));
  EXPECT_EQ(LoaderBundleManager::IsLoaded, 1);
  EXPECT_EQ(Hits("Linux/config_c"), 1);
}

TEST_F(BundleRoadTest, ABundleOutsideTheChecksumTableIsLoadedWithoutACheck) {
  const std::string bundle = ConfigBundle();
  Serve("Extra/extra_bundle", bundle);
  // The table is filled but has no entry for extra_bundle, so there is no checksum to compare
  // with.
  LoaderBundleManager::BundleCrcs = {{"other", 1}};
  // The routine is called directly, without the answer that otherwise supplies address and
  // version, so both are set by hand. The address has no closing slash here, while Info gives one;
  // both forms reach the server.
  loader_->BundleURL = server_.baseUrl() + "/bundles";
  loader_->Version = 104;
  int calls = 0;
  engine::RoutineHandle road = loader_->StartCoroutine(loader_->LoadBundleRoutine("Extra", "extra_bundle", [&] {
    ++calls;
    return true;
  }));
  // Waiting for the routine itself, not for IsLoaded, makes sure that its last steps are done
  // before the checks.
  ASSERT_TRUE(RunUntil(runtime, [&] { return !road.running(); }, 5));
  EXPECT_EQ(Hits("Extra/extra_bundle"), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(LoaderBundleManager::IsLoaded, 1);
  ASSERT_NE(LoaderBundleManager::loadedBundle(), nullptr);
  EXPECT_EQ(LoaderBundleManager::loadedBundle()->name(), "extra_bundle");
  EXPECT_EQ(events_, std::vector<std::string>{"bundle_success"});
  EXPECT_TRUE(LoaderBundleManager::BundleCallbacks.contains("extra_bundle")) << "the entry stays";
}

TEST_F(BundleRoadTest, TheEndOfALoad) {
  // IsLoaded becomes 1 when the bundle loaded and no callback refused it. The event follows that
  // result and not the success argument: loaded but refused gives -1 and "bundle_failed". A
  // callback that answers true cannot turn a failed load into a good one.
  struct Case {
    const char* what;
    bool registered;
    bool taken;  // what the callback answers
    bool success;
    int isLoaded;
    const char* event;
  };
  const Case cases[] = {
      {"loaded and taken", true, true, true, 1, "bundle_success"},
      {"loaded, its configuration refused", true, false, true, -1, "bundle_failed"},
      {"failed: the callback still runs", true, true, false, -1, "bundle_failed"},
      {"loaded without a callback", false, true, true, 1, "bundle_success"},
      {"failed without a callback", false, true, false, -1, "bundle_failed"},
  };
  for (const Case& c : cases) {
    ResetLoader();
    events_.clear();
    // Starting from 50 shows that FinishBundle itself sets the 100, after failures as well.
    loader_->progress = 50;
    int calls = 0;
    // The comma expression counts the call and then answers c.taken. The entry refers to locals of
    // this turn, and ResetLoader drops it at the start of the next.
    if (c.registered) LoaderBundleManager::BundleCallbacks["b"] = [&calls, &c] { return ++calls, c.taken; };
    loader_->FinishBundle("b", c.success);
    EXPECT_EQ(calls, c.registered ? 1 : 0) << c.what;
    EXPECT_EQ(LoaderBundleManager::IsLoaded, c.isLoaded) << c.what;
    EXPECT_EQ(loader_->progress, 100) << c.what;
    EXPECT_EQ(events_, std::vector<std::string>{c.event}) << c.what;
    EXPECT_EQ(LoaderBundleManager::BundleCallbacks.contains("b"), c.registered) << c.what;
  }
}

TEST_F(BundleRoadTest, TextAssetsAreLookedUpByThePathsLastPart) {
  auto bundle = std::make_shared<AssetBundle>("b");
  // A path is cut after its last slash, so "a/b/c/GameConfig" finds "GameConfig". A slash in first
  // place is not cut but stays part of the name: "/GameConfig" finds nothing, while "/Lead" finds
  // the asset stored under that very name. "Configs/" leaves an empty name.
  bundle->AddText("GameConfig", "plain").AddText("/Lead", "lead");
  // Art is an asset without text, so a lookup has to give null even though the name is found.
  bundle->Add(std::make_shared<const BundleAsset>("Art"));
  LoaderBundleManager::ScopedBundle loaded(bundle);
  struct Case {
    const char* path;
    const char* text;  // null: none
  };
  for (const Case c : {Case{"GameConfig", "plain"}, Case{"Configs/GameConfig", "plain"},
                       Case{"a/b/c/GameConfig", "plain"}, Case{"/GameConfig", nullptr}, Case{"/Lead", "lead"},
                       Case{"Configs/", nullptr}, Case{"Art", nullptr}, Case{"Missing", nullptr}}) {
    const auto asset = LoaderBundleManager::GetTextAsset(c.path);
    const std::optional<std::string> text = asset ? std::optional<std::string>(asset->text()) : std::nullopt;
    EXPECT_EQ(text, c.text ? std::optional<std::string>(c.text) : std::nullopt) << c.path;
  }
}

TEST_F(BundleRoadTest, EveryFailedDownloadEndsTheLoadAndLoadsTheBuiltInConfiguration) {
  const std::string bundle = ConfigBundle();
  std::string corrupted = bundle;
  // XOR with a value other than 0 is sure to change the byte, so CRC-32 and digest both differ
  // while the length stays the same.
  corrupted[corrupted.size() / 2] ^= 0x55;
  const int refusedPort = testnet::FreePort();
  // A crc of 0 asks for no CRC-32 check. The cases with "0" therefore reach the digest check, the
  // zip reader or the network failure that they are meant to show.
  struct Case {
    const char* what;
    std::string served;  // empty: nothing at that address
    std::string crc;
    std::string digests;
    std::string bundleUrl;  // empty: the test server's
  };
  const Case cases[] = {
      {"changed on the way, refused by its digest", corrupted, "0",
       R"("BundleSha256":{"config_d":")" + Sha256Hex(bundle) + R"("},)", ""},
      {"refused by its CRC-32", corrupted, std::to_string(Crc(bundle)), "", ""},
      {"a digest that is no digest", bundle, "0", R"("BundleSha256":{"config_d":"beef"},)", ""},
      {"not a zip file", "plain text", "0", "", ""},
      {"not on the server", "", "0", "", ""},
      {"no server", "", "0", "", "http://127.0.0.1:" + std::to_string(refusedPort)},
  };
  for (const Case& c : cases) {
    ResetLoader();
    events_.clear();
    {
      std::lock_guard lock(mutex_);
      // All cases use the name config_d, so a file of the case before would otherwise still be
      // served.
      files_.clear();
    }
    if (!c.served.empty()) Serve("Linux/config_d", c.served);
    std::string info = Info(R"({"1.0.0":0,"config_d":)" + c.crc + "}", c.digests);
    if (!c.bundleUrl.empty()) {
      const std::string ours = server_.baseUrl() + "/bundles/";
      // Swaps the server's address inside the finished information for one where nothing listens.
      // find succeeds because Info puts that address in.
      info.replace(info.find(ours), ours.size(), c.bundleUrl);
    }
    ASSERT_TRUE(RunRoad(Answer(info))) << c.what;
    EXPECT_EQ(LoaderBundleManager::IsLoaded, -1) << c.what;
    EXPECT_EQ(events_, (std::vector<std::string>{"config_reload", "bundle_failed"})) << c.what;
    EXPECT_EQ(LoaderBundleManager::loadedBundle(), nullptr) << c.what;
    EXPECT_FALSE(ProbeLoaded()) << c.what;
    // The callback runs after a failed load as well and then reads the built-in configuration.
    // IsLoaded stays -1 although a configuration is in place.
    EXPECT_TRUE(ConfigManager::loaded) << c.what;
    EXPECT_EQ(client_->localConfigVersion, ConfigManager::GetConfigVersion("Linux")) << c.what;
    // A refused file must not stay in the cache, or a later load could pick it up in place of a
    // new download.
    EXPECT_FALSE(fs::exists(cacheDir_.path() / "104" / "Linux" / "config_d")) << c.what;
  }
}

TEST_F(BundleRoadTest, ABundleWithABrokenConfigurationIsNotTaken) {
  // The settings are readable and GameConfig is not. The probe must be absent afterwards, so no
  // part of a refused bundle may remain in the configuration.
  const std::string bundle = Zip(zipDir_, {{"GameConfig.json", "{not json"}, {"GeneralSettings.json", R"({"BundleProbe":1})"}});
  Serve("Linux/config_e", bundle);
  ASSERT_TRUE(RunRoad(Answer(Info(R"({"1.0.0":0,"config_e":0})"))));
  EXPECT_EQ(LoaderBundleManager::IsLoaded, -1);
  EXPECT_EQ(LoaderBundleManager::loadedBundle(), nullptr);
  EXPECT_FALSE(ProbeLoaded());
  EXPECT_TRUE(ConfigManager::loaded);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "config_e"));
}

TEST_F(BundleRoadTest, NamesThatCouldLeaveTheCacheAreRefused) {
  // The last entry is written with four backslashes: C++ makes two of them, and JSON reads those
  // as one, so the name tested is config\x.
  for (const char* name : {"..%2Fescape", "../escape", "a/b", "..", ".", "a b", "", "config\\\\x"}) {
    ResetLoader();
    // The bundle is registered under the name all the same. With AllHits at 0 below, the refusal
    // is known to come before any request and not from a missing file.
    Serve(std::string("Linux/") + name, ConfigBundle());
    const std::string info = Info(std::string(R"({"1.0.0":0,")") + name + R"(":0})");
    ASSERT_TRUE(RunRoad(Answer(info))) << name;
    EXPECT_EQ(LoaderBundleManager::IsLoaded, -1) << name;
  }
  EXPECT_EQ(AllHits(), 0);
  EXPECT_FALSE(fs::exists(cacheDir_.path() / "escape"));
  EXPECT_FALSE(fs::exists(cacheDir_.path() / "104" / "escape"));

  for (const char* safe : {"config_linux", "Config-1.2.3", "a"}) EXPECT_TRUE(BundleCache::IsSafeName(safe)) << safe;
  // The last text is a letter outside ASCII in UTF-8, refused although it contains neither
  // separator nor dot.
  for (const char* unsafe : {"", ".", "..", "../a", "a/b", "a\\b", "a b", "\xc3\xa9"})
    EXPECT_FALSE(BundleCache::IsSafeName(unsafe)) << unsafe;
}

TEST_F(BundleRoadTest, BundleInformationThatStopsTheRoad) {
  struct Case {
    const char* what;
    std::string answer;
    const char* logged;
  };
  // A checksum must be a whole number from 0 to 4294967295; 4294967296 is the first one beyond it.
  // Texts, negative numbers and fractions end with the same log entry.
  const Case cases[] = {
      {"a checksum that is a text", Answer(Info(R"({"1.0.0":"config_linux"})")), "unsigned 32-bit"},
      {"a negative checksum", Answer(Info(R"({"1.0.0":-1})")), "unsigned 32-bit"},
      {"a checksum beyond 32 bits", Answer(Info(R"({"1.0.0":4294967296})")), "unsigned 32-bit"},
      {"a fraction", Answer(Info(R"({"1.0.0":1.5})")), "unsigned 32-bit"},
      {"no entry for the platform",
       Answer(R"({"BundleURL":")" + server_.baseUrl() + R"(","Android":{"1.0.0":0}})"), "Linux"},
      {"an empty entry", Answer(Info("{}")), "Linux"},
      {"information that is no JSON", Answer("{"), "not readable"},
      {"an answer that is no JSON", "nope", "not readable"},
  };
  for (const Case& c : cases) {
    engine::ScopedLogCapture log;
    loader_->OnBundleConfig(c.answer);
    RunFrames();
    // These cases stop before a download begins. IsLoaded stays 0, unlike the -1 of a failed
    // download, and no callback has been registered yet.
    EXPECT_EQ(LoaderBundleManager::IsLoaded, 0) << c.what;
    EXPECT_TRUE(LoaderBundleManager::BundleCallbacks.empty()) << c.what;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.what;
  }
  EXPECT_EQ(AllHits(), 0);
  EXPECT_EQ(PopupConfirm::Instance(), nullptr);
}

TEST_F(BundleRoadTest, StoredAndBuiltInBundleInformation) {
  // Nothing stored: the built-in table, whose entries map versions to texts.
  loader_->LoadBundleConfig();
  // The texts in that table are not checksums, so the road stops with the logged error and
  // IsLoaded stays 0.
  RunFrames();
  EXPECT_EQ(events_, std::vector<std::string>{"bundle_config_start"});
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "unsigned 32-bit"));
  EXPECT_EQ(LoaderBundleManager::IsLoaded, 0);

  // A received answer is stored and used from then on.
  const std::string bundle = ConfigBundle();
  Serve("Linux/config_f", bundle);
  const std::string answer = Answer(Info(R"({"1.0.0":0,"config_f":0})"));
  ASSERT_TRUE(RunRoad(answer));
  // What is stored is the answer as received, character for character, not the parsed information.
  EXPECT_EQ(store->GetString(LoaderBundleManager::StoredConfigKey), answer);
  LoaderBundleManager::IsLoaded = 0;
  loader_->OnBundleConfig(std::nullopt);  // a missing answer: the stored one
  ASSERT_TRUE(RunUntil(runtime, [] { return LoaderBundleManager::IsLoaded != 0; }, 5));
  EXPECT_EQ(LoaderBundleManager::IsLoaded, 1);
}

TEST_F(BundleRoadTest, NoBundleAddressRestartsTheClient) {
  // The bundle is named but there is no address to fetch it from. The load then neither succeeds
  // nor fails, and the client restarts, so the wait watches restarting() and not IsLoaded.
  loader_->OnBundleConfig(Answer(R"({"Linux":{"1.0.0":0,"config_g":0}})"));
  EXPECT_TRUE(RunUntil(runtime, [this] { return client_->restarting(); }, 2));
  EXPECT_EQ(LoaderBundleManager::IsLoaded, 0);
  EXPECT_EQ(AllHits(), 0);
}

}  // namespace
