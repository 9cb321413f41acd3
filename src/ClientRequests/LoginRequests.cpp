// The login and player operations of the request layer: the device and
// social logins (one login command for both), reading parts of the player's
// data, the tutorial step, the display name and the avatar, and the two
// operations that only a remote server answers (server list, bundle
// information).

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BaseGame/ClientPopups.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/Network/RequestFrame.h"
#include "BaseGame/Network/ServerLayer.h"
#include "ClientRequests/OperationRows.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/Platform.h"
#include "Engine/PreferenceStore.h"
#include "GUIManager/GUIManager.h"
#include "Localization/Localization.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/LoginOperations.h"
#include "ShareClientServer/Operations/RemoteOperations.h"

namespace {

// Keeps the last login request for the next start's sign-in. The access
// token stays out of it: the preference store is not a place for secrets,
// and the next login gets a fresh token anyway.
void StoreLastLogin(const LoginRequest& request) {
  // Without a store the login goes on and is simply not kept.
  engine::PreferenceStore* store = engine::PreferenceStore::Current().get();
  if (!store) return;
  // The token is cleared on a copy, because the caller sends the original request afterwards and
  // still needs its token there.
  LoginRequest kept = request;
  kept.token = std::nullopt;
  // A failed write is only logged; it does not stop the login.
  if (!store->SetString(std::string(ServerLayer::kLastLoginKey), engine::ToJson(kept)))
    engine::Log::Error("ServerLayer: the last login could not be kept");
}

void SwitchToMainScreen() {
  if (GUIManager* gui = GUIManager::Instance()) gui->SetScreen(std::string(GameClient::kMainScreen));
}

// Writes both ids together, so passing an empty socialID erases the one from an earlier social
// login. Without a client nothing is stored.
void SetLoginIds(const std::string& deviceID, const std::string& socialID) {
  if (GameClient* client = GameClient::instance()) {
    client->deviceID = deviceID;
    client->socialID = socialID;
  }
}

// Builds, keeps and sends a login: the steps shared by both logins.
void SendLogin(ServerLayer& layer, const ClientOperation& op, LoginRequest& request, const std::string& name,
               ServerLayer::OnFinished onFinished, request::Steps<LoginResponse> steps) {
  // The entries are told apart by position: the name first, the region second. The region may be
  // an empty text but still takes its place.
  request.Datas = NewList<Text>({name, ServerLayer::RegionCode(engine::Platform::Current().CultureName())});
  // Comes before StoreLastLogin so that the kept copy holds the same identity data as the request
  // sent. Keeping happens before sending, so the request is stored even if the login then fails.
  request.UpdateGIDData();
  StoreLastLogin(request);
  ClientPopups::SetLoadingStatus(Localization::Get(ServerLayer::kLoggingInKey));
  request::Send<LoginResponse>(layer, op, engine::ToJson(request), std::move(onFinished), std::move(steps));
}

}  // namespace

std::vector<ClientOperation> client_rows::LoginRows() {
  using namespace consts;
  using K = CallbackKind;
  // Both logins carry the command RequestLogin, so only the name in the first column tells their
  // rows apart. Of the uncovered rows, the tutorial step and the bundle information also ignore
  // errors, while the server list keeps the default and does not.
  return {
      SavesAs("LoginDevice", "RequestLogin", K::Finished, SaveKind::AllPropsObject),
      SavesAs("LoginSocial", "RequestLogin", K::Finished, SaveKind::AllPropsObject),
      SavesAs("RequestGetUserInfo", "RequestGetUserInfo", K::None, SaveKind::RequestProps),
      Uncovered(Row("RequestIncreaseTutStep", "RequestIncreaseTutStep", K::None, {{PROP_GAMER}}), true),
      Row("RequestDoiTen", "RequestDoiTen", K::None, {{PROP_GAMER, PROP_DISPLAY}}),
      Row("RequestChonAvatar", "RequestChonAvatar", K::None, {{PROP_GAMER, PROP_DISPLAY}}),
      Uncovered(SavesAs("RequestGetServerInfo", "RequestGetServerInfo", K::None, SaveKind::None)),
      Uncovered(SavesAs("RequestAssetBundlesInfo", "RequestAssetBundlesInfo", K::AnswerText, SaveKind::None), true),
  };
}

// Gives the two-letter region in capitals, or an empty text when there is none. For a culture of
// zh-Hant-TW, zh is skipped as the language, Hant is too long and TW is returned; es-419 gives an
// empty text, as 419 is not two letters.
std::string ServerLayer::RegionCode(std::string_view cultureName) {
  const std::string culture = engine::CultureFromLocale(cultureName);
  std::string region;
  size_t start = 0;
  // The first subtag is the language: a region follows it.
  for (size_t i = 0; start <= culture.size(); ++i) {
    // Without a further hyphen the end is the text's size, so start becomes size + 1 and the loop
    // stops. An empty culture makes one pass with an empty tag.
    const size_t end = std::min(culture.find('-', start), culture.size());
    const std::string_view tag = std::string_view(culture).substr(start, end - start);
    // The cast to unsigned char is needed because isalpha is undefined for negative char values.
    if (i > 0 && tag.size() == 2 && std::isalpha(static_cast<unsigned char>(tag[0])) &&
        std::isalpha(static_cast<unsigned char>(tag[1]))) {
      // There is no break, so a later two-letter subtag replaces an earlier one.
      region = tag;
    }
    start = end + 1;
  }
  for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return region;
}

