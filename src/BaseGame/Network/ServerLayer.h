#pragma once
// The client's request layer: the one place where a player's action becomes
// an operation of the local game server and where the answer is folded back
// into the client. One public method per operation; each returns at once and
// reports through its completion callback on a later frame. The common frame
// (send, error dispatch, merge, own steps, report, saves) is RequestFrame.h;
// the operations are defined by group in ClientRequests/.
//
// The layer sits on GameClient's object, which keeps it as SrvConn. Its
// FakeServer reference is set when the scene is assembled. No operation goes
// to a remote server: every one is sent to the local server (the HTTP
// transport, HTTPClient, is built but nothing sends through it). The
// transport on the same object gets its base address when the layer wakes:
// the address stored under kServerUrlKey, else the transport's default.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ClientRequests/ClientOperations.h"
#include "Engine/GameObject.h"
#include "ShareClientServer/SharedTypes.h"

class FakeGameServer;
class HTTPClient;
struct ExDataBase;
struct BattleData;
struct UserInfoResponse;
struct ClaimRrewardResponse;
class GeneralReward;
class CardReward;
class PropertyList;
struct AFKRewardData;
struct AutoXoaDenData;
struct MailData;
struct PetEquipData;

class ServerLayer : public engine::Component {
 public:
  // ---- The nine kinds of completion callbacks ------------------------------
  using OnBattle = std::function<void(bool, const Ref<BattleData>&)>;
  using OnSlot = std::function<void(bool, int32_t)>;
  using OnUserInfo = std::function<void(bool, const Ref<UserInfoResponse>&)>;
  using OnClaim = std::function<void(bool, const Ref<ClaimRrewardResponse>&)>;
  using OnFinished = std::function<void(bool)>;
  using OnReward = std::function<void(bool, const Ref<GeneralReward>&)>;
  using OnCard = std::function<void(const Ref<CardReward>&)>;
  using OnTexts = std::function<void(const ListRef<Text>&)>;
  using OnDone = std::function<void()>;
  // The answer text of the bundle information (null on an empty answer).
  using OnAnswerText = std::function<void(const Text&)>;

  // ---- Fixed texts ------------------------------------------------------
  // Stands wherever a value is left out (a dialog's label and title, a login
  // without a name): empty, so a dialog shows its defaults and a device
  // login leaves the name to the server.
  static constexpr std::string_view kPlaceholderText = "";
  // A server message that begins with it is a localisation key.
  static constexpr std::string_view kLocalisedMarker = "@local:";
  static constexpr std::string_view kLoginInvalidKey = "msg_login_invalid";
  static constexpr std::string_view kLoggingInKey = "txt_logging_in";
  // The preference key of the last login request.
  static constexpr std::string_view kLastLoginKey = "LastLogin";
  // The body of the bundle-information request.
  static constexpr std::string_view kAssetBundlesBody = "{}";

  // The boss hunt's cost kinds.
  static constexpr std::string_view kCostFree = "Free";
  static constexpr std::string_view kCostAd = "Ads";
  static constexpr std::string_view kCostGem = "Gem";  // the gem card: the server charges gems for it
  // The tutorial-step analytics text of a finished tutorial battle.
  static constexpr std::string_view kTutorialBattleStep = "finish_tutorial_battle";
  // The lamp's analytics event and its parameter (the items shown).
  static constexpr std::string_view kLampDrawEvent = "lamp_draw";
  static constexpr std::string_view kLampDrawItemsParam = "items";

  // ---- State ------------------------------------------------------------
  // When the last lamp-rub request was sent: seconds of real time since
  // start-up (engine::Time::realtimeSinceStartup), a clock that never goes
  // back, so that moving the device's clock cannot hold the lamp back.
  double lastLampRubTime = -std::numeric_limits<double>::infinity();
  static constexpr float LampRubInterval = 0.55f;
  // The local game server; set when the scene is assembled.
  engine::WeakRef<FakeGameServer> FakeServer;

  // ---- The remote server ---------------------------------------------------
  // The kind of remote server the transport would address; nothing reads it.
  enum class TargetServer : int32_t { LOCAL = 0, PRIVATE_CLOUD = 1, AMAZON = 2 };
  static constexpr std::string_view kServerUrlKey = "ServerUrl";
  engine::WeakRef<HTTPClient> httpClient;
  TargetServer targetServer = TargetServer::LOCAL;
  // An http or https address becomes the transport's base address (which
  // takes https only); any other text is ignored.
  void SetServerUrl(const std::string& url);

