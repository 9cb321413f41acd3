/*
 * Holds the client's view of the player: the cached UserInfo, identity and token, the server clock
 * offset and the rewards not yet shown. Server answers enter through ApplyServerAnswer, which
 * merges them into the cache and then tells the listeners. Helpers such as HasEnough and
 * PowerWithItem work on that cache. RestartGame tears the running game down and opens the loading
 * screen again, and the prompts lead to a restart, a web address or quitting. Awake registers the
 * one instance as g_instance and as the client context, and Forget withdraws it.
 */
#include "BaseGame/GameClient.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include "BaseGame/ClientPopups.h"
#include "BaseGame/GUI/Popups/PopupConfirm.h"
#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"
#include "BaseGame/LoaderBundleManager.h"
#include "BaseGame/Network/ServerLayer.h"
#include "BaseGame/NetworkDataSync.h"
#include "BaseGame/PelkoGameVersion.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Platform.h"
#include "GUIManager/GUIManager.h"
#include "GUIManager/PopupManager.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace {

GameClient* g_instance = nullptr;

GameClient::BattleCleanUp& CurrentBattleCleanUp() {
  // A function-local static is built on first use, so the hook can be set regardless of the order
  // in which static objects are initialised.
  static GameClient::BattleCleanUp cleanUp;
  return cleanUp;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is required: std::tolower is undefined for negative values other
  // than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

constexpr std::string_view kHttps = "https://";

// The host of an https address; empty when the text is not one (another
// scheme, user information before the host, spaces or control characters).
std::string HttpsHost(std::string_view url) {
  // A text that is just the scheme has no host and is refused by the size test, which also keeps
  // substr in range.
  if (url.size() <= kHttps.size() || Lower(url.substr(0, kHttps.size())) != kHttps) return {};
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return {};
  const std::string_view rest = url.substr(kHttps.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Without this test an authority such as a:b@c would be cut at the colon and yield a, although
  // the host is c.
  if (authority.find('@') != std::string_view::npos) return {};
  // A port is dropped and case is folded, so Shop:443 gives shop.
  return Lower(authority.substr(0, authority.find(':')));
}

}  // namespace

GameClient* GameClient::instance() { return g_instance; }

int32_t GameClient::GameVersion() const { return PelkoGameVersion::Code(); }

int32_t GameClient::VersionCode() { return PelkoGameVersion::Code(); }

std::string GameClient::VersionText() { return PelkoGameVersion::VersionText(); }

std::string GameClient::ConfigMajorVersion() const {
  if (!configVersion) return {};
  // Version 12.3 gives 12; without a dot, find returns npos and the whole text is returned.
  return configVersion->substr(0, configVersion->find('.'));
}

engine::DateTime GameClient::ServerTime(engine::DateTime date) const {
  const int64_t ticks = date.Ticks();
  // The distance to the end of the range is measured before adding, since the sum itself could
  // leave it. With 5 ticks left below MaxTicks, an offset of 8 gives MaxValue, while an offset of
  // 3 is added normally.
  const int64_t room = serverTimeOffset_ >= 0 ? engine::DateTime::MaxTicks - ticks : ticks - engine::DateTime::MinTicks;
  if ((serverTimeOffset_ >= 0 ? serverTimeOffset_ : -serverTimeOffset_) > room)
    return serverTimeOffset_ >= 0 ? engine::DateTime::MaxValue : engine::DateTime::MinValue;
  return date.AddTicks(serverTimeOffset_);
}

engine::DateTime GameClient::ServerNow() const { return ServerTime(TimeUtils::UtcNow()); }

std::string GameClient::GetDeviceId() { return engine::Platform::Current().DeviceUniqueIdentifier(); }

void GameClient::SetIdentity(int64_t gid, std::optional<std::string> token) {
  gid_ = gid;
  token_ = std::move(token);
}

// ---- the cache ------------------------------------------------------------

void GameClient::ApplyServerAnswer(const Ref<::UserInfo>& answer) {
  // An answer without player data (it passed the error dispatch all the
  // same) takes nothing over: no offset, identity or token, no notice.
  if (!answer) return;
  // A tick of 0 (absent) would make the offset about minus now.
  if (answer->ServerTimeTick > 0) {
    const int64_t now = TimeUtils::UtcNow().Ticks();
    // Server minus local: if the server says 1000 and the local clock 940, the offset is 60 and
    // ServerTime adds 60 to a local time.
    serverTimeOffset_ = answer->ServerTimeTick - now;
  }
  lastSyncTime_ = TimeUtils::UtcNow();
  gid_ = answer->GID;
  // An answer without a Gamer record keeps the token already held.
  if (answer->Gamer) token_ = answer->Gamer->Token;
  if (!UserInfo) UserInfo = std::make_shared<::UserInfo>();
  // The cached object is updated in place, so holders of the reference go on seeing the current
  // data.
  UserInfo->Update(*answer);
  if (answer->Rewards)
    for (const Ref<GeneralReward>& reward : *answer->Rewards)
      if (reward) pendingRewards_.push_back(reward);
  // Comes last: listeners read the merged cache, and the rewards queued above may be shown from
  // this call.
  NotifyDataChanged();
}

void GameClient::NotifyDataChanged() {
  // A snapshot: listeners may register or unregister while they are told.
  const std::vector<engine::WeakRef<NetworkDataSync>> listeners = NetworkDataSync::ListNetworkData();
  // The last entry in the list is told first. A listener may destroy another during the loop, so
  // each weak reference is resolved and tested just before its call.
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
    NetworkDataSync* listener = it->get();
    if (listener && !listener->isDestroyed()) listener->OnDataChanged();
  }
  // At most one reward is shown per notification; on other screens the rewards stay queued.
  if (GUIManager* gui = GUIManager::Instance(); gui && gui->CurrentScreen == kMainScreen) ShowNextReward();
}

