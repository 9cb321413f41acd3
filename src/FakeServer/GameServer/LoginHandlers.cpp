// The login and profile handlers: RequestLogin, RequestGetUserInfo,
// RequestIncreaseTutStep, RequestDoiTen and RequestChonAvatar.
//
// Access: RequestLogin is the one handler open to anyone. It finds (or
// makes) the device's account and issues a fresh access token, kept in the
// gamer row and answered both in LoginResponse.Token and in Gamer.Token (the
// client takes the token of every answer that carries a Gamer). Any token
// issued before for the account stops working. Every other handler runs
// through ServeRequest, which refuses a request whose GID and token do not
// match. Tokens are never written to the log.
//
// The device's account number lives in the preference store under
// Accounts::DeviceAccountEntry(DeviceID), in decimal. The login that
// makes the account stages it in the request's transaction, so it reaches
// the store in the same store transaction as the account's rows, or not at
// all. A number without a gamer row (left by an older version, or by a
// login run outside a transaction, which writes it directly) counts as no
// account, so the next login simply makes a new one, but only when the gamer
// table was read in full: when the table, or the account's row, was set
// aside as unreadable (or the entry itself could not be read), the login is
// refused with DISPLAY_MESSAGE_AND_QUIT and nothing is made or written, so
// the account comes back once its data is repaired.

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/RequestTransaction.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/Database/TableBase.h"
#include "FakeServer/Database/UserDisplayUI.h"
#include "FakeServer/GameServer/Accounts.h"
#include "FakeServer/GameServer/ClientTexts.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/FormatUtils.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/LoginOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {


// The store the tables live in: the device's account entry sits beside them.
std::shared_ptr<engine::PreferenceStore> AccountStore() {
  if (FakeServerDataBase* db = FakeServerDataBase::instance; db && db->store()) return db->store();
  return engine::PreferenceStore::Current();
}

// The device's new account number: staged in the running request's
// transaction when there is one, else written at once.
bool StoreDeviceAccount(engine::PreferenceStore& store, const std::string& entry, int64_t gid) {
  FakeServerDataBase* db = FakeServerDataBase::instance;
  if (RequestTransaction* transaction = db && db->Tables() ? db->Tables()->transaction() : nullptr;
      transaction && transaction->active() && db->store().get() == &store) {
    transaction->StageEntry(entry, std::to_string(gid));
    return true;
  }
  return store.SetString(entry, std::to_string(gid));
}

// What the device's entry says.
struct DeviceAccount {
  int64_t gid = 0;          // 0: no account (a new one is made)
  bool unreadable = false;  // its account could not be read: refused
};

// The gamer table as a whole could not be read (it starts empty).
bool GamerTableSetAside() {
  const ServerTables* tables = FakeServerDataBase::CurrentTables();
  return tables && (*tables)[TableId::GamerData].writeProtected();
}

// The device's account: none when the store holds no number, holds no
// number, or holds a number without a gamer row in a gamer table that was
// read in full; unreadable when the entry could not be read or the row of
// its number was set aside.
DeviceAccount ReadDeviceAccount(engine::PreferenceStore* store, const std::string& entry) {
  DeviceAccount account;
  if (!store) return account;
  const std::string text = store->GetString(entry);
  if (!store->LastError().empty()) {
    account.unreadable = true;
    return account;
  }
  if (text.empty()) return account;
  int64_t gid = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), gid);
  if (error != std::errc() || end != text.data() + text.size() || gid <= 0) {
    engine::Log::Warning("local server: the device account entry " + entry + " holds no account number");
    return account;
  }
  if (GamerUI::Get(gid)) {
    account.gid = gid;
    return account;
  }
  const ServerTables* tables = FakeServerDataBase::CurrentTables();
  if (tables && (*tables)[TableId::GamerData].IsSetAside(PlayerKey(gid))) {
    engine::Log::Error("local server: the gamer row of the device account " + std::to_string(gid) +
                       " could not be read; the login is refused until it is repaired");
    account.unreadable = true;
    return account;
  }
  engine::Log::Warning("local server: the device account " + std::to_string(gid) +
                       " has no gamer row; the device gets a new account");
  return account;
}

