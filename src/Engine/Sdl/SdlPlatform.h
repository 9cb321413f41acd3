#pragma once
// The platform facilities on SDL2 for the windowed game: the preferred
// locale (SDL_GetPreferredLocales), opening web addresses in the browser
// (SDL_OpenURL) and quitting through the window's event queue. The rest
// keeps the core's answers.

#include "Engine/Platform.h"

namespace engine {

class SdlPlatform : public Platform {
 public:
  std::string CultureName() override;
  // Only http and https addresses are opened; anything else is refused and
  // logged, so no file or program can be started through it.
  bool OpenUrl(std::string_view address) override;
  void Quit() override;

  // Whether an address is one the browser may be asked to open.
  static bool IsWebAddress(std::string_view address);
};

}  // namespace engine
