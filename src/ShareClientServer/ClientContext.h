#pragma once
// What every request record carries about the client: the player's account
// and access token, the game and configuration versions and the platform's
// name. The client installs its own at start-up (GameClient is one); until
// then requests keep those keys as their caller set them.
//
//   ClientContext::Install(&client);           // the client, when it starts
//   if (auto* c = ClientContext::Current()) request.GID = c->GID();
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

class ClientContext {
 public:
  virtual ~ClientContext() = default;

  // The player's account number; 0 until the first answer.
  virtual int64_t GID() const = 0;
  // Access token of the last answer that carried one; null until then.
  virtual const std::optional<std::string>& Token() const = 0;
  // The client's game version code.
  virtual int32_t GameVersion() const = 0;
  // The configuration version in use; null until the configuration is loaded.
  virtual const std::optional<std::string>& ConfigVersion() const = 0;
  // Written by the configuration holder when it loads the configuration.
  virtual void SetConfigVersion(std::optional<std::string> version) = 0;
  // The platform's name.
  virtual const std::string& Platform() const = 0;

  // The installed context, or null.
  static ClientContext* Current();
  // Makes a context the current one (null removes it); answers the previous.
  static ClientContext* Install(ClientContext* context);
};
