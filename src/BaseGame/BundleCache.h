#pragma once
// The bundle cache of the asset-bundle road: downloads asset bundles (zip
// files of assets), keeps them on disk under one cache version, and opens
// them into an AssetBundle.
//
//   BundleCache::Request r{url, "Linux", "config_linux_2", 104, crc, sha256};
//   std::string error;
//   auto bundle = cache.FromCache(r, error);           // stored and sound?
//   if (!bundle) {
//     auto download = cache.Download(r);               // on the cache's multi
//     ... wait until download->isDone() ...
//     bundle = cache.Store(r, *download, error);       // checked, kept, opened
//   }
//
// A bundle is kept at <root>/<version>/<folder>/<name>; folder and name must
// match [A-Za-z0-9._-]+ (and be neither "." nor ".."), so no path leaves the
// root. A download is checked against the CRC-32 (0: none) and, when given,
// the SHA-256 (hexadecimal); a stored bundle is checked again when it is
// served, and one that fails is downloaded anew. Each entry of the zip file
// becomes an asset named by its file name: .json, .txt, .csv and .bytes
// entries become text assets without their extension, others plain assets.
//
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "BaseGame/LoaderBundleManager.h"

class CurlMulti;
class WebRequest;

class BundleCache {
 public:
  struct Request {
    std::string url;
    std::string folder;
    std::string name;
    int32_t version = 0;
    uint32_t crc = 0;    // 0: no check
    std::string sha256;  // empty: no check
    int timeOutSeconds = 30;
  };

  static constexpr size_t MaxBundleBytes = 64u << 20;
  static constexpr size_t MaxAssetBytes = 32u << 20;

  explicit BundleCache(std::shared_ptr<CurlMulti> multi);

  // Where bundles are kept: <persistent data>/bundles unless set.
  static std::filesystem::path root();
  static void SetRoot(std::filesystem::path folder);
  static bool IsSafeName(std::string_view name);
  // The file of a bundle; empty (and the reason in error) for an unsafe name.
  static std::filesystem::path PathOf(const Request& request, std::string& error);

  // The stored bundle when it passes the checks; null otherwise (error says
  // why when one was stored but refused).
  std::shared_ptr<AssetBundle> FromCache(const Request& request, std::string& error) const;
  // Starts the download.
  std::shared_ptr<WebRequest> Download(const Request& request) const;
  // Checks a finished download, stores and opens it; null and the reason
  // when anything fails (nothing is stored then).
  std::shared_ptr<AssetBundle> Store(const Request& request, const WebRequest& download, std::string& error) const;

  // Checks bytes against the request's checksums; the reason, or empty.
  static std::string Check(const Request& request, std::string_view bytes);
  // The assets of a zip file; null and the reason when it is not one.
  static std::shared_ptr<AssetBundle> Open(std::string name, std::string_view zipBytes, std::string& error);

 private:
  std::shared_ptr<CurlMulti> multi_;
};