bool GameClient::ShowNextReward() {
  if (pendingRewards_.empty()) return false;
  // The newest goes first: with A then B queued, B is shown. It leaves the queue before ShowReward
  // runs, so a nested call cannot show it twice.
  const Ref<GeneralReward> reward = pendingRewards_.back();
  pendingRewards_.pop_back();
  ClientPopups::ShowReward(reward);
  return true;
}

bool GameClient::HasEnough(std::string_view resourceId, int64_t amount, bool offerPurchase) {
  const bool gold = resourceId == consts::GoldCard;
  const bool gem = resourceId == consts::GemCard;
  const bool lampTicket = resourceId == consts::LampTicketName;
  bool enough = false;
  if (UserInfo) {
    if (gold)
      enough = UserInfo->Gamer && UserInfo->Gamer->Gold >= amount;
    else if (gem)
      enough = UserInfo->Gamer && UserInfo->Gamer->Gem >= amount;
    else
      enough = UserInfoUtils::GetMaterialQuantity(*UserInfo, resourceId) >= amount;
  } else {
    // Without player data, only a price of zero or less counts as covered.
    enough = amount <= 0;
  }
  if (enough || !offerPurchase) return enough;

  if (!UserInfoUtils::IsLockingTinhNang(UserInfo, kShopFeature)) {
    // The comma operator opens the offer and then returns false: the purchase has not happened
    // yet, so the caller must not go on as if the amount were there.
    if (gold) return ClientPopups::ShowBuyGold(1), false;
    if (gem) return ClientPopups::ShowBuyGem(1), false;
    if (lampTicket) return ClientPopups::ShowBuyLampTicket(), false;
  }
  // Reached when the shop feature is locked, or for a resource that has no purchase offer of its
  // own.
  const std::string_view key = gold         ? consts::MsgNotEnoughGold
                               : gem        ? consts::MsgNotEnoughGems
                               : lampTicket ? consts::MsgNotEnoughLampTickets
                                            : consts::MsgNotEnough;
  PopupMessage::ShowMessage(MessageType::TEXT, Localization::Get(key));
  return false;
}

