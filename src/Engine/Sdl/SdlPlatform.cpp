/*
 * Answers the engine's platform requests through SDL: the user's culture, opening web links and
 * quitting. The culture and quit calls fall back to the base Platform when SDL cannot serve them.
 */
#include "Engine/Sdl/SdlPlatform.h"

#include <cctype>

#include <SDL.h>

#include "Engine/Log.h"

namespace engine {

std::string SdlPlatform::CultureName() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string name;
  if (locales && locales[0].language) {
    name = locales[0].language;
    // Language "en" with country "US" gives "en-US"; without a country it stays "en".
    if (locales[0].country) name += std::string("-") + locales[0].country;
  }
  SDL_free(locales);
  return locales && !name.empty() ? name : Platform::CultureName();
}

bool SdlPlatform::IsWebAddress(std::string_view address) {
  std::string lower;
  for (char c : address.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool web = lower.starts_with("https://") || lower.starts_with("http://");
  // A host must follow the scheme, and no control characters anywhere.
  for (char c : address)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return web && address.size() > (lower.starts_with("https://") ? 8u : 7u);
}

bool SdlPlatform::OpenUrl(std::string_view address) {
  if (!IsWebAddress(address)) {
    Log::Warning("refused to open an address that is not a web address: " + std::string(address));
    return false;
  }
  const std::string text(address);
  if (SDL_OpenURL(text.c_str()) != 0) {
    Log::Warning("cannot open " + text + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void SdlPlatform::Quit() {
  // The window's pump sees the quit event and ends the frame loop there.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  if (!SDL_WasInit(SDL_INIT_EVENTS) || SDL_PushEvent(&quit) < 0) Platform::Quit();
}

}  // namespace engine