  // ---- Login and player operations -------------------------------------
  void LoginDevice(const std::string& deviceID, OnFinished onFinished);
  void LoginSocial(const std::string& socialID, const std::string& deviceID, const std::string& socialName,
                   OnFinished onFinished);
  // The named parts of the player's data; saved as that very list.
  void RequestGetUserInfo(const PropertyList& props, bool runInBackground);
  void RequestIncreaseTutStep(int32_t nextStep);
  void RequestDoiTen(const std::string& newName);
  void RequestChonAvatar(const std::string& avatarId);
  // The local server answers neither: they end in their error callbacks.
  void RequestGetServerInfo();
  void RequestAssetBundlesInfo(OnAnswerText onsuccess, OnAnswerText onfail);

  // ---- Battle operations --------------------------------------------------
  // Start a campaign battle, a chosen level's battle (developer tool), a
  // boss hunt or the world-boss fight; the battle opens through the battle's
  // player manager when it exists.
  void RequestStartBattle();
  void RequestStartCheatBattle(int32_t chapter, int32_t level);
  void RequestStartBossHunt(const std::string& bossType, const std::string& costType);
  void RequestStartWorldBoss(const std::string& costType);
  // Finish a battle with its result (1 won, 2 lost) and the running battle's
  // counters; no loading cover (the end popups show their own).
  void RequestFinishBattle(const std::string& battleID, int32_t result, OnBattle onFinished);
  void RequestFinishBossHunt(const std::string& battleID, int32_t result, OnBattle onFinished);
  void RequestFinishWorldBoss(const std::string& battleID, int32_t result, OnBattle onFinished);
  void RequestExtraRewardBattle(const std::string& battleID, OnBattle onFinished);
  void RequestExtraRewardBossBattle(const std::string& battleID, OnBattle onFinished);
  // Revive with gems, or after an ad; mod is the battle mode's name.
  void RequestHoiSinhBattle(const std::string& battleID, const std::string& mod, OnBattle onFinished);
  void RequestHoiSinhAds(const std::string& battleID, const std::string& mod, OnBattle onFinished);

  // ---- Farm, kitchen and stamina operations --------------------------------
  // Planting and watering hand the slot of the call back in every outcome.
  void RequestPlantFarm(int32_t slot, const std::string& seed, OnSlot onFinished);
  void RequestWaterFarm(int32_t slot, OnSlot onFinished);
  void RequestGatLuaFarm(int32_t slot, OnUserInfo onFinished);
  void RequestUnlockFarm(int32_t slot, OnUserInfo onFinished);
  void RequestGetAFKBug(OnUserInfo onFinished);
  void RequestMuaHatGem(OnClaim onFinished);
  void RequestMuaHatAds(const std::string& adsId, OnClaim onFinished);
  void RequestNauAn(int32_t slot, OnUserInfo onFinished);
  void RequestRefillBinhNuoc(OnUserInfo onFinished);
  void RequestPurchaseTheLucByGem(OnDone onFinished);
  void RequestPurchaseTheLucByAd(OnDone onFinished);

  // ---- Hero, idle-reward, lamp and item operations --------------------------
  void RequestSelectHero(const std::string& heroName, OnFinished onFinished);
  void RequestBuyHero(const std::string& heroName, OnFinished onFinished);
  void RequestGetAFKReward(OnFinished onFinished);
  // Reports the idle reward of the answer (the one of the idle-reward source).
  void RequestClaimAFKReward(const Ref<AFKRewardData>& data, OnReward onFinished);
  void RequestBuyEXPThanDen(OnFinished onFinished);
  void RequestNangCapThanDen(OnFinished onFinished);
  void RequestSkipUpgradeThanDenByGem(OnFinished onFinished);
  void RequestSkipUpgradeThanDenByAds(OnFinished onFinished);
  void EquipItem(const std::string& itemID, int32_t slot, OnFinished onFinished);
  void SellItem(const std::string& itemID, OnFinished onFinished);
  // Rub the lamp once or many times. A rub of either kind within
  // LampRubInterval of the last rub sent is dropped without a word; the
  // answer is shown (OnLampDrawn) no sooner than LampRubInterval after the
  // rub was sent.
  void RequestXoaThanDen();
  void RequestXoaNhieuThanDen();
  void RequestUpdateAutoXoaDen(const Ref<AutoXoaDenData>& autoData);
  void RequestAutoSellItem(OnDone onFinished);
  // The lamp-result step: merges the rub's answer and shows the new items
  // (the item list for several, the equipment popup for one).
  void OnLampDrawn(const Ref<UserInfoResponse>& answer);