int64_t GameClient::PowerWithItem(const Ref<ItemData>& item, int32_t slot) {
  // Works out the power the player would have with the item equipped by changing the cached
  // UserInfo for a moment, running the usual stat calculation on it and undoing the change.
  // Listeners are not notified, and no code that keeps the changed state may run in between.
  if (!UserInfo) UserInfo = std::make_shared<::UserInfo>();
  const Ref<EquipmentData> equipment = UserInfo->Equipment;
  const ListRef<Ref<ItemData>> items = UserInfo->ListItems;
  // Ownership is tested by object identity, not by ID: a separate copy of an owned item counts as
  // not owned.
  const bool owned = item && items && std::find(items->begin(), items->end(), item) != items->end();

  // EquipToSlot writes into the equipment record, so it gets a copy and the original stays
  // untouched for the restore below.
  if (equipment) UserInfo->Equipment = std::make_shared<EquipmentData>(*equipment);
  bool added = false;
  if (item && !owned) {
    if (!UserInfo->ListItems) UserInfo->ListItems = NewList<Ref<ItemData>>();
    UserInfo->ListItems->push_back(item);
    added = true;
  }
  EquipToSlot(item, slot);

  std::vector<StatMod> mods;
  std::vector<StatMod> merged;
  UserInfoUtils::GetStatModColection(*UserInfo, mods, merged);
  const int64_t power = UserInfoUtils::GetChienLuc(mods, UserInfoUtils::GetStatChienLucFromHero(*UserInfo),
                                                   UserInfoUtils::GetStatChienLucFromPet(*UserInfo));

  // Put back: the same equipment record, and no item that was not owned.
  UserInfo->Equipment = equipment;
  if (added) {
    // Removes the right item only as long as nothing between the push and this line appends to the
    // list.
    UserInfo->ListItems->pop_back();
    // The list was null on entry, so the one created above is dropped again.
    if (!items) UserInfo->ListItems = nullptr;
  }
  return power;
}

const Ref<::UserInfo>& GameClient::EquipToSlot(const Ref<ItemData>& item, int32_t slot) {
  // Missing data or an item without a definition leaves the equipment as it is; the return value
  // does not tell whether anything was equipped.
  if (!item || !UserInfo || !UserInfo->Equipment || !item->Name || !ConfigManager::ItemDefs) return UserInfo;
  const auto def = ConfigManager::ItemDefs->find(*item->Name);
  if (def == ConfigManager::ItemDefs->end()) return UserInfo;
  EquipmentData& equipment = *UserInfo->Equipment;
  Text* field = nullptr;
  switch (static_cast<EquipSlot>(def->second.Loai)) {
    case EquipSlot::VuKhi:
      // Weapons use slots 1 to 4, and another number changes nothing. The other kinds have a
      // single place each and ignore slot.
      field = slot == 1 ? &equipment.Vk1 : slot == 2 ? &equipment.Vk2 : slot == 3 ? &equipment.Vk3
              : slot == 4 ? &equipment.Vk4 : nullptr;
      break;
    case EquipSlot::Giap: field = &equipment.Giap; break;
    case EquipSlot::Mu: field = &equipment.Mu; break;
    case EquipSlot::Tay: field = &equipment.Tay; break;
    case EquipSlot::Chan: field = &equipment.Chan; break;
  }
  // The equipment record refers to items by ID, while the definition above is looked up by name.
  if (field) *field = item->ID;
  return UserInfo;
}

// ---- restart and prompts ----------------------------------------------------

GameClient::BattleCleanUp GameClient::SetBattleCleanUp(BattleCleanUp cleanUp) {
  // Returns the previous hook, so a caller can put it back later.
  return std::exchange(CurrentBattleCleanUp(), std::move(cleanUp));
}

void GameClient::RestartGame() {
  GameClient* client = g_instance;
  if (!client || !client->isActiveAndEnabled()) {
    engine::Log::Info("GameClient: restart requested without a running client");
    return;
  }
  if (client->restarting()) {
    engine::Log::Info("GameClient: restart already under way");
    return;
  }
  // The stored handle is what makes a second request during the restart return early.
  client->restart_ = client->StartCoroutine(client->RestartRoutine());
}

