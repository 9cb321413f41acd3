/*
 * Runs the start-up login as a chain: SignIn reports a failed sign-in to OnAuthenticated, which
 * calls DeviceLogin, whose answer reaches OnLoginFinished and opens the main screen. Awake must
 * have run first, because it claims the single instance and reads the device id that the login
 * sends.
 */
#include "Services/SocialManager.h"

#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/Network/ServerLayer.h"
#include "Engine/Log.h"
#include "Engine/Platform.h"
#include "GUIManager/GUIManager.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {
engine::WeakRef<SocialManager> g_instance;
}  // namespace

SocialManager* SocialManager::instance() {
  SocialManager* manager = g_instance.get();
  // A manager already marked destroyed counts as none, so a new one can take its place in Awake.
  return manager && !manager->isDestroyed() ? manager : nullptr;
}

void SocialManager::Awake() {
  if (instance()) {
    // The copy returns before it reads a device id, and SignIn does nothing on it.
    inert_ = true;  // a second copy stays inert
    return;
  }
  g_instance = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  deviceId_ = GameClient::GetDeviceId();
}

void SocialManager::OnDestroy() {
  // The check lets a second copy be destroyed without clearing the reference to the first.
  if (g_instance.get() == this) g_instance.reset();
}

void SocialManager::SignIn() {
  if (inert_) return;
  engine::Log::Info("SocialManager: signing in");
  try {
    // No game-services platform here: the sign-in fails at once.
    OnAuthenticated(false, "no game services on this platform");
  } catch (const std::exception& e) {
    PopupMessage::ShowMessage(MessageType::ERROR, e.what());
  }
}

void SocialManager::OnAuthenticated(bool success, const std::string& message) {
  if (success) {
    engine::Log::Info("SocialManager: signed in");
    return;  // a platform with game services logs in socially here
  }
  engine::Log::Info("SocialManager: sign-in failed (" + message + "); device login");
  DeviceLogin();
}

void SocialManager::DeviceLogin() {
  GameClient* client = GameClient::instance();
  if (!client || !client->SrvConn) {
    engine::Log::Error("SocialManager: no request layer to log in with");
    return;
  }
  socialName_.clear();
  // The answer may come after this manager is gone, so the callback carries a weak reference and
  // tests it before using this.
  client->SrvConn->LoginDevice(deviceId_, [this, self = engine::WeakRef<SocialManager>(this)](bool success) {
    if (self.get()) OnLoginFinished(success);
  });
}

void SocialManager::OnLoginFinished(bool /*success*/) {
  GUIManager* gui = GUIManager::Instance();
  // An answer that arrives while another screen is showing changes nothing, so the player is not
  // pulled away from it.
  if (!gui || (gui->CurrentScreen != GameClient::kLoadingScreen && gui->CurrentScreen != kLoginScreen)) return;
  GameClient* client = GameClient::instance();
  // An existing display record is left as it is.
  if (client && client->UserInfo && !client->UserInfo->Display) {
    auto display = std::make_shared<UserDisplay>();
    display->GID = client->GID();
    const std::string region = ServerLayer::RegionCode(engine::Platform::Current().CultureName());
    // The region code taken from the device's culture name serves as the avatar; without one the
    // default avatar is used.
    display->Ava = region.empty() ? ConfigManager::DefaultAvatar() : region;
    if (!socialName_.empty()) display->Name = socialName_;
    display->Progress = 0;
    client->UserInfo->Display = display;
  }
  gui->SetScreen(std::string(GameClient::kMainScreen));
}
