#pragma once
// Texts that requests bring in and the local server keeps in the player's
// rows (the gamer row's name, language and platform, the display's avatar),
// and the device identity that names the account's store entry. Every save
// rewrites the rows, so each text has a bound:
//   the gamer row's name   cut to kMaxNameBytes at a UTF-8 character
//                          boundary (a login is never refused for its name);
//   the device identity    over kMaxDeviceIdBytes the login is refused;
//   an avatar id           over kMaxAvatarBytes it is not taken (the login
//                          keeps the default one, a change is refused);
//   language and platform  over kMaxClientTagBytes they are not taken (the
//                          stored ones stay, as for a blank one).

#include <cstddef>
#include <string>
#include <string_view>

#include "ShareClientServer/SharedTypes.h"

class ClientTexts {
 public:
  ClientTexts() = delete;

  static constexpr std::size_t kMaxNameBytes = 64;
  static constexpr std::size_t kMaxDeviceIdBytes = 128;
  static constexpr std::size_t kMaxAvatarBytes = 64;
  static constexpr std::size_t kMaxClientTagBytes = 32;

  // Null, empty or white space only.
  static bool IsBlank(const Text& text);
  // At most maxBytes of text, cut before a character that would not fit
  // whole (a UTF-8 continuation byte never starts the cut-off part).
  static std::string CutToBytes(std::string_view text, std::size_t maxBytes);
  // Present, not blank and no longer than maxBytes.
  static bool Usable(const Text& text, std::size_t maxBytes);
};
