/*
 * Carries operations to the local game server and turns the codes of its answers into dialogs or
 * messages. An operation goes out through SendToServer; when its answer arrives, the request frame
 * normally asks CheckResponse whether to go on, merges the data, compares the power before and
 * after, and finally calls RequestSave. Saves go to a replaceable sink shared by the whole
 * process, or to the database when none is set. The transport's address is set up separately on
 * waking and plays no part in sending.
 */
#include "BaseGame/Network/ServerLayer.h"

#include <array>
#include <string>
#include <utility>

#include "BaseGame/GUI/Popups/PopupConfirm.h"
#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "BaseGame/ClientPopups.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/Network/HTTPClient.h"
#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "GUIManager/GUIManager.h"
#include "Localization/Localization.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

// The names of the codes, which are also their localisation keys.
constexpr std::array<std::string_view, 12> kCodeNames = {
    "OK",
    "UNKNOW_ERROR",
    "INVALIDATE_ACCESS_TOKEN",
    "DISPLAY_MESSAGE",
    "DISPLAY_MESSAGE_AND_QUIT",
    "CONFIG_VERSION_INVALID",
    "GAME_VERSION_INVALID",
    "IAP_PACKAGE_NOT_TRUE",
    "IAP_TRANSACTION_EXISTED",
    "INVALID_REQUEST",
    "NOT_FINISHED_BATTLE",
    "INVALID_INSTALL",
};

// The code is used as an index, so the names must stand in the order of the enum's values. A value
// outside the table becomes its digits: 12 gives "12".
std::string CodeName(ERROR_CODE code) {
  const auto index = static_cast<int32_t>(code);
  if (index >= 0 && index < static_cast<int32_t>(kCodeNames.size())) return std::string(kCodeNames[index]);
  return std::to_string(index);
}

void ShowServerText(const Text& message) {
  if (!IsNullOrEmpty(message)) ServerLayer::ShowMessage(*message);
}

}  // namespace

// Each refusal shows its own dialog or message here, so a caller that gets false has nothing more
// to show. The client may be null, in which case the quit, restart and address dialogs are skipped
// but the answer is still refused.
bool ServerLayer::CheckResponse(const ExDataBase* answer) {
  if (!answer) {
    engine::Log::Error("ServerLayer: no answer to read");
    return false;
  }
  GameClient* client = GameClient::instance();
  switch (answer->ErrorCode) {
    case ERROR_CODE::OK:
      return true;
    case ERROR_CODE::UNKNOW_ERROR:
      ShowError(answer);
      return false;
    case ERROR_CODE::INVALIDATE_ACCESS_TOKEN:
      engine::Log::Warning("ServerLayer: the access token is no longer valid");
      PopupConfirm::Ask(Localization::Get(kLoginInvalidKey), [] { GameClient::RestartGame(); }, false,
                        Localization::Get(PopupConfirm::kAcceptLabelKey), std::string(kPlaceholderText));
      return false;
    case ERROR_CODE::DISPLAY_MESSAGE:
    case ERROR_CODE::INVALID_REQUEST:
      // An answer without a text is refused without a word to the player.
      ShowServerText(answer->ErrorMessage);
      return false;
    case ERROR_CODE::DISPLAY_MESSAGE_AND_QUIT:
      if (client) client->ConfirmQuit(answer->ErrorMessage.value_or(std::string()));
      return false;
    case ERROR_CODE::CONFIG_VERSION_INVALID:
      if (client) client->ConfirmRestart();
      return false;
    case ERROR_CODE::GAME_VERSION_INVALID:
      if (client) client->ConfirmOpenUrl(answer->ErrorMessage.value_or(std::string()));
      return false;
    // True is not yet acceptance: the request frame also asks the operation's TakesAsSuccess,
    // which can still refuse these codes.
    case ERROR_CODE::IAP_PACKAGE_NOT_TRUE:
    case ERROR_CODE::IAP_TRANSACTION_EXISTED:
    case ERROR_CODE::NOT_FINISHED_BATTLE:
    case ERROR_CODE::INVALID_INSTALL:
      return true;
  }
  return true;  // any other value
}

