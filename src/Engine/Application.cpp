/*
 * Keeps process-wide facts in one static record and loads text resources from a folder. Language,
 * data path and resource root are worked out on first read, unless a setter supplied them earlier.
 * The getters return references into that record, so a later setter call also changes what a held
 * reference shows. Resources builds its file paths on the same record's root.
 */
#include "Engine/Application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "Engine/Log.h"

#ifndef PELKO_DEFAULT_DATA_DIR
#define PELKO_DEFAULT_DATA_DIR "data"
#endif

namespace engine {
namespace {

// An empty optional means the value has been neither set nor worked out yet.
struct AppFacts {
  std::string platform = "Linux";
  std::optional<std::string> language;
  std::optional<std::string> dataPath;
  std::optional<std::string> resourceRoot;
};

AppFacts& Facts() {
  static AppFacts facts;
  return facts;
}

// The first variable that is set and not empty decides, even if a later one differs: LC_ALL=en_US
// with LANG=vi_VN gives English.
std::string LanguageFromLocale() {
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* var : vars) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    std::string_view v(value);
    if (v.starts_with("vi")) return "Vietnamese";
    return "English";
  }
  return "English";
}

std::string DefaultDataPath() {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    // With neither variable set, the data goes below the system's temporary folder.
    base = fs::temp_directory_path();
  }
  return (base / "pelko-cats").string();
}

// The player's data folder, readable by the user alone (the store in it
// holds access tokens): made 0700, and an existing one loses the group's and
// others' access. The folders above it are made as usual.
void MakePrivateFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path(folder);
  // An error here is not reported on its own; if the parent is still missing, the mkdir below
  // fails and logs it.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    Log::Error("cannot create the data folder " + folder + ": " + std::strerror(errno));
    return;
  }
  struct stat info {};
  // Changes just a real directory owned by the effective user that grants something to group or
  // others. For mode 0755, the mask 077 leaves 055, so chmod reduces it to 0700.
  if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 077) != 0 &&
      info.st_uid == geteuid())
    chmod(folder.c_str(), info.st_mode & 0700);
}

std::string DefaultResourceRoot() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Next to the program first (an installed game), then the source tree.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, as on a system without /proc, the built-in default folder is used.
  if (!ec) {
    fs::path beside = exe.parent_path() / "data";
    if (fs::is_directory(beside, ec)) return beside.string();
  }
  return PELKO_DEFAULT_DATA_DIR;
}

}  // namespace

const std::string& Application::platform() { return Facts().platform; }

const std::string& Application::systemLanguage() {
  auto& f = Facts();
  if (!f.language) f.language = LanguageFromLocale();
  return *f.language;
}

const std::string& Application::persistentDataPath() {
  auto& f = Facts();
  // The folder is created for the default path alone; a path given to SetPersistentDataPath is
  // returned as it stands.
  if (!f.dataPath) {
    f.dataPath = DefaultDataPath();
    MakePrivateFolder(*f.dataPath);
  }
  return *f.dataPath;
}

void Application::SetPlatform(std::string name) { Facts().platform = std::move(name); }
void Application::SetSystemLanguage(std::string language) { Facts().language = std::move(language); }
void Application::SetPersistentDataPath(std::string path) { Facts().dataPath = std::move(path); }

const std::string& Resources::root() {
  auto& f = Facts();
  if (!f.resourceRoot) f.resourceRoot = DefaultResourceRoot();
  return *f.resourceRoot;
}

void Resources::SetRoot(std::string folder) { Facts().resourceRoot = std::move(folder); }

// The path is taken by value because the coroutine reads it after the caller has moved on, when a
// view could dangle.
Task<std::optional<std::string>> Resources::LoadTextAsync(std::string path) {
  co_await NextFrame{};
  co_return LoadText(path);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  namespace fs = std::filesystem;
  if (path.empty()) return std::nullopt;
  // Resources are addressed inside the data folder only.
  fs::path relative(path);
  if (relative.is_absolute()) return std::nullopt;
  // Compares whole path components, so "a/../b" is refused while "a..b" is accepted.
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  const fs::path base = fs::path(root()) / relative;
  for (const char* ext : {"", ".json", ".txt", ".csv", ".bytes"}) {
    fs::path candidate = base;
    // Appends to the name without replacing an extension: "level.1" becomes "level.1.json".
    candidate += ext;
    std::error_code ec;
    // Skips folders as well, so a folder named like the resource does not hide the file with an
    // extension.
    if (!fs::is_regular_file(candidate, ec)) continue;
    std::ifstream in(candidate, std::ios::binary);
    // A file that exists but cannot be opened ends the search; the remaining extensions are not
    // tried.
    if (!in) {
      Log::Error("cannot read resource " + candidate.string());
      return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  return std::nullopt;
}

}  // namespace engine
