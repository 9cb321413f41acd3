#include "BaseGame/LoaderBundleManager.h"

#include <exception>
#include <utility>

#include "BaseGame/GameClient.h"
#include "Engine/Log.h"
#include "ShareClientServer/ConfigManager.h"

namespace {

LoaderBundleManager* g_loader = nullptr;

std::shared_ptr<const AssetBundle>& LoadedBundle() {
  static std::shared_ptr<const AssetBundle> bundle;
  return bundle;
}

}  // namespace

void AssetBundle::Add(std::shared_ptr<const BundleAsset> asset) {
  if (!asset) return;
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
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return path;
  return path.substr(slash + 1);
}

std::shared_ptr<const TextAsset> LoaderBundleManager::GetTextAsset(std::string_view name) {
  const auto& bundle = LoadedBundle();
  if (!bundle) return nullptr;
  return std::dynamic_pointer_cast<const TextAsset>(bundle->Find(AssetName(name)));
}

const std::shared_ptr<const AssetBundle>& LoaderBundleManager::loadedBundle() { return LoadedBundle(); }

void LoaderBundleManager::SetLoadedBundle(std::shared_ptr<const AssetBundle> bundle) {
  LoadedBundle() = std::move(bundle);
}

LoaderBundleManager::ScopedBundle::ScopedBundle(std::shared_ptr<const AssetBundle> bundle)
    : previous_(std::exchange(LoadedBundle(), std::move(bundle))) {}

LoaderBundleManager::ScopedBundle::~ScopedBundle() { LoadedBundle() = std::move(previous_); }

LoaderBundleManager* LoaderBundleManager::instance() { return g_loader; }

void LoaderBundleManager::Awake() {
  if (!g_loader) g_loader = this;
}

void LoaderBundleManager::OnDestroy() {
  if (g_loader == this) g_loader = nullptr;
}

LoaderBundleManager::~LoaderBundleManager() {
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
    if (!client->configVersion) client->configVersion = ConfigManager::GetConfigVersion(client->platform);
    client->localConfigVersion = client->configVersion;
  }
}
