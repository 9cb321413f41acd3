/*
 * Moves a bundle from the network or the disk into an AssetBundle held in memory. FromCache and
 * Store both run PathOf, Check and Open on a request; the first reads its bytes from a file, the
 * second from a finished download, which it writes to disk only after the bytes have passed.
 * Failures are told through a null result and the error text, not by exceptions of its own. The
 * root folder is shared by all caches in the process.
 */
#include "BaseGame/BundleCache.h"

#include <openssl/evp.h>
#include <zip.h>
#include <zlib.h>

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "BaseGame/Network/CurlMulti.h"
#include "BaseGame/Network/Hex.h"
#include "BaseGame/Network/WebRequest.h"
#include "Engine/Application.h"

namespace {

// Limits the unpacked size of all entries of one bundle together, 256 MiB, beside the limit on
// each single asset.
constexpr size_t kMaxTotalAssetBytes = 256u << 20;
constexpr std::array<std::string_view, 4> kTextExtensions = {".json", ".txt", ".csv", ".bytes"};

// An empty path means that no folder was set, and root() then falls back to the default.
std::filesystem::path& RootSetting() {
  static std::filesystem::path root;
  return root;
}

// Answers the 32 raw bytes, not hexadecimal text. On failure it is empty, which can't equal the
// 32-byte digest that Check compares it with.
std::string Sha256(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  return std::string(reinterpret_cast<const char*>(digest), size);
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is looked at before anything is read, so an oversized file is never loaded into
  // memory.
  if (ec || size > BundleCache::MaxBundleBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return static_cast<bool>(in) || in.eof();
}

// Writes the file whole or not at all.
bool WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return false;
  // The bytes go to a neighbouring ".part" file first, so the final name never shows a
  // half-written bundle. Being in the same folder, it can be renamed instead of copied.
  std::filesystem::path part = path;
  part += ".part";
  {
    // The inner block closes the stream before the file is renamed. The flush makes a late write
    // error, such as a full disk, show in the stream's state while the part file can still be
    // dropped.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::filesystem::remove(part, ec);
      return false;
    }
  }
  std::filesystem::rename(part, path, ec);
  if (ec) std::filesystem::remove(part, ec);
  return !ec;
}

// An entry's asset name: the file name, without a text extension.
std::string AssetNameOf(std::string_view entry, bool& text) {
  const size_t slash = entry.rfind('/');
  std::string_view name = slash == std::string_view::npos ? entry : entry.substr(slash + 1);
  text = false;
  // "data/hero.json" gives "hero" as text, while "img/hero.png" gives "hero.png" as a plain asset.
  // A name that is nothing but an extension, such as ".json", keeps it, since removing it would
  // leave no name. The comparison is case-sensitive.
  for (std::string_view extension : kTextExtensions) {
    if (name.size() > extension.size() && name.ends_with(extension)) {
      name.remove_suffix(extension.size());
      text = true;
      break;
    }
  }
  return std::string(name);
}

// Discarding closes the archive without writing anything back and frees the source it owns.
struct ZipDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

}  // namespace

BundleCache::BundleCache(std::shared_ptr<CurlMulti> multi) : multi_(std::move(multi)) {}

std::filesystem::path BundleCache::root() {
  const std::filesystem::path& root = RootSetting();
  return root.empty() ? std::filesystem::path(engine::Application::persistentDataPath()) / "bundles" : root;
}

void BundleCache::SetRoot(std::filesystem::path folder) { RootSetting() = std::move(folder); }

// Slashes, backslashes, spaces and non-ASCII bytes all fail, so a name is always a single path
// element. Dots are allowed within a name: "..a" passes, ".." does not.
bool BundleCache::IsSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::filesystem::path BundleCache::PathOf(const Request& request, std::string& error) {
  if (!IsSafeName(request.folder) || !IsSafeName(request.name)) {
    error = "refused the bundle \"" + request.folder + "/" + request.name + "\": names may hold only A-Z a-z 0-9 . _ -";
    return {};
  }
  // Both paths are normalised and then compared element by element. With the root /data/bundles,
  // version 104, folder Linux and name config, the path is /data/bundles/104/Linux/config, and the
  // comparison must use up every element of the root.
  const std::filesystem::path base = root().lexically_normal();
  const std::filesystem::path path =
      (base / std::to_string(request.version) / request.folder / request.name).lexically_normal();
  const auto [end, _] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
  if (end != base.end() || path == base) {
    error = "refused the bundle \"" + request.name + "\": its path leaves the cache";
    return {};
  }
  return path;
}

std::string BundleCache::Check(const Request& request, std::string_view bytes) {
  if (request.crc != 0) {
    // zlib takes the length as a uInt. Both callers in this class pass at most 64 MiB, which fits.
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    if (static_cast<uint32_t>(crc) != request.crc) return "the bundle " + request.name + " fails its CRC-32 check";
  }
  if (!request.sha256.empty()) {
    // The hexadecimal text must decode to exactly 32 bytes, that is 64 digits. A malformed digest
    // refuses the bundle instead of skipping the check.
    const std::optional<std::string> expected = Hex::Decode(request.sha256);
    if (!expected || expected->size() != 32) return "the SHA-256 of the bundle " + request.name + " is not a digest";
    if (Sha256(bytes) != *expected) return "the bundle " + request.name + " fails its SHA-256 check";
  }
  return {};
}

