#pragma once
// The client as its tests use it: a runtime, a private in-memory preference
// store (current while the fixture lives), the client's services installed,
// the client's scene assembled (client, request layer, bundle loader, the
// local server's database and dispatch, the screen and popup managers; no
// screen opens by itself), the shipped localisation in English, and
// recorders in place of the platform and of the popups above the client.
//
//   class MyTest : public ClientFixture {};
//   TEST_F(MyTest, ...) {
//     LoadConfiguration();                       // the shipped configuration
//     layer().LoginDevice("device-1", {});
//     Frame();                                   // the answer arrives
//     EXPECT_EQ(saves, (std::vector<std::string>{"ALL"}));
//   }

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BaseGame/ClientPopups.h"
#include "BaseGame/ClientScene.h"
#include "BaseGame/ClientServices.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/LoaderBundleManager.h"
#include "BaseGame/Network/ServerLayer.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Platform.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "GUIManager/GUIManager.h"
#include "GUIManager/PopupManager.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/UserInfo.h"

class ClientFixture : public ::testing::Test {
 protected:
  // The device: its id, the culture the test sets, the addresses opened and
  // the quits asked for.
  class RecordingPlatform : public engine::Platform {
   public:
    explicit RecordingPlatform(ClientFixture& f) : f_(f) {}
    std::string DeviceUniqueIdentifier() override { return "device-under-test"; }
    std::string CultureName() override { return f_.culture; }
    bool OpenUrl(std::string_view address) override {
      f_.opened.emplace_back(address);
      return true;
    }
    void Quit() override { ++f_.quits; }

   private:
    ClientFixture& f_;
  };

  ClientFixture() {
    Localization::Reset();
    Localization::LoadCSV(engine::Resources::LoadText("Localization"));
    Localization::set_language("English");
    ClientServices::Install();
    previousPlatform_ = engine::Platform::Install(std::make_unique<RecordingPlatform>(*this));
    ClientPopups::Install({
        .showReward = [this](const Ref<GeneralReward>& r) { rewardsShown.push_back(r ? r->Source.value_or("") : "null"); },
        .showBuyGold = [this](int32_t tab) { buyPopups.push_back("gold " + std::to_string(tab)); },
        .showBuyGem = [this](int32_t tab) { buyPopups.push_back("gem " + std::to_string(tab)); },
        .showBuyLampTicket = [this] { buyPopups.push_back("lamp ticket"); },
        .showPowerChange = [this](int64_t a, int64_t b, float) { powerChanges.emplace_back(a, b); },
        .loadingStatus = {},
    });
    previousSink_ = ServerLayer::SetSaveSink([this](const PropertyList& props) { saves.push_back(Describe(props)); });
    scene = ClientScene::Build(false);
    Frame();
  }
  ~ClientFixture() override {
    ServerLayer::SetSaveSink(std::move(previousSink_));
    ClientPopups::Uninstall();
    engine::Platform::Install(std::move(previousPlatform_));
    ClientServices::Uninstall();
    GameClient::SetBattleCleanUp({});
    LoaderBundleManager::IsLoading = false;
    LoaderBundleManager::IsLoaded = 0;
    Localization::Reset();
  }

  void Frame() { runtime.Step(1.0 / 60); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The shipped configuration, as the loading screen loads it.
  void LoadConfiguration() {
    engine::ScopedLogCapture quiet;
    scene.loader->StartLoading();
    ASSERT_EQ(LoaderBundleManager::IsLoaded, 1);
  }
  // A save request as the recorder keeps it: "ALL" for the full save, else
  // the keys joined by ",".
  static std::string Describe(const PropertyList& props) {
    if (props.IsFullSave()) return "ALL";
    std::string text;
    for (const auto& key : props) text += (text.empty() ? "" : ",") + key;
    return text;
  }

  GameClient& client() { return *scene.client; }
  ServerLayer& layer() { return *scene.layer; }

  engine::Runtime runtime;
  std::shared_ptr<engine::PreferenceStore> store = engine::PreferenceStore::Open(":memory:");
  engine::PreferenceStore::ScopedCurrent current{store};
  ConfigManager::ScopedState config;
  ClientScene scene;

  std::string culture = "en-GB";
  int quits = 0;
  std::vector<std::string> opened;
  std::vector<std::string> rewardsShown;
  std::vector<std::string> buyPopups;
  std::vector<std::pair<int64_t, int64_t>> powerChanges;
  std::vector<std::string> saves;

 private:
  ServerLayer::SaveSink previousSink_;
  std::unique_ptr<engine::Platform> previousPlatform_;
};
