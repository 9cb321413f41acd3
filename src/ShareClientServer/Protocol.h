#pragma once
// The envelope of every local-protocol operation: request records derive
// from GIDRequest, response records from ExDataBase.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Engine/JsonRecord.h"

enum class ERROR_CODE : int32_t {
  OK = 0,
  UNKNOW_ERROR = 1,
  INVALIDATE_ACCESS_TOKEN = 2,
  DISPLAY_MESSAGE = 3,
  DISPLAY_MESSAGE_AND_QUIT = 4,
  CONFIG_VERSION_INVALID = 5,
  GAME_VERSION_INVALID = 6,
  IAP_PACKAGE_NOT_TRUE = 7,
  IAP_TRANSACTION_EXISTED = 8,
  INVALID_REQUEST = 9,
  NOT_FINISHED_BATTLE = 10,
  INVALID_INSTALL = 11,
};

// Identifies the player and the client in every request.
struct GIDRequest {
  int64_t GID = 0;
  int32_t SID = 0;
  std::optional<std::string> token;
  int64_t rqTime = 0;  // UTC ticks of the request
  int32_t ver = 0;
  std::optional<std::string> configVer;
  std::optional<std::string> platform;
  std::optional<std::string> lang;
  bool coGP = false;
  int32_t arg0 = 0;
  std::optional<std::string> arg1;
  std::optional<std::string> arg2;
  std::optional<std::string> instName;
  std::optional<std::string> instMode;
  std::optional<std::string> pkgName;

  // Fills the identity keys just before the request is sent, in this order:
  // GID and token (the client's account and access token), ver (the game
  // version code), configVer and platform, all from the client context;
  // lang (the current language) and rqTime (TimeUtils::UtcNow as ticks).
  // SID, coGP, arg0-arg2 and the install keys stay as the caller set them.
  // Without a client context the client's five keys are left as they are.
  void UpdateGIDData();

  // Where UpdateGIDData reads the current language: the configuration
  // holder installs its own when it applies the language; until then the
  // language is null. Answers the source that was in place.
  using LanguageSource = std::function<std::optional<std::string>()>;
  static LanguageSource SetLanguageSource(LanguageSource source);

  ENGINE_JSON_RECORD(GIDRequest)
};

// Result code and message of every response; a new one says OK.
struct ExDataBase {
  std::optional<std::string> ErrorMessage;
  ERROR_CODE ErrorCode = ERROR_CODE::OK;

  ENGINE_JSON_RECORD(ExDataBase)
};