std::shared_ptr<AssetBundle> BundleCache::Open(std::string name, std::string_view zipBytes, std::string& error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  // The 0 tells libzip not to free the buffer, which it only borrows: zipBytes must stay alive
  // while the archive is open. The finished bundle holds its own strings and does not need it.
  zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &zipError);
  std::unique_ptr<zip_t, ZipDiscard> archive(source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError)
                                                    : nullptr);
  if (!archive) {
    // An archive that opened owns its source, but after a failed open the source still belongs to
    // the caller. The message is copied before zip_error_fini, which releases the text behind it.
    if (source) zip_source_free(source);
    error = "the bundle " + name + " is not a zip file: " + zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  auto bundle = std::make_shared<AssetBundle>(name);
  size_t total = 0;
  const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    zip_stat_t stat;
    // libzip marks in valid which fields it filled in; the name and size are used below and must
    // both be there.
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE)) {
      error = "the bundle " + name + " has an entry that cannot be read";
      return nullptr;
    }
    const std::string_view entry = stat.name;
    if (entry.ends_with('/')) continue;  // a folder
    bool text = false;
    std::string assetName = AssetNameOf(entry, text);
    if (assetName.empty()) continue;
    // Checked before the buffer is allocated. Eight entries of 32 MiB reach the total of 256 MiB
    // exactly and pass; one more byte in a ninth is refused. The first test also keeps the sum
    // small enough not to overflow.
    if (stat.size > MaxAssetBytes || total + stat.size > kMaxTotalAssetBytes) {
      error = "the bundle " + name + " holds more than allowed";
      return nullptr;
    }
    zip_file_t* file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
    std::string bytes(static_cast<size_t>(stat.size), '\0');
    bool read = file != nullptr;
    size_t got = 0;
    // zip_fread may give fewer bytes than asked, so it is repeated from where it stopped. A result
    // of zero before the buffer is full means the entry is shorter than its stated size and counts
    // as damage.
    while (read && got < bytes.size()) {
      const zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
      if (n <= 0) read = false;
      else got += static_cast<size_t>(n);
    }
    // Reading on to the end checks the entry's CRC; nothing may follow.
    char extra;
    if (read && zip_fread(file, &extra, 1) != 0) read = false;
    if (file && zip_fclose(file) != 0) read = false;
    if (!read) {
      error = "the bundle " + name + " has a damaged entry " + std::string(entry);
      return nullptr;
    }
    total += bytes.size();
    if (text) {
      bundle->AddText(std::move(assetName), std::move(bytes));
    } else {
      // Only the name of a plain asset is kept. Its bytes were still read in full, so damage in
      // any file entry refuses the whole bundle.
      bundle->Add(std::make_shared<const BundleAsset>(std::move(assetName)));
    }
  }
  return bundle;
}

std::shared_ptr<AssetBundle> BundleCache::FromCache(const Request& request, std::string& error) const {
  const std::filesystem::path path = PathOf(request, error);
  std::error_code ec;
  // When no file is stored the result is null and error stays as the caller passed it, which tells
  // a plain miss from a refusal if it was empty before.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
  std::string bytes;
  if (!ReadFile(path, bytes)) {
    error = "the stored bundle " + request.name + " cannot be read";
    return nullptr;
  }
  error = Check(request, bytes);
  std::shared_ptr<AssetBundle> bundle = error.empty() ? Open(request.name, bytes, error) : nullptr;
  // Removes a file that failed its checksums or would not open. One that could not be read
  // returned earlier and stays on disk.
  if (!bundle) std::filesystem::remove(path, ec);  // downloaded again
  return bundle;
}

// Looks at neither the folder nor the name; those are first checked when the result is given to
// Store. The caller must wait until the request is done before that.
std::shared_ptr<WebRequest> BundleCache::Download(const Request& request) const {
  WebRequest::Options options;
  options.url = request.url;
  options.timeOutSeconds = request.timeOutSeconds;
  options.protocols = "http,https";
  // The same limit as in ReadFile, so whatever Store writes is small enough to be read back.
  options.maxBodyBytes = MaxBundleBytes;
  auto download = std::make_shared<WebRequest>(std::move(options));
  multi_->Start(download);
  return download;
}

std::shared_ptr<AssetBundle> BundleCache::Store(const Request& request, const WebRequest& download,
                                                std::string& error) const {
  if (download.result() != WebRequest::Result::Success) {
    error = "the bundle " + request.name + " could not be downloaded: " + download.error();
    return nullptr;
  }
  const std::filesystem::path path = PathOf(request, error);
  if (path.empty()) return nullptr;
  // The checksums come before Open and the write comes last, so bytes that fail either step never
  // reach the cache folder.
  error = Check(request, download.body());
  if (!error.empty()) return nullptr;
  std::shared_ptr<AssetBundle> bundle = Open(request.name, download.body(), error);
  if (!bundle) return nullptr;
  // A bundle that cannot be kept is still used this time.
  if (!WriteFile(path, download.body())) error = "the bundle " + request.name + " could not be stored";
  return bundle;
}