// Only an accepted login changes the ids through the checked step, and it clears the social id.
// After a refusal the ids held before stay as they were.
void ServerLayer::LoginDevice(const std::string& deviceID, OnFinished onFinished) {
  const ClientOperation& op = ClientOperations::Get("LoginDevice");
  LoginRequest request;
  request.DeviceID = deviceID;
  request::Steps<LoginResponse> steps;
  steps.checked = [deviceID](bool accepted) {
    if (accepted) SetLoginIds(deviceID, std::string());
  };
  steps.beforeReport = [](const LoginResponse&, request::CallValues&) { SwitchToMainScreen(); };
  // Stores the same ids as an accepted device login.
  steps.empty = [deviceID] { SetLoginIds(deviceID, std::string()); };
  // A device login has no name of its own, so the placeholder fills the first entry of Datas and
  // keeps the region second.
  SendLogin(*this, op, request, std::string(kPlaceholderText), std::move(onFinished), std::move(steps));
}

// Unlike LoginDevice, a refusal also writes the ids: the device id is stored and the social id is
// emptied, so no earlier social id remains.
void ServerLayer::LoginSocial(const std::string& socialID, const std::string& deviceID, const std::string& socialName,
                              OnFinished onFinished) {
  const ClientOperation& op = ClientOperations::Get("LoginSocial");
  LoginRequest request;
  request.DeviceID = deviceID;
  // The same id fills both provider fields, so these fields do not tell which provider it came
  // from.
  request.AppleID = socialID;
  request.GoogleID = socialID;
  request::Steps<LoginResponse> steps;
  steps.checked = [socialID, deviceID](bool accepted) {
    SetLoginIds(deviceID, accepted ? socialID : std::string());
  };
  steps.beforeReport = [](const LoginResponse&, request::CallValues&) { SwitchToMainScreen(); };
  steps.empty = [deviceID] { SetLoginIds(deviceID, std::string()); };
  SendLogin(*this, op, request, socialName, std::move(onFinished), std::move(steps));
}

void ServerLayer::RequestGetUserInfo(const PropertyList& props, bool runInBackground) {
  // Taken by value, not by reference as elsewhere, because the next two lines change it. The flags
  // then hold for this call only and the table's row stays as it is.
  ClientOperation op = ClientOperations::Get("RequestGetUserInfo");
  // A background read shows no cover and ignores errors; a read in the foreground does the
  // opposite of both.
  op.showLoading = !runInBackground;
  op.ignoreError = runInBackground;
  GetUserInfoRequest request;
  request.Props = props.ToTexts();
  // The properties are passed a second time beside the request because this row has no lists of
  // its own: its save kind is RequestProps.
  request::SendAndMerge(*this, op, request, props);
}

// The caller gives the step to reach; nothing is added to a current step here.
void ServerLayer::RequestIncreaseTutStep(int32_t nextStep) {
  IncreaseTutStepRequest request;
  request.Step = nextStep;
  request::SendAndMerge(*this, ClientOperations::Get("RequestIncreaseTutStep"), request);
}

// Has no callback: the caller sees the outcome only through the merged answer.
void ServerLayer::RequestDoiTen(const std::string& newName) {
  DoiTenRequest request;
  request.newName = newName;
  request::SendAndMerge(*this, ClientOperations::Get("RequestDoiTen"), request);
}

// The avatar id travels in the rename's record.
void ServerLayer::RequestChonAvatar(const std::string& avatarId) {
  DoiTenRequest request;
  request.newName = avatarId;
  request::SendAndMerge(*this, ClientOperations::Get("RequestChonAvatar"), request);
}

// Uses request::Send for the sake of its own steps, and so fills in the identity data itself. The
// callback is empty because the result goes into the client's server list.
void ServerLayer::RequestGetServerInfo() {
  const ClientOperation& op = ClientOperations::Get("RequestGetServerInfo");
  GIDRequest request;
  request.UpdateGIDData();
  request::Steps<ListServerResponse> steps;
  steps.beforeReport = [](const ListServerResponse& answer, request::CallValues&) {
    GameClient* client = GameClient::instance();
    if (!client) return;
    // Clearing first makes the answer replace the list, so asking twice gives no duplicates. An
    // answer without servers leaves the list empty.
    client->Servers().clear();
    if (answer.servers)
      for (const auto& server : *answer.servers) client->Servers().push_back(server);
  };
  // Only logs: this step leaves the servers already held in place.
  steps.empty = [] { engine::Log::Error("ServerLayer: the server list was not answered"); };
  request::Send<ListServerResponse>(*this, op, engine::ToJson(request), OnDone(), std::move(steps));
}

// An accepted answer goes to onsuccess. A refused one goes to onfail with its text, and a failed
// call goes to onfail with nullopt, so the caller can tell the two failures apart.
void ServerLayer::RequestAssetBundlesInfo(OnAnswerText onsuccess, OnAnswerText onfail) {
  const ClientOperation& op = ClientOperations::Get("RequestAssetBundlesInfo");
  // No identity and no record: the body is fixed, and the answer text goes
  // to the caller as it came.
  SendToServer(
      op, std::string(kAssetBundlesBody),
      [onsuccess, onfail, command = std::string(op.command)](const std::string& text) {
        const auto answer = request::ParseAnswer<AssetBundleConfigResponse>(command, text);
        // The parsed answer serves only to choose the callback. Either callback may be empty,
        // hence the check before the call.
        const OnAnswerText& report = CheckResponse(answer.get()) ? onsuccess : onfail;
        if (report) report(text);
      },
      [onfail](const std::optional<std::string>&) {
        if (onfail) onfail(std::nullopt);
      });
}