// The request's language and platform become the account's (in the answer's
// Gamer when it carries one, and in the stored row). A request that leaves
// one of them out (null, empty or white space) or sends one longer than a
// language or platform name can be keeps the stored one.
void FollowClientTexts(const Ref<UserInfo>& info, int64_t gid, const GIDRequest& request) {
  const RowCopy<GamerData> current = info->Gamer ? info->Gamer : GamerUI::Get(gid);
  if (!current) return;
  if (ClientTexts::Usable(request.lang, ClientTexts::kMaxClientTagBytes) && request.lang != current->Lang) {
    if (info->Gamer) info->Gamer->Lang = request.lang;
    GamerUI::SetLang(gid, request.lang);
  }
  if (ClientTexts::Usable(request.platform, ClientTexts::kMaxClientTagBytes) && request.platform != current->Platform) {
    if (info->Gamer) info->Gamer->Platform = request.platform;
    GamerUI::SetPlatform(gid, request.platform);
  }
}

PropertyList Props(std::initializer_list<std::string_view> keys) { return PropertyList(keys); }

}  // namespace

// Login of a device: its account (a new one on the first login) with all of
// the player's data and a fresh access token. A blank DeviceID, or one
// longer than ClientTexts::kMaxDeviceIdBytes, is refused with the general
// failure text.
// The client then saves UserInfo::ALL_PROPS itself (a full save).
std::string FakeGameServer::RequestLogin(const std::string& data) {
  using Command = command::RequestLogin;
  const auto request = engine::FromJson<Command::Request>(data);
  Command::Response response;
  // Without a device identity every such login would share one account
  // (the entry of the empty identity): refused, nothing is made.
  if (!ClientTexts::Usable(request.DeviceID, ClientTexts::kMaxDeviceIdBytes))
    return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgGeneralFailure, request.lang);
  const std::shared_ptr<engine::PreferenceStore> store = AccountStore();
  const std::string entry = Accounts::DeviceAccountEntry(request.DeviceID.value_or(std::string()));
  // With the gamer table set aside no account can be told apart from a new
  // device: every login waits for the repair.
  if (GamerTableSetAside())
    return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE_AND_QUIT, consts::MsgAccountUnreadable, request.lang);
  const DeviceAccount account = ReadDeviceAccount(store.get(), entry);
  if (account.unreadable)
    return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE_AND_QUIT, consts::MsgAccountUnreadable, request.lang);
  int64_t gid = account.gid;

  Text name = std::string();
  Text avatar = ConfigManager::DefaultAvatar();
  if (request.Datas && !request.Datas->empty()) {
    name = (*request.Datas)[0].value_or(std::string());
    // A blank avatar entry keeps the default one, as RequestChonAvatar
    // ignores a blank id: a display never holds an empty avatar. One too
    // long to be an avatar id keeps it too.
    if (request.Datas->size() >= 2 && ClientTexts::Usable((*request.Datas)[1], ClientTexts::kMaxAvatarBytes))
      avatar = (*request.Datas)[1];
  }

  const bool newAccount = gid == 0;
  if (newAccount) {
    if (!store) return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgGeneralFailure, request.lang);
    gid = Accounts::CreateAccount(name, avatar, request.DeviceID, request.lang, request.platform);
    if (gid == 0) return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgGeneralFailure, request.lang);
  }

  const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(gid, UserInfo::ALL_PROPS);
  if (!info->GTTGs) info->GTTGs = NewList<Ref<GTTG>>();
  bool hasBottle = false;
  for (const Ref<GTTG>& value : *info->GTTGs) hasBottle = hasBottle || (value && value->Name == consts::WaterBottleName);
  if (!hasBottle) {
    const int32_t maximum = ConfigManager::GetTimedValueMax(consts::WaterBottleName);
    const StoredRow<GTTG> bottle = GTTGUI::Create(gid, consts::WaterBottleName, maximum, maximum);
    if (bottle) info->GTTGs->push_back(bottle->Clone());
  }

  const engine::DateTime now = TimeUtils::UtcNow();
  info->GID = gid;
  info->ServerTimeTick = now.Ticks();
  GamerUI::SetLastLogin(gid, now);

  const std::string token = Accounts::NewAccessToken();
  if (!GamerUI::SetToken(gid, token))
    throw std::runtime_error("the gamer row of account " + std::to_string(gid) + " is missing");
  if (info->Gamer) info->Gamer->Token = token;
  FollowClientTexts(info, gid, request);

  // Last: a failure above leaves the device without a number, and the
  // request's rollback without rows.
  if (newAccount && !StoreDeviceAccount(*store, entry, gid))
    return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgGeneralFailure, request.lang);

  response.UInfo = info;
  response.Token = token;
  response.BattleID = std::string();
  return engine::ToJson(response);
}

