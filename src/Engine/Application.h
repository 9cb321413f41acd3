#pragma once
// Facts about the running application and its built-in resources.

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Task.h"

namespace engine {

class Application {
 public:
  // The platform's name as requests carry it.
  static const std::string& platform();
  // The device's language as a language name ("English", "Vietnamese", ...),
  // taken from the user's locale unless set.
  static const std::string& systemLanguage();
  // Folder for the player's data (created on first use): $XDG_DATA_HOME or
  // ~/.local/share, then "pelko-cats".
  static const std::string& persistentDataPath();

  static void SetPlatform(std::string name);
  static void SetSystemLanguage(std::string language);
  static void SetPersistentDataPath(std::string path);
};

// Built-in text resources, read from the data folder by path. A path is
// given without its extension; ".json", ".txt", ".csv" and ".bytes" are tried
// after the exact name.
class Resources {
 public:
  static std::optional<std::string> LoadText(std::string_view path);
  // The same, completing on the next frame (never inside the call).
  static Task<std::optional<std::string>> LoadTextAsync(std::string path);
  static const std::string& root();
  static void SetRoot(std::string folder);
};

}  // namespace engine
