/*
 * Loads the game's configuration, either directly (StartLoading) or by way of an asset bundle. On
 * the bundle road a chain of coroutines reads the bundle information, picks one bundle for the
 * platform, takes it from the cache or downloads it, and installs it as the one loaded bundle
 * shared by the whole process. The bundle's callback then reloads the configuration, and the
 * outcome is left in IsLoaded as 1 or -1. The order matters: address, version and checksums must
 * be set before the download builds its request, and the bundle must be installed before its
 * callback runs.
 */
#include "BaseGame/LoaderBundleManager.h"

#include <boost/json/value.hpp>

#include <exception>
#include <limits>
#include <utility>

#include "BaseGame/BundleCache.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/Monetization/AnalyticsManager.h"
#include "BaseGame/Network/CurlMulti.h"
#include "BaseGame/Network/WebRequest.h"
#include "Engine/Application.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/RemoteOperations.h"

namespace {

// A function-local static is built on first use, so code running during static initialisation can
// reach it too. It is null while no bundle is installed.
std::shared_ptr<const AssetBundle>& LoadedBundle() {
  static std::shared_ptr<const AssetBundle> bundle;
  return bundle;
}

LoaderBundleManager* g_loader = nullptr;

void Fail(std::string_view message) { engine::Log::Error("LoaderBundleManager: " + std::string(message)); }

// An absent member and one that is not a text both give an empty string; a caller that must tell
// absence apart has to check for the member first, as is done for the store address.
std::string TextMember(const boost::json::object& object, std::string_view name) {
  const boost::json::value* v = object.if_contains(name);
  const boost::json::string* s = v ? v->if_string() : nullptr;
  return s ? std::string(s->data(), s->size()) : std::string();
}

// A checksum of the bundle information: an unsigned 32-bit integer.
std::optional<uint32_t> Checksum(const boost::json::value& v) {
  constexpr int64_t kMax = std::numeric_limits<uint32_t>::max();
  // The JSON library may hold a whole number as signed or unsigned, so both are tried. 0 and
  // 4294967295 pass; -1, 4294967296 and a number held as a double such as 1.0 do not.
  if (const int64_t* i = v.if_int64(); i && *i >= 0 && *i <= kMax) return static_cast<uint32_t>(*i);
  if (const uint64_t* u = v.if_uint64(); u && *u <= static_cast<uint64_t>(kMax)) return static_cast<uint32_t>(*u);
  return std::nullopt;
}

std::string PlatformName() {
  if (const GameClient* client = GameClient::instance()) return client->platform;
  return engine::Application::platform();
}

}  // namespace

void AssetBundle::Add(std::shared_ptr<const BundleAsset> asset) {
  if (!asset) return;
  // The name is copied out first because asset is moved in the same call that uses the key. An
  // asset of the same name is replaced.
  std::string key = asset->name();
  assets_.insert_or_assign(std::move(key), std::move(asset));
}

AssetBundle& AssetBundle::AddText(std::string name, std::string text) {
  Add(std::make_shared<const TextAsset>(std::move(name), std::move(text)));
  return *this;
}

std::shared_ptr<const BundleAsset> AssetBundle::Find(std::string_view name) const {
  const auto it = assets_.find(name);
  return it == assets_.end() ? nullptr : it->second;
}

std::string_view LoaderBundleManager::AssetName(std::string_view path) {
  // "a/b/c" gives "c", while "c" and "/c" come back whole. The result is a view into the argument
  // and must not outlive it.
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return path;
  return path.substr(slash + 1);
}

std::shared_ptr<const TextAsset> LoaderBundleManager::GetTextAsset(std::string_view name) {
  const auto& bundle = LoadedBundle();
  if (!bundle) return nullptr;
  // The answer is null both for an unknown name and for an asset that is not a text.
  return std::dynamic_pointer_cast<const TextAsset>(bundle->Find(AssetName(name)));
}

const std::shared_ptr<const AssetBundle>& LoaderBundleManager::loadedBundle() { return LoadedBundle(); }

void LoaderBundleManager::SetLoadedBundle(std::shared_ptr<const AssetBundle> bundle) {
  LoadedBundle() = std::move(bundle);
}

// Swaps the bundle in and keeps the former one for the destructor. Nested scopes must end in
// reverse order, or an outer bundle is put back too early.
LoaderBundleManager::ScopedBundle::ScopedBundle(std::shared_ptr<const AssetBundle> bundle)
    : previous_(std::exchange(LoadedBundle(), std::move(bundle))) {}

