#include "BaseGame/LoaderBundleManager.h"

#include <utility>

namespace {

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
