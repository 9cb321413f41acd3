#pragma once
// The asset-bundle loader: it makes the game's configuration available at
// start-up, and serves the configuration holder the text assets of the
// loaded configuration bundle.
//
// The local road (StartLoading), which the loading screen runs: every
// configuration table is read (from the loaded bundle, else from the
// built-in resources), then the configuration version of the platform's
// entry in the bundle-version table becomes the client's configVersion and
// localConfigVersion. IsLoaded becomes 1 only once the configuration has
// loaded, -1 when it could not be read.
//
//   auto bundle = std::make_shared<AssetBundle>("config_android");
//   bundle->AddText("GameConfig", json);
//   LoaderBundleManager::SetLoadedBundle(bundle);
//   LoaderBundleManager::GetTextAsset("Configs/GameConfig");   // that asset
//
// Bundles are looked up by asset name: a path keeps only the part after its
// last "/" (unless that slash is its first character). While no bundle is
// loaded every lookup answers null and the holder reads its built-in
// resources.
//
// The bundle road (a component, the one loader of the run):
//   loader->OnBundleConfig(answerText);   // an AssetBundleConfigResponse
// reads the bundle information: "StoreURL" (the store page), "BundleURL"
// (the bundle server) and one object per platform whose members name
// bundles with their CRC-32 in order: the first names the local
// configuration version, the last the bundle to load. "BundleSha256" (an
// object of bundle name -> hexadecimal SHA-256, outside the platform
// entries) adds a digest check. A minimum version above the game's opens
// the update prompt instead. The bundle is fetched through the bundle
// cache (BundleCache) from <BundleURL>/<platform>/<name>, and the
// configuration is loaded again from it. A checksum that is not an unsigned
// 32-bit integer stops the road with an error, as does a missing platform
// entry; a download that fails in any way ends the load as failed
// (IsLoaded -1) and still runs the bundle's callback, which loads the
// built-in configuration.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/OrderedMap.h"
#include "Engine/Routine.h"

class BundleCache;
class CurlMulti;

// One named asset of a bundle.
class BundleAsset {
 public:
  explicit BundleAsset(std::string name) : name_(std::move(name)) {}
  virtual ~BundleAsset() = default;
  BundleAsset(const BundleAsset&) = delete;
  BundleAsset& operator=(const BundleAsset&) = delete;

  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// A text asset: a configuration table, the localisation table.
class TextAsset final : public BundleAsset {
 public:
  TextAsset(std::string name, std::string text) : BundleAsset(std::move(name)), text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  std::string_view bytes() const { return text_; }

 private:
  std::string text_;
};

// The assets of one loaded bundle, by exact name.
class AssetBundle {
 public:
  explicit AssetBundle(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Adds an asset; one of the same name is replaced.
  void Add(std::shared_ptr<const BundleAsset> asset);
  AssetBundle& AddText(std::string name, std::string text);
  // The asset of that name, or null.
  std::shared_ptr<const BundleAsset> Find(std::string_view name) const;
  std::size_t size() const { return assets_.size(); }

 private:
  std::string name_;
  engine::OrderedMap<std::string, std::shared_ptr<const BundleAsset>> assets_;
};

class LoaderBundleManager : public engine::Component {
 public:
  // Run when a bundle has finished; answers whether its content was taken
  // (false when the configuration it holds could not be loaded).
  using BundleCallback = std::function<bool()>;

  // Listeners of a bundle event, called with the bundle's file name.
  class BundleEvent {
   public:
    int Add(std::function<void(const std::string&)> listener);
    void Remove(int id);
    void Raise(const std::string& name) const;
    bool empty() const { return listeners_.empty(); }

   private:
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextId_ = 1;
  };

  // Fixed texts of the bundle information and the preference store.
  static constexpr std::string_view StoreUrlMember = "StoreURL";
  static constexpr std::string_view BundleUrlMember = "BundleURL";
  static constexpr std::string_view DigestsMember = "BundleSha256";
  static constexpr std::string_view StoredConfigKey = "BundleConfig";
  // Analytics events (AnalyticsManager).
  static constexpr std::string_view EventConfigStart = "bundle_config_start";
  static constexpr std::string_view EventBundleSuccess = "bundle_success";
  static constexpr std::string_view EventBundleFailure = "bundle_failed";
  static constexpr std::string_view EventConfigReload = "config_reload";