LoaderBundleManager::ScopedBundle::~ScopedBundle() { LoadedBundle() = std::move(previous_); }

LoaderBundleManager* LoaderBundleManager::instance() { return g_loader; }

void LoaderBundleManager::Awake() {
  if (!g_loader) g_loader = this;
  // The callback holds its own copy of multi_ instead of this loader, and it is polled once per
  // Update phase. Every loader registers its own system, even one that did not become the
  // instance.
  systemId_ = gameObject().runtime().AddSystem(engine::FramePhase::Update, 0, [multi = multi_] { multi->Poll(); });
}

void LoaderBundleManager::OnDestroy() {
  if (systemId_) gameObject().runtime().RemoveSystem(systemId_);
  systemId_ = 0;
  if (g_loader == this) g_loader = nullptr;
}

LoaderBundleManager::~LoaderBundleManager() {
  // Covers a loader destroyed without OnDestroy having run; instance() would otherwise answer a
  // dangling pointer.
  if (g_loader == this) g_loader = nullptr;
}

void LoaderBundleManager::StartLoading() {
  IsLoading = true;
  progress = 0;
  engine::Log::Info("LoaderBundleManager: loading the configuration");
  try {
    ConfigManager::LoadAll();
  } catch (const std::exception&) {
    // Logged by the holder with the asset's name; the loading screen reports it.
    IsLoaded = -1;
    return;
  }
  IsLoaded = 1;
  progress = 100;
  // LoadAll gave the client context its configVersion from the platform's
  // entry; the configuration on the device is that same version.
  if (GameClient* client = GameClient::instance()) {
    // A version already in use is kept; only a missing one is looked up.
    if (!client->configVersion) client->configVersion = ConfigManager::GetConfigVersion(client->platform);
    client->localConfigVersion = client->configVersion;
  }
}

// ---- The bundle road -------------------------------------------------------------

int LoaderBundleManager::BundleEvent::Add(std::function<void(const std::string&)> listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  // The listener was stored under this same id before the increment. Ids are not reused, so
  // removing one twice does no harm.
  return nextId_++;
}

