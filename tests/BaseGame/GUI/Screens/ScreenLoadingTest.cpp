/*
 * Runs the loading screen in a client scene, from the configuration load through the device login
 * to the Main screen, with a fake game server answering. The tests step the frames themselves and
 * follow LoaderBundleManager::IsLoaded, which is 0 while pending, 1 when loaded and -1 when
 * failed. A handler on RequestLogin records the payloads, which shows whether and how often the
 * sequence reached the sign-in.
 */
#include "BaseGame/GUI/Screens/ScreenLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseGame/ClientFixture.h"
#include "BaseGame/GUI/Popups/PopupConfirm.h"
#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "GUIManager/ScreenBase.h"
#include "Services/SocialManager.h"

namespace {

// An empty screen is enough for Main, because the tests check just that the sequence arrives
// there.
class Screen : public ScreenBase {};

class ScreenLoadingTest : public ClientFixture {
 protected:
  // Main is registered along with the loading screen because the sequence ends by switching to it.
  ScreenLoadingTest() {
    ScreenLoading::Register();
    GUIManager::RegisterTemplate("Main", [](engine::GameObject& root) { root.AddComponent<Screen>(); });
    engine::GameObject::Create("SocialManager")->AddComponent<SocialManager>();
  }
  // The templates are static state of GUIManager, so without this they would carry over into the
  // next test.
  ~ScreenLoadingTest() override { GUIManager::ClearTemplates(); }

  // static_cast checks nothing at run time, so this holds as long as the "Loading" template
  // carries a ScreenLoading.
  ScreenLoading* Open() { return static_cast<ScreenLoading*>(scene.gui->SetScreen("Loading")); }

  // Declared before tap, and so destroyed after it: the handler that writes here is gone before
  // the list is.
  std::vector<std::string> logins;
  // Records the payload and then passes it on to the fake server, so the login is still answered
  // and the sequence can continue.
  ScopedHandler tap{"RequestLogin", [this](const std::string& data) {
                      logins.push_back(data);
                      return FakeGameServer::RequestLogin(data);
                    }};
  engine::ScopedLogCapture log;
};

TEST_F(ScreenLoadingTest, TheStartUpSequenceEndsOnTheMainScreenAfterTheDeviceLogin) {
  ScreenLoading* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(ScreenLoading::instance(), screen);
  EXPECT_TRUE(screen->OnBackBtnClick()) << "the back key does nothing here";
  EXPECT_EQ(screen->lbVersion, "1.0.4");
  EXPECT_EQ(LoaderBundleManager::IsLoaded, 0) << "a wait never ends in the frame it began";
  Frames(5);
  EXPECT_EQ(LoaderBundleManager::IsLoaded, 1);
  EXPECT_TRUE(ConfigManager::loaded);
  EXPECT_EQ(client().configVersion, "1.0.0");
  EXPECT_EQ(client().localConfigVersion, client().configVersion);
  EXPECT_EQ(screen->lbVersion, "1.0.4 # cfg 1") << "no native side: the separator and nothing";
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_NE(logins[0].find("\"DeviceID\":\"device-under-test\""), std::string::npos);
  for (const char* status : {"Starting...", "Loading the game data...", "Loading your progress...",
                             "Signing in...", "Logging in..."})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, std::string("loading screen: ") + status)) << status;
  EXPECT_EQ(scene.gui->CurrentScreen, "Main");
  EXPECT_GT(client().GID(), 0);

  // Left: destroyed half a second later.
  EXPECT_FALSE(screen->isDestroyed());
  Frames(35);
  EXPECT_EQ(ScreenLoading::instance(), nullptr);
}

TEST_F(ScreenLoadingTest, AConfigurationThatCannotBeReadEndsInTheRestartPrompt) {
  auto broken = std::make_shared<AssetBundle>("broken");
  broken->AddText("GameConfig", "this is not a configuration");
  // The optional lets the test drop the broken bundle midway with reset(), before the restart
  // reads the configuration again.
  std::optional<LoaderBundleManager::ScopedBundle> loaded;
  loaded.emplace(broken);

  ScreenLoading* screen = Open();
  Frames(3);
  EXPECT_EQ(LoaderBundleManager::IsLoaded, -1);
  EXPECT_FALSE(ConfigManager::loaded);
  EXPECT_EQ(screen->lbLoading, Localization::Get(ScreenLoading::kConfigFailedKey));
  ASSERT_NE(PopupMessage::instance(), nullptr);
  EXPECT_EQ(PopupMessage::instance()->message(), Localization::Get(ScreenLoading::kConfigFailedKey));
  PopupConfirm* prompt = PopupConfirm::Instance();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->content(), Localization::Get(GameClient::kRestartPromptKey));
  EXPECT_TRUE(logins.empty()) << "no sign-in without a configuration";
  EXPECT_EQ(scene.gui->CurrentScreen, "Loading");

  // Mended, the restart loads it and the player gets in.
  loaded.reset();
  // The confirmed prompt sends the client through the whole sequence again. One login in total is
  // right, because the failed first pass stopped before signing in.
  prompt->OnYesClick();
  Frames(8);
  EXPECT_EQ(LoaderBundleManager::IsLoaded, 1);
  EXPECT_EQ(logins.size(), 1u);
  EXPECT_EQ(scene.gui->CurrentScreen, "Main");
}

TEST_F(ScreenLoadingTest, ALoadUnderWayIsAwaitedNotStartedAgain) {
  // The flags are set by hand to look like a load begun elsewhere. Nothing is really loading, so
  // the screen has to stay at its configuration step until the test ends the wait.
  LoaderBundleManager::IsLoading = true;
  LoaderBundleManager::IsLoaded = 0;
  ScreenLoading* screen = Open();
  Frames(5);
  EXPECT_FALSE(ConfigManager::loaded) << "the running load is not started a second time";
  EXPECT_EQ(screen->lbLoading, Localization::Get(ScreenLoading::kConfigKey));
  EXPECT_TRUE(logins.empty());
  LoadConfiguration();  // the load under way ends
  Frames(5);
  EXPECT_EQ(logins.size(), 1u);
  EXPECT_EQ(scene.gui->CurrentScreen, "Main");
}

}  // namespace