// The parts of the player's data that Props names.
// The client then saves that very list.
std::string FakeGameServer::RequestGetUserInfo(const std::string& data) {
  return ServeRequest<command::RequestGetUserInfo>(
      data, [](const GetUserInfoRequest& request, UserInfoResponse& response) {
        if (!request.Props || request.Props->empty())
          return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgGeneralFailure, request.lang);
        response.UInfo = UserInfoLoader::GetUserInfo(request.GID, PropertyList::FromTexts(request.Props));
        FollowClientTexts(response.UInfo, request.GID, request);
        return engine::ToJson(response);
      });
}

// Records the tutorial step reached; the step never goes down.
// The client then saves Gamer.
std::string FakeGameServer::RequestIncreaseTutStep(const std::string& data) {
  return ServeRequest<command::RequestIncreaseTutStep>(
      data, [](const IncreaseTutStepRequest& request, UserInfoResponse& response) {
        response.UInfo = UserInfoLoader::GetUserInfo(request.GID, Props({consts::PROP_GAMER}));
        if (const Ref<GamerData>& gamer = response.UInfo->Gamer; gamer && gamer->TutStep < request.Step) {
          gamer->TutStep = request.Step;
          GamerUI::SetTutStep(request.GID, request.Step);
        }
        return engine::ToJson(response);
      });
}

// Renames the player's display record (the gamer row keeps its name). A
// name equal to the current one is taken without a check. The name is kept
// without the white space the name rule trims, so a kept name always has
// 3 to 15 characters and no padding.
// The client then saves Gamer and Display.
std::string FakeGameServer::RequestDoiTen(const std::string& data) {
  return ServeRequest<command::RequestDoiTen>(
      data, [](const DoiTenRequest& request, UserInfoResponse& response) {
        response.UInfo = UserInfoLoader::GetUserInfo(request.GID, Props({consts::PROP_GAMER, consts::PROP_DISPLAY}));
        const Ref<UserDisplay>& display = response.UInfo->Display;
        if (!display) throw std::runtime_error("the display record of account " + std::to_string(request.GID) +
                                               " is missing");
        if (display->Name != request.newName) {
          const std::string name = FormatUtils::TrimName(request.newName.value_or(std::string()));
          if (!FormatUtils::IsValidName(name)) {
            UserInfoResponse refusal;
            return Refuse(refusal, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgInvalidName, request.lang);
          }
          if (display->Name != name) {
            display->Name = name;
            UserDisplayUI::Save(display);
          }
        }
        return engine::ToJson(response);
      });
}

// Chooses the avatar; a blank id changes nothing, one longer than
// ClientTexts::kMaxAvatarBytes is refused with the general failure text,
// any other id is taken as it is.
// The client then saves Gamer and Display.
std::string FakeGameServer::RequestChonAvatar(const std::string& data) {
  return ServeRequest<command::RequestChonAvatar>(
      data, [](const DoiTenRequest& request, UserInfoResponse& response) {
        if (request.newName && request.newName->size() > ClientTexts::kMaxAvatarBytes)
          return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, consts::MsgGeneralFailure, request.lang);
        response.UInfo = UserInfoLoader::GetUserInfo(request.GID, Props({consts::PROP_GAMER, consts::PROP_DISPLAY}));
        const Ref<UserDisplay>& display = response.UInfo->Display;
        if (!display) throw std::runtime_error("the display record of account " + std::to_string(request.GID) +
                                               " is missing");
        if (!ClientTexts::IsBlank(request.newName) && display->Ava != request.newName) {
          display->Ava = request.newName;
          UserDisplayUI::Save(display);
        }
        return engine::ToJson(response);
      });
}