void LoaderBundleManager::BundleEvent::Remove(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// Works on a copy of the list, so a listener removed during the round is still called in it, and
// one added waits for the next.
void LoaderBundleManager::BundleEvent::Raise(const std::string& name) const {
  const auto listeners = listeners_;  // a listener may remove itself
  for (const auto& [id, listener] : listeners) listener(name);
}

// The cache shares multi_, which therefore has to be declared before cache_: members are
// initialised in order of declaration.
LoaderBundleManager::LoaderBundleManager()
    : multi_(CurlMulti::Create()), cache_(std::make_unique<BundleCache>(multi_)) {}

void LoaderBundleManager::LoadBundleConfig() {
  AnalyticsManager::LogEvent(EventConfigStart);
  const auto store = engine::PreferenceStore::Current();
  std::string answer = store ? store->GetString(StoredConfigKey) : std::string();
  if (answer.empty()) {
    AssetBundleConfigResponse builtIn;
    try {
      builtIn.data = engine::WriteJsonTree(ConfigManager::LoadJson(consts::AssetBundleVersion));
    } catch (const engine::JsonError& e) {
      Fail(std::string("the built-in bundle information is not JSON: ") + e.what());
    }
    // Giving the built-in information the device's own version keeps the update check in
    // LoadBundleConfigRoutine from firing.
    builtIn.version = GameClient::VersionCode();
    answer = engine::ToJson(builtIn);
  }
  StartCoroutine(LoadBundleConfigRoutine(std::move(answer)));
}

// A received answer is stored first, so that a later LoadBundleConfig can start from it when no
// answer arrives.
void LoaderBundleManager::OnBundleConfig(const std::optional<std::string>& answer) {
  if (!answer) {
    Fail("no bundle information in the answer");
    LoadBundleConfig();
    return;
  }
  if (const auto store = engine::PreferenceStore::Current()) store->SetString(StoredConfigKey, *answer);
  StartCoroutine(LoadBundleConfigRoutine(*answer));
}

void LoaderBundleManager::OnBundleConfigFailed(const std::string&) { LoadBundleConfig(); }

engine::Routine LoaderBundleManager::LoadBundleConfigRoutine(std::string answer) {
  co_await engine::WaitForSecondsRealtime{startDelay};
  AssetBundleConfigResponse response;
  boost::json::value tree;
  try {
    engine::FromJson(answer, response);
    tree = engine::ParseJsonTree(response.data.value_or(std::string()));
  } catch (const engine::JsonError& e) {
    Fail(std::string("the bundle information is not readable: ") + e.what());
    co_return;
  }
  const boost::json::object* info = tree.if_object();
  if (!info) {
    Fail("the bundle information is not an object");
    co_return;
  }
  // Without the member the address held so far stays in use for the prompt.
  if (info->contains(StoreUrlMember)) storeURL = TextMember(*info, StoreUrlMember);
  // With version 41 on the device and 42 in the answer, the update prompt is offered and the
  // routine ends before any bundle data is taken.
  if (GameClient::VersionCode() < response.version) {
    if (GameClient* client = GameClient::instance()) client->ConfirmOpenUrl(storeURL);
    co_return;
  }
  BundleURL = TextMember(*info, BundleUrlMember);
  Version = GameClient::VersionCode();
  const std::string platform = PlatformName();
  const boost::json::value* entry = platform.empty() ? nullptr : info->if_contains(platform);
  const boost::json::object* bundles = entry ? entry->if_object() : nullptr;
  if (!bundles || bundles->empty()) {
    Fail("the bundle information has no bundles for the platform \"" + platform + "\"");
    co_return;
  }
  // Every checksum must be one before any is taken.
  std::map<std::string, uint32_t, std::less<>> crcs;
  // Declared outside the loop on purpose: afterwards it holds the last key, and that is the bundle
  // to load. {"1.0":11,"1.1":22} loads "1.1", though both checksums are kept.
  std::string name;
  for (const auto& member : *bundles) {
    name.assign(member.key().data(), member.key().size());
    const std::optional<uint32_t> crc = Checksum(member.value());
    if (!crc) {
      Fail("the checksum of the bundle \"" + name + "\" is not an unsigned 32-bit integer");
      co_return;
    }
    crcs.insert_or_assign(name, *crc);
  }
  std::map<std::string, std::string, std::less<>> digests;
  if (const boost::json::value* d = info->if_contains(DigestsMember)) {
    const boost::json::object* list = d->if_object();
    if (!list) {
      Fail("the bundle digests are not an object");
      co_return;
    }
    for (const auto& member : *list) {
      const boost::json::string* digest = member.value().if_string();
      if (!digest) {
        Fail("the digest of the bundle \"" + std::string(member.key()) + "\" is not a text");
        co_return;
      }
      digests.insert_or_assign(std::string(member.key()), std::string(digest->data(), digest->size()));
    }
  }
  // Both tables are replaced together only once every entry has been checked, so refused
  // information leaves the previous ones in place.
  BundleCrcs = std::move(crcs);
  BundleDigests = std::move(digests);
  engine::Log::Info("LoaderBundleManager: " + platform + " / " + name);
  if (GameClient* client = GameClient::instance()) client->configVersion = name;
  progress = 30;
  co_await StartCoroutine(LoadBundleRoutine(platform, name, BundleLoadedHandler(platform, name)));
}

// The strings are taken by value because the routine runs on after the caller's have gone. The
// callback is registered before the download starts, so FinishBundle finds it however the download
// ends.
engine::Routine LoaderBundleManager::LoadBundleRoutine(std::string folder, std::string name, BundleCallback callback) {
  co_await engine::WaitForSecondsRealtime{startDelay};
  BundleCallbacks.insert_or_assign(name, std::move(callback));
  BundleStarted.Raise(name);
  co_await StartCoroutine(DownloadBundleRoutine(std::move(folder), std::move(name)));
}

engine::Routine LoaderBundleManager::DownloadBundleRoutine(std::string folder, std::string name) {
  progress = 50;
  if (BundleURL.empty() && GameClient::instance()) {
    GameClient::RestartGame();
    co_return;
  }
  BundleCache::Request request;
  // Trailing slashes are dropped to avoid doubled ones: base "b//", folder "P" and name "1.2" give
  // "b/P/1.2".
  std::string base = BundleURL;
  while (base.ends_with('/')) base.pop_back();
  request.url = base + "/" + folder + "/" + name;
  request.folder = std::move(folder);
  request.name = name;
  request.version = Version;
  if (const auto it = BundleCrcs.find(name); it != BundleCrcs.end()) request.crc = it->second;
  if (const auto it = BundleDigests.find(name); it != BundleDigests.end()) request.sha256 = it->second;
  request.timeOutSeconds = downloadTimeOut;

  std::string error;
  // An empty path means the request is refused, with the reason in error; this is settled before
  // the cache or the network is touched.
  if (BundleCache::PathOf(request, error).empty()) {
    Fail(error);
    FinishBundle(name, false);
    co_return;
  }
  // A cache error is logged but does not end the routine: without a bundle the download follows.
  std::shared_ptr<const AssetBundle> bundle = cache_->FromCache(request, error);
  if (!error.empty()) Fail(error);
  if (!bundle) {
    const std::shared_ptr<WebRequest> download = cache_->Download(request);
    // The raw pointer stays valid during the wait because download, held in the coroutine's frame,
    // owns the request.
    const WebRequest* pending = download.get();
    co_await engine::WaitUntil{[pending] { return pending->isDone(); }};
    // Cleared so that a message from the cache is not logged a second time after the download.
    error.clear();
    bundle = cache_->Store(request, *download, error);
    if (!error.empty()) Fail(error);
    // Only a missing bundle counts as failure; an error reported together with a bundle is just
    // logged.
    if (!bundle) {
      FinishBundle(name, false);
      co_return;
    }
  }
  // The assets are in memory; the archive itself is closed already.
  co_await engine::NextFrame{};
  SetBundle(std::move(bundle), name);
}

void LoaderBundleManager::SetBundle(std::shared_ptr<const AssetBundle> bundle, const std::string& name) {
  // Installed first, since the callback run by FinishBundle inspects loadedBundle().
  SetLoadedBundle(std::move(bundle));
  FinishBundle(name, true);
}

void LoaderBundleManager::FinishBundle(const std::string& name, bool success) {
  bool taken = success;
  if (const auto it = BundleCallbacks.find(name); it != BundleCallbacks.end() && it->second) {
    // A copy is called, so the running function survives if its entry is replaced or erased
    // meanwhile.
    const BundleCallback callback = it->second;  // the entry stays
    // The callback stands first so that it runs after a failed download as well; with the operands
    // swapped, && would skip it and the configuration would not be reloaded.
    taken = callback() && success;
  }
  progress = 100;
  IsLoaded = taken ? 1 : -1;
  AnalyticsManager::LogEvent(taken ? EventBundleSuccess : EventBundleFailure);
}

// Builds the callback that reloads the configuration and answers whether it now comes from the
// named bundle. It tells the BundleLoaded listeners first, if the loader still exists.
LoaderBundleManager::BundleCallback LoaderBundleManager::BundleLoadedHandler(std::string platform, std::string name) {
  // The callback is kept in BundleCallbacks, which outlives the loader.
  const engine::WeakRef<LoaderBundleManager> self(this);
  return [self, platform = std::move(platform), name = std::move(name)] {
    if (const LoaderBundleManager* loader = self.get(); loader && !loader->BundleLoaded.empty())
      loader->BundleLoaded.Raise(name);
    bool taken = true;
    try {
      ConfigManager::LoadAll();
    } catch (const ConfigLoadError& e) {
      // The bundle's configuration is broken: back to the built-in one.
      Fail(std::string("the configuration of the bundle \"") + name + "\" cannot be loaded: " + e.what());
      taken = false;
      // With no bundle installed GetTextAsset answers null, so the second LoadAll cannot read the
      // broken bundle's texts again.
      SetLoadedBundle(nullptr);
      try {
        ConfigManager::LoadAll();
      } catch (const ConfigLoadError& again) {
        Fail(std::string("the built-in configuration cannot be loaded: ") + again.what());
      }
    }
    const std::shared_ptr<const AssetBundle>& loaded = loadedBundle();
    // The name is compared because an earlier bundle may still be installed: if "1.1" fails to
    // download while "1.0" is loaded, the result is false and configVersion is not set to "1.1"
    // here.
    const bool fromBundle = taken && loaded && loaded->name() == name;
    if (GameClient* client = GameClient::instance()) {
      client->localConfigVersion = ConfigManager::GetConfigVersion(platform);
      // Loading writes the local version; the version in use is the bundle's.
      if (fromBundle) client->configVersion = name;
    }
    AnalyticsManager::LogEvent(EventConfigReload);
    // False makes FinishBundle report -1, even when the fallback configuration was loaded
    // successfully.
    return fromBundle;
  };
}
