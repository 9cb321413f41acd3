#pragma once
// One run of the game for the road tests, assembled as main() assembles it:
// the player's store at a path, the client's scene and the sign-in; and the
// road tests' fixture: one device, the client's services, the loading and
// main screens, the popup openers and the icons' receivers, a store file.
//
//   class MyRoadTest : public GameRoadTest {
//    protected:
//     MyRoadTest() : GameRoadTest("my-device", "en-US") {}
//   };
//   GameRun run(storePath);
//   ASSERT_TRUE(run.StepUntil([&] { return run.OnScreen("Main"); }));

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "BaseGame/ClientPopups.h"
#include "BaseGame/ClientScene.h"
#include "BaseGame/ClientServices.h"
#include "BaseGame/GUI/Screens/ScreenLoading.h"
#include "BaseGame/LoaderBundleManager.h"
#include "Engine/Log.h"
#include "Engine/Platform.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "GUI/Popups/MetaPopupOpeners.h"
#include "GUI/Screens/ScreenMain/ResourceFlightReceivers.h"
#include "GUI/Screens/ScreenMain/ScreenMain.h"
#include "GUIManager/GUIManager.h"
#include "Localization/Localization.h"
#include "SpawnResource/SpawnResourceController.h"
#include "Services/SocialManager.h"
#include "ShareClientServer/ConfigManager.h"
#include "support/TempDir.h"

struct GameRun {
  explicit GameRun(const std::string& storePath) : store(engine::PreferenceStore::Open(storePath)) {
    current.emplace(store);
    scene = ClientScene::Build();
    engine::GameObject::Create("SocialManager")->AddComponent<SocialManager>();
  }
  ~GameRun() {
    LoaderBundleManager::IsLoading = false;
    LoaderBundleManager::IsLoaded = 0;
  }
  // Frames until the condition holds; false after ten seconds of frames.
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 600; ++i) {
      if (done()) return true;
      runtime.Step(1.0 / 60);
    }
    return done();
  }
  bool OnScreen(const char* name) const { return scene.gui->CurrentScreen == name; }

  engine::Runtime runtime;
  std::shared_ptr<engine::PreferenceStore> store;
  std::optional<engine::PreferenceStore::ScopedCurrent> current;
  ConfigManager::ScopedState config;
  ClientScene scene;
};

class GameRoadTest : public ::testing::Test {
 protected:
  GameRoadTest(std::string deviceId, std::string culture) {
    Localization::Reset();
    ClientServices::Install();
    previousPlatform_ = engine::Platform::Install(std::make_unique<RoadPlatform>(std::move(deviceId), std::move(culture)));
    ScreenLoading::Register();
    ScreenMain::Register();
    MetaPopupOpeners::Install();
    ResourceFlightReceivers::Install();
  }
  ~GameRoadTest() override {
    GUIManager::ClearTemplates();
    ClientPopups::Uninstall();
    SpawnResourceController::Uninstall();
    engine::Platform::Install(std::move(previousPlatform_));
    ClientServices::Uninstall();
    Localization::Reset();
  }

  TempDir dir{"game-road"};
  std::string storePath = (dir.path() / "prefs.sqlite").string();
  engine::ScopedLogCapture quiet;

 private:
  class RoadPlatform : public engine::Platform {
   public:
    RoadPlatform(std::string deviceId, std::string culture) : deviceId_(std::move(deviceId)), culture_(std::move(culture)) {}
    std::string DeviceUniqueIdentifier() override { return deviceId_; }
    std::string CultureName() override { return culture_; }

   private:
    std::string deviceId_;
    std::string culture_;
  };
  std::unique_ptr<engine::Platform> previousPlatform_;
};
