#pragma once
// The client's one long-lived component: the cached copy of the player's
// data, the player's identity for the protocol (account number and access
// token of the last answer, the device and social ids of the last login),
// the offset between the server's clock and the device's, the configuration
// versions and the platform's name. It is the only place where an answer of
// the local server is folded into the cache (ApplyServerAnswer), after which
// every change listener (NetworkDataSync) is notified and a queued reward is
// shown on the main screen. The live instance is the client context that
// every request reads (ClientContext::Current()).
//
// One instance for the whole run: the first component created becomes the
// instance and survives scene changes; a second copy destroys its object.
// The request layer (ServerLayer) sits on the same object.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/DateTime.h"
#include "Engine/GameObject.h"
#include "Engine/Routine.h"
#include "ShareClientServer/ClientContext.h"
#include "ShareClientServer/Operations/RemoteOperations.h"
#include "ShareClientServer/SharedTypes.h"

struct UserInfo;
struct ItemData;
class GeneralReward;
class ServerLayer;

class GameClient : public engine::Component, public ClientContext {
 public:
  // Fixed names of the client.
  static constexpr std::string_view kLoadingScreen = "Loading";
  static constexpr std::string_view kMainScreen = "Main";
  // The feature whose lock keeps the buy popups closed.
  static constexpr std::string_view kShopFeature = "Shop";
  // Localisation keys of the prompts and the restart.
  static constexpr std::string_view kRestartTextKey = "txt_restarting";
  static constexpr std::string_view kRestartPromptKey = "txt_restart_prompt";
  static constexpr std::string_view kRestartTitleKey = "txt_restart_title";
  static constexpr std::string_view kUpdateTextKey = "txt_update";
  static constexpr std::string_view kUpdateTitleKey = "txt_update_title";
  static constexpr float kRestartCoverTimeOut = 20.f;

  // The live instance, or null when none has been created.
  static GameClient* instance();

  // The request layer on the same object (taken when enabled).
  ServerLayer* SrvConn = nullptr;
  // Configuration version in use (set when the configuration is loaded);
  // every request carries it as configVer.
  std::optional<std::string> configVersion;
  // Configuration version of the configuration loaded on the device.
  std::optional<std::string> localConfigVersion;
  // The platform's name, set at creation; every request carries it.
  std::string platform;
  // Device and social ids of the last login (the social id is empty after a
  // device login).
  std::string deviceID;
  std::string socialID;
  // When true the client opens no screen on its first frame: something else
  // opens the loading screen.
  bool OfflineMode = true;
  // The cached player data; a new, empty record at each enable.
  Ref<::UserInfo> UserInfo;
  // Addresses ConfirmOpenUrl may offer: https addresses of these hosts
  // (default: the host of the built-in store address).
  std::vector<std::string> allowedUrlHosts;

  // ---- ClientContext -----------------------------------------------------
  // The player's account number; 0 until the first answer.
  int64_t GID() const override { return gid_; }
  // Access token of the last answer that carried a Gamer; null until then.
  const std::optional<std::string>& Token() const override { return token_; }
  int32_t GameVersion() const override;
  const std::optional<std::string>& ConfigVersion() const override { return configVersion; }
  void SetConfigVersion(std::optional<std::string> version) override { configVersion = std::move(version); }
  const std::string& Platform() const override { return platform; }

  // ---- Versions and time ------------------------------------------------
  static int32_t VersionCode();
  static std::string VersionText();
  // configVersion before its first "."; all of it without one; "" when empty.
  std::string ConfigMajorVersion() const;
  // Server time minus device UTC time, in ticks of 100 ns, at the last answer.
  int64_t ServerTimeOffset() const { return serverTimeOffset_; }
  // The date plus the offset (held within the representable dates).
  engine::DateTime ServerTime(engine::DateTime date) const;
  engine::DateTime ServerNow() const;
  // When the last answer was applied (UTC).
  engine::DateTime LastSyncTime() const { return lastSyncTime_; }
  // Game servers of the last server-list answer.
  std::vector<Ref<ListServerResponse::ServerInfo>>& Servers() { return servers_; }
  // Granted rewards waiting to be shown, oldest first.
  const std::vector<Ref<GeneralReward>>& PendingRewards() const { return pendingRewards_; }
  // The platform's unique identifier of the device.
  static std::string GetDeviceId();

  // ---- The cache ---------------------------------------------------------
  // Folds an answer's player data into the cache: the server-time offset
  // (only from a ServerTimeTick above 0), the sync time, GID, the token
  // (only when the answer has a Gamer), the parts (UserInfo::Update), the
  // granted rewards queued; then the listeners are notified. A missing
  // answer changes nothing and notifies no one.
  void ApplyServerAnswer(const Ref<::UserInfo>& answer);
  // Notifies the listeners, the most recently enabled first, then shows one
  // queued reward when the main screen is current.
  void NotifyDataChanged();
  // Shows the newest queued reward; false when the queue is empty.
  bool ShowNextReward();
  // Whether the cache holds the amount of the resource (gold, gems, or a
  // material). When not, and offerPurchase is set, the buy popup of the
  // resource opens (shop unlocked) or a not-enough message is shown.
  bool HasEnough(std::string_view resourceId, int64_t amount, bool offerPurchase);
  // The player's combat power if the item were worn in the slot; the cache
  // is as it was when it returns.
  int64_t PowerWithItem(const Ref<ItemData>& item, int32_t slot);
  // Puts the item's id into its equipment slot of the cache: a weapon into
  // Vk1-Vk4 by the slot number, any other item into the slot of its kind.
  // Another number or kind, an item without a definition, or a cache
  // without equipment changes nothing. Answers the cache.
  const Ref<::UserInfo>& EquipToSlot(const Ref<ItemData>& item, int32_t slot);

  // ---- Restart and prompts --------------------------------------------
  // Starts the restart routine: the loading cover; the running battle's
  // clean-up, waited for; every popup and screen closed, the configuration
  // and bundle flags cleared, the loading screen opened. A restart asked for
  // while one runs is ignored. Without an instance it is only logged.
  static void RestartGame();
  bool restarting() const { return restart_.running(); }
  // The update prompt; an address that is not https to an allowed host is
  // refused (logged) and nothing is shown.
  void ConfirmOpenUrl(const std::string& url);
  void ConfirmRestart();
  void ConfirmQuit(const std::string& message);
  // Whether ConfirmOpenUrl would offer the address.
  bool IsAllowedUrl(std::string_view url) const;

  // What the battle library installs: when a battle is running, starts its
  // clean-up and answers the routine to wait for; otherwise an empty handle.
  using BattleCleanUp = std::function<engine::RoutineHandle()>;
  // Answers the hook in place before.
  static BattleCleanUp SetBattleCleanUp(BattleCleanUp cleanUp);

  // Stores an identity (tests, tools).
  void SetIdentity(int64_t gid, std::optional<std::string> token);

  ~GameClient() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine RestartRoutine();
  void Forget();

  bool duplicate_ = false;
  int64_t gid_ = 0;
  std::optional<std::string> token_;
  int64_t serverTimeOffset_ = 0;
  engine::DateTime lastSyncTime_;
  std::vector<Ref<ListServerResponse::ServerInfo>> servers_;
  std::vector<Ref<GeneralReward>> pendingRewards_;
  engine::RoutineHandle restart_;
};