// The server's own text goes before the code's name. INVALID_REQUEST without a text, for instance,
// is shown as the localised text of the key "INVALID_REQUEST".
void ServerLayer::ShowError(const ExDataBase* answer) {
  if (!answer) {
    ShowMessage(Localization::Get(consts::MsgGeneralFailure));
    return;
  }
  if (answer->ErrorCode == ERROR_CODE::OK) return;
  if (!IsNullOrEmpty(answer->ErrorMessage)) {
    ShowMessage(*answer->ErrorMessage);
    return;
  }
  ShowMessage(Localization::Get(CodeName(answer->ErrorCode)));
}

void ServerLayer::ShowMessage(const std::string& text) {
  // "@local:msg_login_invalid" loses its 7 marker characters and is looked up as
  // "msg_login_invalid".
  if (text.starts_with(kLocalisedMarker)) {
    PopupMessage::ShowMessage(MessageType::ERROR, Localization::Get(std::string_view(text).substr(kLocalisedMarker.size())));
    return;
  }
  PopupMessage::ShowMessage(MessageType::ERROR, text);
}

// The request frame calls this on both sides of the merge, so it must read the live cache each
// time.
int64_t ServerLayer::CachedBattlePoint() {
  const GameClient* client = GameClient::instance();
  if (!client || !client->UserInfo || !client->UserInfo->Gamer) return 0;
  return client->UserInfo->Gamer->BattlePoint;
}

void ServerLayer::ShowPowerChange(int64_t before, int64_t after, float delay) {
  // Zero also stands for a missing player, so going from 0 to 500 when the data first arrives is
  // not shown as a gain.
  if (before == after || before <= 0 || after <= 0) return;
  const GUIManager* gui = GUIManager::Instance();
  if (!gui || gui->CurrentScreen != GameClient::kMainScreen) return;
  ClientPopups::ShowPowerChange(before, after, delay);
}

void ServerLayer::Awake() {
  // Must come before SetServerUrl, which reads this reference and does nothing while it is empty.
  httpClient = gameObject().GetComponent<HTTPClient>();
  const auto store = engine::PreferenceStore::Current();
  std::string url = store ? store->GetString(kServerUrlKey) : std::string();
  if (url.empty()) {
    targetServer = TargetServer::AMAZON;
    url = HTTPClient::DefaultBaseUrl;
  }
  SetServerUrl(url);
}

void ServerLayer::SetServerUrl(const std::string& url) {
  HTTPClient* http = httpClient.get();
  if (!http || !(url.starts_with("http://") || url.starts_with("https://"))) return;
  http->SetBaseUrl(url);
}

namespace {
ServerLayer::SaveSink& CurrentSaveSink() {
  static ServerLayer::SaveSink sink;
  return sink;
}
}  // namespace

// Handing back the previous sink lets a caller put it in place again afterwards.
ServerLayer::SaveSink ServerLayer::SetSaveSink(SaveSink sink) { return std::exchange(CurrentSaveSink(), std::move(sink)); }

void ServerLayer::RequestSave(const PropertyList& props) {
  // An installed sink takes the request alone; the database is not told as well.
  if (const SaveSink& sink = CurrentSaveSink()) return sink(props);
  if (FakeServerDataBase* database = FakeServerDataBase::instance) {
    database->RequestSave(props);
    return;
  }
  engine::Log::Error("ServerLayer: no local server database to save to");
}

void ServerLayer::SendToServer(const ClientOperation& op, const std::string& json,
                               std::function<void(const std::string&)> onResponse,
                               std::function<void(const std::optional<std::string>&)> onError) {
  FakeGameServer* server = FakeServer.get();
  // The reference may still lead to an object already marked destroyed, so both are tested.
  if (!server || server->isDestroyed()) {
    engine::Log::Error("ServerLayer: no local server for " + std::string(op.command));
    // Runs before SendToServer returns, so a caller must have its state ready before sending.
    if (onError) onError(std::nullopt);
    return;
  }
  server->SendRequest(std::string(op.command), json, std::move(onResponse), op.showLoading, op.ignoreError,
                      std::move(onError));
}
