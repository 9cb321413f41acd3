/*
 * Checks what SocialManager does around a login: signing in without game services, then the
 * display record and the screen change once a login has finished. The fixture registers the
 * screens and creates the manager on top of ClientFixture; the tests call SignIn or
 * OnLoginFinished and read client() and the current screen. The move to Main is tested from the
 * Loading screen, so that screen has to be set before the call.
 */
#include "Services/SocialManager.h"

#include <gtest/gtest.h>

#include <string>

#include "BaseGame/ClientFixture.h"
#include "GUIManager/ScreenBase.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

namespace {

class Screen : public ScreenBase {};

class SocialManagerTest : public ClientFixture {
 protected:
  SocialManagerTest() {
    for (const char* name : {"Loading", "Main", "Other"})
      GUIManager::RegisterTemplate(name, [](engine::GameObject& root) { root.AddComponent<Screen>(); });
  }
  ~SocialManagerTest() override { GUIManager::ClearTemplates(); }

  // Initialised before the constructor body, so the manager exists before the templates do.
  SocialManager* social = engine::GameObject::Create("SocialManager")->AddComponent<SocialManager>();
  engine::ScopedLogCapture quiet;
};

TEST_F(SocialManagerTest, WithoutGameServicesTheSignInLogsTheDeviceIn) {
  LoadConfiguration();
  EXPECT_EQ(SocialManager::instance(), social);
  EXPECT_EQ(social->deviceId(), "device-under-test");
  auto* second = engine::GameObject::Create("SocialManager 2")->AddComponent<SocialManager>();
  EXPECT_EQ(SocialManager::instance(), social) << "a second copy stays inert";
  (void)second;
  scene.gui->SetScreen("Loading");
  social->SignIn();
  Frame();
  EXPECT_EQ(scene.gui->CurrentScreen, "Main");
  EXPECT_EQ(client().deviceID, "device-under-test");
  EXPECT_FALSE(social->HasSocialId());
}

TEST_F(SocialManagerTest, ALoginThatEndsOnTheLoadingScreenMakesTheDisplayRecord) {
  struct Case {
    const char* culture;
    const char* screen;
    const char* ava;  // null: no record is made
  } cases[] = {
      {"en-GB", "Loading", "GB"},
      {"en", "Loading", "VN"},  // no region: the default avatar
      {"zh-Hans-CN", "Loading", "CN"},
      {"en-GB", "Other", nullptr},  // left the loading screen: nothing happens
  };
  for (const auto& c : cases) {
    culture = c.culture;
    // A fresh record has no Display, so nothing made by the previous case can satisfy or spoil
    // this one.
    client().UserInfo = std::make_shared<UserInfo>();
    client().SetIdentity(77, std::nullopt);
    scene.gui->SetScreen(c.screen);
    social->OnLoginFinished(false);
    if (!c.ava) {
      EXPECT_EQ(client().UserInfo->Display, nullptr) << c.culture;
      EXPECT_EQ(scene.gui->CurrentScreen, c.screen);
      continue;
    }
    ASSERT_NE(client().UserInfo->Display, nullptr) << c.culture;
    EXPECT_EQ(client().UserInfo->Display->Ava, c.ava) << c.culture;
    EXPECT_EQ(client().UserInfo->Display->GID, 77);
    EXPECT_EQ(scene.gui->CurrentScreen, "Main");
  }
  // A record that is there stays as it is.
  const Ref<UserDisplay> kept = client().UserInfo->Display = std::make_shared<UserDisplay>();
  // The culture is still en-GB from the last case, so an overwrite would show as GB instead of JP.
  kept->Ava = "JP";
  scene.gui->SetScreen("Loading");
  social->OnLoginFinished(true);
  EXPECT_EQ(client().UserInfo->Display, kept);
  EXPECT_EQ(kept->Ava, "JP");
}

}  // namespace
