#pragma once
// The client's one long-lived component: the player's identity for the
// protocol (account number and access token of the last answer), the
// configuration version in use and the platform's name. The live instance is
// the client context that every request reads (ClientContext::Current()).
//
// One instance for the whole run: the first component created becomes the
// instance and survives scene changes; a second copy destroys its object.
// The player-data cache, the request layer and the prompts are not part of
// it yet; RestartGame runs a settable action.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Engine/GameObject.h"
#include "ShareClientServer/ClientContext.h"

class GameClient : public engine::Component, public ClientContext {
 public:
  using RestartAction = std::function<void()>;

  // The live instance, or null when none has been created.
  static GameClient* instance();

  // Configuration version in use (set when the configuration is loaded);
  // every request carries it as configVer.
  std::optional<std::string> configVersion;
  // The platform's name, set at creation; every request carries it.
  std::string platform;

  // The player's account number; 0 until the first answer.
  int64_t GID() const override { return gid_; }
  // Access token of the last answer that carried one; null until then.
  const std::optional<std::string>& Token() const override { return token_; }
  // PelkoGameVersion::Code().
  int32_t GameVersion() const override;
  const std::optional<std::string>& ConfigVersion() const override { return configVersion; }
  void SetConfigVersion(std::optional<std::string> version) override { configVersion = std::move(version); }
  const std::string& Platform() const override { return platform; }
  // Stores the identity of an applied answer.
  void SetIdentity(int64_t gid, std::optional<std::string> token);

  // Starts the client's restart: back to the loading screen, configuration
  // and bundles loaded anew. Runs the restart action (by default it only
  // writes to the log); callable with or without an instance.
  static void RestartGame();
  // Replaces the restart action (an empty one restores the default);
  // answers the previous one.
  static RestartAction SetRestartAction(RestartAction action);

  ~GameClient() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int64_t gid_ = 0;
  std::optional<std::string> token_;
};
