/*
 * Runs the start-up steps as one coroutine, started when the screen becomes active. BootRoutine
 * polls state that the bundle loader and the database publish, and reports progress through
 * SetStatus, which the request layer also reaches by way of ClientPopups. Failure to load the
 * configuration leads to the restart prompt.
 */
#include "BaseGame/GUI/Screens/ScreenLoading.h"

#include <exception>

#include "BaseGame/Android/AndroidNativeBride.h"
#include "BaseGame/ClientPopups.h"
#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/LoaderBundleManager.h"
#include "Engine/Log.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "GUIManager/GUIManager.h"
#include "Localization/Localization.h"
#include "Services/SocialManager.h"
#include "Utils/PelkoUtils.h"

namespace {

engine::WeakRef<ScreenLoading> g_instance;

}  // namespace

ScreenLoading* ScreenLoading::instance() {
  ScreenLoading* screen = g_instance.get();
  return screen && !screen->isDestroyed() ? screen : nullptr;
}

void ScreenLoading::Register() {
  GUIManager::RegisterTemplate(std::string(GameClient::kLoadingScreen),
                               [](engine::GameObject& root) { root.AddComponent<ScreenLoading>(); });
  ClientPopups::Install({.loadingStatus = [](const std::string& text) {
    // The screen is looked up at each call, so a status text that arrives without a live loading
    // screen is dropped.
    if (ScreenLoading* screen = instance()) screen->SetStatus(text);
  }});
}

std::string ScreenLoading::VersionLabel() {
  std::string label = GameClient::VersionText() + " #" + AndroidNativeBride::CallNative(AndroidNativeBride::GetNativeString());
  if (const GameClient* client = GameClient::instance()) {
    if (const std::string major = client->ConfigMajorVersion(); !major.empty()) label += " cfg " + major;
  }
  return label;
}

void ScreenLoading::SetStatus(const std::string& text) {
  lbLoading = text;
  engine::Log::Info("loading screen: " + text);
}

void ScreenLoading::OnActive() {
  g_instance = this;
  lbVersion = GameClient::VersionText();
  // A screen activated again starts the sequence from the first step, and two sequences must not
  // run side by side.
  if (boot_.running()) StopCoroutine(boot_);
  boot_ = StartCoroutine(BootRoutine());
}

void ScreenLoading::OnDeactive() {
  // Deactivated by the manager right after this: the delay runs on the manager.
  const engine::WeakRef<engine::GameObject> object(&gameObject());
  // The weak reference covers an object that is destroyed by other means during the delay.
  PelkoUtils::DoAction(
      GUIManager::Instance(),
      [object] {
        if (engine::GameObject* o = object.get()) engine::GameObject::Destroy(o);
      },
      kDestroyDelaySeconds, false);
}

engine::Routine ScreenLoading::BootRoutine() {
  SetStatus(Localization::Get(kStartKey));
  co_await engine::WaitUntil{[] { return LoaderBundleManager::instance() != nullptr; }};

  SetStatus(Localization::Get(kConfigKey));
  // IsLoading stays set after a load has finished, as the wait below requires it together with the
  // result. GameClient::RestartRoutine clears both flags, which is what makes a restart load again
  // here.
  if (!LoaderBundleManager::IsLoading) {
    if (LoaderBundleManager* loader = LoaderBundleManager::instance()) loader->StartLoading();
  }
  // IsLoaded is 0 while the result is open, positive on success and negative on failure.
  co_await engine::WaitUntil{[] {
    return LoaderBundleManager::instance() && LoaderBundleManager::IsLoading &&
           (LoaderBundleManager::IsLoaded > 0 || LoaderBundleManager::IsLoaded < 0);
  }};
  if (LoaderBundleManager::IsLoaded < 0) {
    // A configuration that cannot be read: the player is told and may restart.
    const std::string text = Localization::Get(kConfigFailedKey);
    SetStatus(text);
    PopupMessage::ShowMessage(MessageType::ERROR, text);
    if (GameClient* client = GameClient::instance()) client->ConfirmRestart();
    co_return;
  }

  // The label is built again here because the configuration version may be known only after the
  // load.
  lbVersion = VersionLabel();
  SetStatus(Localization::Get(kDatabaseKey));
  co_await engine::WaitUntil{[] { return FakeServerDataBase::instance && FakeServerDataBase::instance->IsLoaded(); }};

  SetStatus(Localization::Get(kSignInKey));
  SocialManager* social = SocialManager::instance();
  if (!social) {
    engine::Log::Error("ScreenLoading: no sign-in manager");
    co_return;
  }
  // A sign-in that throws ends in a message; the loading screen stays open.
  try {
    social->SignIn();
  } catch (const std::exception& e) {
    PopupMessage::ShowMessage(MessageType::ERROR, e.what());
  }
}
