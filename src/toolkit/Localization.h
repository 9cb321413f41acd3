#pragma once
// Texts shown to the player, looked up by key in the current language.

#include <string>
#include <string_view>

class Localization {
 public:
  // The key's text in the current language, or the key itself when the table
  // has no such key (logged as a warning when warnIfMissing is set).
  static std::string Get(std::string_view key, bool warnIfMissing = false);
};
