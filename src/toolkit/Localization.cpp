/*
 * Returns the key as its own text, logging a warning first when asked.
 */
#include "toolkit/Localization.h"

#include "Engine/Log.h"

std::string Localization::Get(std::string_view key, bool warnIfMissing) {
  if (warnIfMissing) engine::Log::Warning("Localization: no text for key '" + std::string(key) + "'");
  return std::string(key);
}
