// What the client installs for the libraries below it, seen from those
// libraries: the configuration holder reads the loaded bundle, requests
// carry the client's identity, and the local server's dispatch shows the
// network-loading popup around a pending answer. (A language change that
// restarts the client: GameClientTest.)
#include "BaseGame/ClientServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/LoaderBundleManager.h"
#include "BaseGame/PelkoGameVersion.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Protocol.h"

namespace {

class ClientServicesTest : public ::testing::Test {
 protected:
  ClientServicesTest() {
    // The members are initialised before this body runs, so the runtime and the client already
    // exist when the services are installed. The destructor's body runs before the members go, so
    // the services are removed while both still live.
    ClientServices::Install();
    Localization::Reset();
    // One key is enough here: it is the loading text that the popup test expects.
    Localization::LoadCSV("KEY,English\ntxt_loading,Loading...\n");
    Localization::set_language("English");
  }
  ~ClientServicesTest() override {
    ClientServices::Uninstall();
    Localization::Reset();
  }

  void Frame() { runtime.Step(1.0 / 60); }

  engine::Runtime runtime;
  // Declared after the runtime, which has to exist before a game object is created.
  GameClient* client = engine::GameObject::Create("GameClient")->AddComponent<GameClient>();
  ConfigManager::ScopedState state;
};

TEST_F(ClientServicesTest, TheHolderReadsTheLoadedBundleByTheAssetsName) {
  auto bundle = std::make_shared<AssetBundle>("config_bundle");
  bundle->AddText("GameConfig", "from bundle");
  LoaderBundleManager::ScopedBundle loaded(bundle);
  EXPECT_EQ(ConfigManager::ReadText("GameConfig"), "from bundle");
  EXPECT_EQ(ConfigManager::ReadText("Some/Path/GameConfig"), "from bundle") << "the path's last part";
  // The null bundle hides the first one for the rest of the test; the scopes then end in reverse
  // order, each undoing its own change.
  LoaderBundleManager::ScopedBundle none(nullptr);
  engine::ScopedLogCapture quiet;
  // The test asks only for a different text, so it does not depend on what the built-in resource
  // contains.
  EXPECT_NE(ConfigManager::ReadText("GameConfig"), "from bundle") << "no bundle: the built-in resources";
}

TEST_F(ClientServicesTest, RequestsCarryTheClientsIdentityAndTheLoadedVersions) {
  ASSERT_EQ(ClientContext::Current(), client);
  engine::ScopedLogCapture quiet;
  // An in-memory store keeps the test off any real preferences.
  auto store = engine::PreferenceStore::Open(":memory:");
  engine::PreferenceStore::ScopedCurrent current(store);
  // Set before the load, because the client's configuration version is the one for its platform;
  // the check below compares it with the version for Android.
  client->platform = "Android";
  ConfigManager::LoadAll();
  ASSERT_TRUE(ConfigManager::loaded);
  ASSERT_TRUE(client->configVersion.has_value()) << "the shipped data has a version for Android";
  EXPECT_EQ(client->configVersion, ConfigManager::GetConfigVersion("Android"));

  client->SetIdentity(77, "token-7");
  // The new request is blank; UpdateGIDData fills it from the current client and the loaded
  // configuration, so both have to be ready by now.
  GIDRequest request;
  request.UpdateGIDData();
  EXPECT_EQ(request.GID, 77);
  EXPECT_EQ(request.token, "token-7");
  EXPECT_EQ(request.ver, PelkoGameVersion::Code());
  EXPECT_EQ(request.configVer, client->configVersion);
  EXPECT_EQ(request.platform, "Android");
  EXPECT_EQ(request.lang, ConfigManager::language);
  EXPECT_FALSE(ConfigManager::language.empty());

  // The context is checked after a frame, when the destruction has taken effect. The client
  // pointer must not be used from here on.
  engine::GameObject::Destroy(&client->gameObject());
  Frame();
  EXPECT_EQ(ClientContext::Current(), nullptr) << "the context goes with the client";
}

TEST_F(ClientServicesTest, TheDispatchShowsThePopupUntilTheAnswerArrives) {
  auto* server = engine::GameObject::Create("FakeGameServer")->AddComponent<FakeGameServer>();
  // The handler answers this request name while the object lives, so no real request is involved.
  ScopedHandler ok{"RequestTestOk", [](const std::string&) { return engine::ToJson(ExDataBase()); }};
  std::vector<bool> popupAtCallback;
  // Notes at the moment of the answer whether a popup exists, which a check after the frame could
  // not tell: it might have been hidden just after the callback.
  const auto onResponse = [&](const std::string&) {
    popupAtCallback.push_back(PopupNetworkLoading::instance() != nullptr);
  };

  // The answer comes with the next frame, so the popup can be examined in between.
  server->SendRequest("RequestTestOk", "{}", onResponse, true);
  ASSERT_NE(PopupNetworkLoading::instance(), nullptr);
  EXPECT_EQ(PopupNetworkLoading::instance()->text(), "Loading...") << "the localised loading text";
  EXPECT_FLOAT_EQ(PopupNetworkLoading::instance()->TimeOut, 20.f);
  Frame();
  EXPECT_EQ(popupAtCallback, std::vector<bool>{false}) << "hidden before the callback";

  // The text and the 7 seconds differ from the request's own "Loading..." and 20, so a popup that
  // was replaced or reset would show.
  PopupNetworkLoading::ShowLoading("already busy", 7.f);
  auto* popup = PopupNetworkLoading::instance();
  server->SendRequest("RequestTestOk", "{}", onResponse, true);
  EXPECT_EQ(PopupNetworkLoading::instance(), popup) << "a visible popup is left alone";
  EXPECT_EQ(popup->text(), "already busy");
  EXPECT_FLOAT_EQ(popup->TimeOut, 7.f);
  Frame();
  // The answer also hides a popup that the request did not open itself.
  EXPECT_EQ(PopupNetworkLoading::instance(), nullptr);
  EXPECT_EQ(popupAtCallback.size(), 2u);
}

}  // namespace
