#pragma once
// Accounts and access: a new account's starting data, the device's account
// entry, access tokens and the access check of every request.

#include <cstdint>
#include <string>
#include <string_view>

#include "ShareClientServer/SharedTypes.h"

struct GIDRequest;

class Accounts {
 public:
  // Gives a new account its starting data: the gamer row (named after the
  // device when the name is blank), the display record, full stamina, the
  // starting weapon equipped in Vk1, the starting hero, tickets, daily tries
  // and seeds, empty pet slots, the lamp and pet-gacha buildings, the
  // grow-up passes and the first level. Answers the new GID; 0 when no gamer
  // row could be made (no database). Throws on a failure part-way (two
  // starting materials of one name, a missing configuration entry).
  static int64_t CreateAccount(const Text& name, const Text& avatar, const Text& deviceId, const Text& lang,
                               const Text& platform);
  // A fresh access token: 128 bits of the system's secure random source as
  // 32 lowercase hex digits. Throws std::runtime_error when the source fails.
  static std::string NewAccessToken();
  // The preference-store entry that holds a device's account number.
  static std::string DeviceAccountEntry(std::string_view deviceId);
  // True when the request's GID has a gamer row whose access token equals
  // the request's token. Every handler but RequestLogin checks it first.
  static bool CheckAccess(const GIDRequest& request);
};
