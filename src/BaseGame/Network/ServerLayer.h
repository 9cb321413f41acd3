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
// to a remote server: the HTTP transport is not part of the client yet.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ClientRequests/ClientOperations.h"
#include "Engine/DateTime.h"
#include "Engine/GameObject.h"
#include "ShareClientServer/SharedTypes.h"

class FakeGameServer;
struct ExDataBase;
struct BattleData;
struct UserInfoResponse;
struct ClaimRrewardResponse;
class GeneralReward;
class CardReward;
class PropertyList;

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

  // ---- State ------------------------------------------------------------
  // When the last lamp-rub request was sent (device clock).
  engine::DateTime lastLampRubTime = engine::DateTime::MinValue;
  static constexpr float LampRubInterval = 0.55f;
  // The local game server; set when the scene is assembled.
  engine::WeakRef<FakeGameServer> FakeServer;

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
};