  // ---- Activity and claim operations ----------------------------------------
  void RequestClaimZomDex(const std::string& zomName, OnDone onFinished);
  void RequestClaimDailyRewardOffer(const std::string& packageName, int32_t idx, OnDone onFinished);
  // Send nothing and never call back: the local server has no mail.
  void RequestClaimMail(const Ref<MailData>& mailData, OnDone onFinished);
  void RequestCloseMailBox(OnDone onFinished);
  void RequestClaimBayNgay(int32_t idx, OnCard onFinished);
  void RequestClaimGrowUp(const std::string& grownUp, const std::string& tier, int32_t idx, OnCard onFinished);
  void RequestClaimQuest(OnCard onFinished);
  // Joins the world boss and opens its lobby with the answer's group.
  void RequestJoinBossTheGioi();
  void RequestClaimWorldBoss(OnCard onFinished);

  // ---- Pet operations --------------------------------------------------------
  void RequestGachaPet(int32_t type, OnTexts onFinished);
  // Puts the best pets into the open slots (GetPetsByBest); without any pet
  // nothing is sent and the callback is not called.
  void AutoEquipPet(OnFinished onFinished);
  void AutoUpgradePet(OnFinished onFinished);
  void UpgradePet(OnFinished onFinished, const std::string& name);
  void EquipPet(OnFinished onFinished, const Ref<PetEquipData>& data);
  // The names of the cached player's pets, best first: rarity Max down to
  // Common, each rarity by level, highest first; pets of another rarity are
  // left out. Empty without pets.
  static std::vector<std::string> GetPetsByBest();

  // ---- Shop and merchant operations -------------------------------------------
  // Takes OK alone as success and shows any other code as an error; an
  // empty token is the cached Gamer's. `where` is not sent.
  void RequestBuyOrderByGem(const std::string& productId, const std::string& transactionID,
                            const std::string& receipt, const std::string& where);
  // Opens the common reward popup with the answer's reward, then calls back
  // (in every outcome).
  void RequestPurchaseMerchantItem(int32_t idx, OnDone onFinished);
  void RequestRefreshMerchant();
  void RequestClaimFreeDailyGold();
  void RequestClaimAdDailyGold();

  // The region code of a culture name: its last two-letter subtag, upper
  // case ("zh-Hans-CN" is "CN"); POSIX names are read as cultures
  // ("vi_VN.UTF-8" is "VN"); "" when there is none.
  static std::string RegionCode(std::string_view cultureName);

  // ---- The frame ----------------------------------------------------------
  // The error dispatch: true when the success road goes on. A missing answer
  // is a refusal (logged).
  static bool CheckResponse(const ExDataBase* answer);
  // Shows the answer's error to the player.
  static void ShowError(const ExDataBase* answer);
  // Shows a server text in the message popup (error style); a text with the
  // marker is looked up as a localisation key.
  static void ShowMessage(const std::string& text);
  // Gamer.BattlePoint of the client's cache; 0 without one.
  static int64_t CachedBattlePoint();
  // The combat-power popup when the power changed, both are above 0 and the
  // main screen is current.
  static void ShowPowerChange(int64_t before, int64_t after, float delay);
  // Asks the local server database to save the tables behind the keys (or
  // hands them to the installed save sink).
  static void RequestSave(const PropertyList& props);
  // Where RequestSave goes instead of the database (tests); an empty sink
  // restores the database. Answers the sink in place before.
  using SaveSink = std::function<void(const PropertyList& props)>;
  static SaveSink SetSaveSink(SaveSink sink);
  // Hands the operation to the local server. Without a server it is logged
  // and answered as empty at once.
  void SendToServer(const ClientOperation& op, const std::string& json, std::function<void(const std::string&)> onResponse,
                    std::function<void(const std::optional<std::string>&)> onError);
 protected:
  void Awake() override;
};
