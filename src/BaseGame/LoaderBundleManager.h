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
// resources. Downloading and caching bundles (the bundle road) is not part
// of it.
//
// Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/GameObject.h"
#include "Engine/OrderedMap.h"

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
  // The loader, or null before it is created.
  static LoaderBundleManager* instance();

  // A load has been started; cleared by the client's restart.
  inline static bool IsLoading = false;
  // 0 not yet, 1 loaded, -1 the last load failed; 0 again at a restart.
  inline static int IsLoaded = 0;
  // Percent of the load; 0 at a local start, 100 once loaded.
  float progress = 0;

  // The local road: IsLoading set, the configuration loaded (the holder's
  // LoadAll), IsLoaded 1 and the client's configuration versions set; on a
  // configuration that cannot be read IsLoaded is -1 and the versions are
  // left as they were.
  void StartLoading();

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

  ~LoaderBundleManager() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