engine::Routine GameClient::RestartRoutine() {
  // Order matters here: the battle is cleaned up and awaited first, then popups and screens are
  // cleared, then the load flags are reset, and the loading screen opens last.
  engine::Log::Info("GameClient: restarting");
  PopupNetworkLoading::ShowLoading(Localization::Get(kRestartTextKey), kRestartCoverTimeOut);
  // A copy: the battle library may replace the hook while it runs.
  if (const BattleCleanUp cleanUp = CurrentBattleCleanUp()) {
    const engine::RoutineHandle battle = cleanUp();
    if (battle.running()) co_await battle;
  }
  if (PopupManager* popups = PopupManager::Existing()) popups->ClearAll();
  GUIManager* gui = GUIManager::Instance();
  if (gui) gui->ClearScreen();
  // Must precede SetScreen. The loading screen skips StartLoading while IsLoading is true, so with
  // the old flags it would take the previous result and load nothing.
  ConfigManager::loaded = false;
  LoaderBundleManager::IsLoading = false;
  LoaderBundleManager::IsLoaded = 0;
  if (gui) gui->SetScreen(std::string(kLoadingScreen));
  // Keeps the routine running into the next frame, so another restart request in this frame is
  // still turned away.
  co_await engine::NextFrame{};
}

bool GameClient::IsAllowedUrl(std::string_view url) const {
  const std::string host = HttpsHost(url);
  if (host.empty()) return false;
  // Hosts must match in full apart from case: an entry a.b does not admit x.a.b. Entries are bare
  // hosts, without scheme or port.
  return std::any_of(allowedUrlHosts.begin(), allowedUrlHosts.end(),
                     [&](const std::string& allowed) { return Lower(allowed) == host; });
}

void GameClient::ConfirmOpenUrl(const std::string& url) {
  // The address comes from a server message or bundle information: only an
  // https address of an allowed host is ever offered.
  if (!IsAllowedUrl(url)) {
    engine::Log::Warning("GameClient: refused to offer the address " + url);
    return;
  }
  PopupConfirm::Ask(
      Localization::Get(kUpdateTextKey),
      [url] {
        engine::Log::Info("GameClient: opening " + url);
        if (!engine::Platform::Current().OpenUrl(url)) engine::Log::Warning("GameClient: the address did not open");
      },
      false, std::string(ServerLayer::kPlaceholderText), Localization::Get(kUpdateTitleKey));
}

void GameClient::ConfirmRestart() {
  PopupConfirm::Ask(Localization::Get(kRestartPromptKey), [] { RestartGame(); }, false, std::string(),
                    Localization::Get(kRestartTitleKey));
}

void GameClient::ConfirmQuit(const std::string& message) {
  const std::string placeholder(ServerLayer::kPlaceholderText);
  // No cancel button is shown, so the back key does not dismiss this prompt.
  PopupConfirm::Ask(message, [] { engine::Platform::Current().Quit(); }, false, placeholder, placeholder);
}

// ---- life -----------------------------------------------------------------

void GameClient::Forget() {
  // Runs from both OnDestroy and the destructor. The comparisons make the second run harmless and
  // keep a rejected duplicate from clearing the registered instance.
  if (g_instance == this) g_instance = nullptr;
  if (ClientContext::Current() == this) ClientContext::Install(nullptr);
}

GameClient::~GameClient() { Forget(); }

void GameClient::Awake() {
  if (g_instance && g_instance != this) {
    // The flag makes OnEnable and Start do nothing should they still run on the rejected object.
    duplicate_ = true;
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  g_instance = this;
  ClientContext::Install(this);
  gid_ = 0;
  platform = engine::Application::platform();
  // Hosts set before Awake are kept; the default store's host is added only to an empty list.
  if (allowedUrlHosts.empty()) allowedUrlHosts.push_back(HttpsHost(consts::DefaultStoreUrl));
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void GameClient::OnEnable() {
  if (duplicate_) return;
  // Enabling the client, even again later, starts from empty player data until the next answer
  // fills it.
  UserInfo = std::make_shared<::UserInfo>();
  // A layer assigned beforehand is kept. Otherwise it must already sit on the same object, which
  // is why ClientScene adds it before activation.
  if (!SrvConn) SrvConn = gameObject().GetComponent<ServerLayer>();
}

void GameClient::Start() {
  // In offline mode the client is registered as usual, but no screen is opened.
  if (duplicate_ || OfflineMode) return;
  if (GUIManager* gui = GUIManager::Instance())
    gui->SetScreen(std::string(kLoadingScreen));
  else
    engine::Log::Error("GameClient: no screen manager to open the loading screen");
}

void GameClient::OnDestroy() { Forget(); }