  LoaderBundleManager();
  ~LoaderBundleManager() override;

  // The live loader, or null.
  static LoaderBundleManager* instance();

  // A load has been started; cleared by the client's restart.
  inline static bool IsLoading = false;
  // 0 not yet, 1 loaded, -1 the last load failed; 0 again at a restart.
  inline static int IsLoaded = 0;
  // Checksums (CRC-32) and digests (SHA-256, hexadecimal) by bundle name,
  // from the bundle information.
  static inline std::map<std::string, uint32_t, std::less<>> BundleCrcs;
  static inline std::map<std::string, std::string, std::less<>> BundleDigests;
  static inline std::map<std::string, BundleCallback, std::less<>> BundleCallbacks;

  std::string BundleURL;
  int32_t Version = 0;  // cache version of downloaded bundles
  std::string storeURL;
  // Percent of the load: 0 at a start, 30 once the bundle information is
  // read, 50 while a bundle downloads, 100 once loaded.
  float progress = 0;
  float startDelay = 0.2f;  // real seconds before the information and each bundle
  int downloadTimeOut = 30;
  BundleEvent BundleStarted;
  BundleEvent BundleLoaded;

  // The local road: IsLoading set, the configuration loaded (the holder's
  // LoadAll), IsLoaded 1 and the client's configuration versions set; on a
  // configuration that cannot be read IsLoaded is -1 and the versions are
  // left as they were.
  void StartLoading();

  // Starts the bundle road from the stored bundle information, else the
  // built-in.
  void LoadBundleConfig();
  // Stores the answer and starts the road with it; none falls back to
  // LoadBundleConfig.
  void OnBundleConfig(const std::optional<std::string>& answer);
  void OnBundleConfigFailed(const std::string& reason);
  // Registers the callback and fetches the bundle.
  engine::Routine LoadBundleRoutine(std::string folder, std::string name, BundleCallback callback);
  // Makes the bundle the loaded one and finishes it.
  void SetBundle(std::shared_ptr<const AssetBundle> bundle, const std::string& name);
  // The end of a bundle load: its callback, the progress, IsLoaded and the
  // analytics event.
  void FinishBundle(const std::string& name, bool success);

  // The text asset of that name (or of the path's last part) in the loaded
  // bundle; null when no bundle is loaded, the bundle lacks the name, or the
  // asset is not a text asset.
  static std::shared_ptr<const TextAsset> GetTextAsset(std::string_view name);
  // The name a path is looked up by: the part after its last "/" when that
  // slash is not the first character, else the whole text.
  static std::string_view AssetName(std::string_view path);

  // The bundle whose assets GetTextAsset serves; null when none is loaded.
  static const std::shared_ptr<const AssetBundle>& loadedBundle();
  // Makes a bundle the loaded one (null unloads it).
  static void SetLoadedBundle(std::shared_ptr<const AssetBundle> bundle);

  // Loads a bundle for its lifetime, then restores the one loaded before.
  class ScopedBundle {
   public:
    explicit ScopedBundle(std::shared_ptr<const AssetBundle> bundle);
    ~ScopedBundle();
    ScopedBundle(const ScopedBundle&) = delete;
    ScopedBundle& operator=(const ScopedBundle&) = delete;

   private:
    std::shared_ptr<const AssetBundle> previous_;
  };

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadBundleConfigRoutine(std::string answer);
  engine::Routine DownloadBundleRoutine(std::string folder, std::string name);
  // The callback of the bundle the road loads: the configuration again.
  BundleCallback BundleLoadedHandler(std::string platform, std::string name);

  std::shared_ptr<CurlMulti> multi_;
  std::unique_ptr<BundleCache> cache_;
  int systemId_ = 0;
};
