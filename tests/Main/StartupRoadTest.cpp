// The whole road of the game headless, against the real local server and a
// store file: start-up, the device login, a rename, reading the player's
// data, a restart of the client, and a second run of the game on the same
// store. Each run finds the same player.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseGame/ClientScene.h"
#include "BaseGame/ClientServices.h"
#include "BaseGame/GUI/Screens/ScreenLoading.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/LoaderBundleManager.h"
#include "BaseGame/Network/ServerLayer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudio.h"
#include "Engine/Log.h"
#include "Engine/Platform.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "Engine/Templates/Templates.h"
#include "GUI/Screens/ScreenMain/ScreenMain.h"
#include "GUIManager/GUIManager.h"
#include "GUIManager/SoundManager.h"
#include "Localization/Localization.h"
#include "Services/SocialManager.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "Main/GameRun.h"
#include "support/TempDir.h"

namespace {

// One device in the United States.
class StartupRoadTest : public GameRoadTest {
 protected:
  StartupRoadTest() : GameRoadTest("road-device", "en-US") {}
};

// Each block owns one GameRun, so the first run and its hold on the store are destroyed before the
// second opens the same path. What the second run finds therefore has to come from the store file
// and the login, not from objects left in memory.
TEST_F(StartupRoadTest, LoginRenameRestartAndASecondRunFindTheSamePlayer) {
  int64_t gid = 0;
  std::string firstToken;
  {
    GameRun run(storePath);
    ASSERT_TRUE(run.StepUntil([&] { return run.OnScreen("Main"); })) << run.scene.gui->CurrentScreen;
    GameClient& client = *run.scene.client;
    gid = client.GID();
    // A gid of 0 would let the later equality checks hold without a real player, so the test stops
    // here if the login gave none.
    ASSERT_GT(gid, 0);
    firstToken = client.Token().value_or("");
    ASSERT_TRUE(client.UserInfo->Display);
    EXPECT_EQ(client.UserInfo->Display->Ava, "US") << "a new account takes the device's region as its avatar";
    EXPECT_EQ(client.deviceID, "road-device");
    EXPECT_EQ(engine::Templates::CheckAll(), std::vector<std::string>{}) << "every template the game registered is whole";

    run.scene.layer->RequestDoiTen("Mittens");
    ASSERT_TRUE(run.StepUntil([&] { return client.UserInfo->Display->Name == "Mittens"; }));

    // Read back from the server: the cached display is replaced by the answer's.
    client.UserInfo->Display->Name = "stale";
    // StepUntil tests its condition before the first frame. Without the "stale" overwrite the name
    // would still be "Mittens" and the wait would succeed at once, proving nothing about the
    // answer.
    run.scene.layer->RequestGetUserInfo(PropertyList{"Display", "Gamer"}, false);
    ASSERT_TRUE(run.StepUntil([&] { return client.UserInfo->Display->Name == "Mittens"; }));

    GameClient::RestartGame();
    // Wait for "Loading" before "Main": CurrentScreen can still read "Main" right after the
    // restart call, and a direct wait for it could pass before the restart had happened.
    ASSERT_TRUE(run.StepUntil([&] { return run.OnScreen("Loading"); }));
    EXPECT_FALSE(ConfigManager::loaded) << "the restart reloads the configuration";
    ASSERT_TRUE(run.StepUntil([&] { return run.OnScreen("Main"); }));
    EXPECT_TRUE(ConfigManager::loaded);
    EXPECT_EQ(client.GID(), gid) << "the same player after the restart";
    EXPECT_EQ(client.UserInfo->Display->Name, "Mittens");
    EXPECT_NE(client.Token(), firstToken) << "each login issues a fresh token";
  }
  {
    // The fixture lives across both blocks, so this run signs in with the same device id as well
    // as the same store path.
    GameRun run(storePath);
    ASSERT_TRUE(run.StepUntil([&] { return run.OnScreen("Main"); }));
    EXPECT_EQ(run.scene.client->GID(), gid) << "the same player in the next run";
    EXPECT_EQ(run.scene.client->UserInfo->Display->Name, "Mittens");
  }
}

TEST_F(StartupRoadTest, TheMainScreenPlaysTheMainMusicAndLeavesToTheBattleMusic) {
  // Declared outside the block so that the backend outlives the run that plays through it.
  engine::RecordingAudio audio;
  engine::Audio::SetBackend(&audio);
  {
    GameRun run(storePath);
    SoundManager& sound = *run.scene.sound;
    // The clips are set before the first frame is stepped, so they are in place when the main
    // screen opens.
    sound.mainClip = std::make_shared<engine::AudioClip>("main", "music/main.wav", 60.0, true);
    sound.battleClip = std::make_shared<engine::AudioClip>("battle", "music/battle.wav", 60.0, true);
    ASSERT_TRUE(run.StepUntil([&] { return run.OnScreen("Main"); }));
    // The volume is compared exactly below, so the fade has to end first; the wait gives up after
    // 600 frames of 1/60 s.
    run.StepUntil([&] { return !sound.fading(); });
    EXPECT_EQ(sound.musicSource->clip, sound.mainClip);
    EXPECT_EQ(sound.musicSource->volume, SoundManager::kMainMusicLevel);
    EXPECT_TRUE(sound.musicSource->isPlaying());

    struct Battle : ScreenBase {};
    // An empty screen is enough to make the main screen leave. The fixture's destructor clears the
    // template again.
    GUIManager::RegisterTemplate("Battle", [](engine::GameObject& root) { root.AddComponent<Battle>(); });
    ASSERT_TRUE(run.scene.gui->SetScreen("Battle"));  // the main screen gives way
    // No frame is stepped since SetScreen, so this holds only if the switch itself starts the
    // fade.
    EXPECT_TRUE(sound.fading());
    run.StepUntil([&] { return !sound.fading(); });
    EXPECT_EQ(sound.musicSource->clip, sound.battleClip);
    EXPECT_EQ(sound.musicSource->volume, SoundManager::kBattleMusicLevel);
  }
  engine::Audio::SetBackend(nullptr);
}

}  // namespace
