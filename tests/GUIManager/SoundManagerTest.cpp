/*
 * Checks how the sound manager reads and saves its two switches, fades between the main and battle
 * music, and mutes. The fixture swaps in a recording audio backend and an in-memory preference
 * store, then builds a manager whose waking reads both the store and the current screen. Tests
 * therefore set those two first, and move the fades along by stepping the runtime with chosen
 * frame times.
 */
#include "GUIManager/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Audio/RecordingAudio.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "GUIManager/GUIManager.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::GameObject;
using What = engine::RecordingAudio::What;

class SoundManagerTest : public ::testing::Test {
 protected:
  // The backend is global and must be in place before a test makes its manager.
  SoundManagerTest() { engine::Audio::SetBackend(&audio); }
  // The recorder is a member and dies with the fixture, so the global pointer is cleared first.
  // The master volume is global too, and a test may leave it at 0.
  ~SoundManagerTest() override {
    engine::Audio::SetBackend(nullptr);
    AudioListener::SetVolume(1.f);
  }

  // A manager with its music source, made inactive so that the test can
  // fill the store before it wakes.
  SoundManager* MakeManager(bool enable = true) {
    auto* object = GameObject::Create("SoundManager");
    object->SetActive(false);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->loop = true;
    source->volume = 0.f;  // silent until the first music fades in
    auto* manager = object->AddComponent<SoundManager>();
    manager->musicSource = source;
    manager->mainClip = mainClip;
    manager->battleClip = battleClip;
    // Waking reads the saved switches and may start the music at once, so the source and both
    // clips have to be assigned above.
    if (enable) object->SetActive(true);
    return manager;
  }
  engine::AudioSource& music(SoundManager* m) { return *m->musicSource.get(); }
  void OnMainScreen() { gui->CurrentScreen = std::string(SoundManager::kMainScreen); }

  engine::RecordingAudio audio;
  engine::PreferenceStore::ScopedCurrent store{engine::PreferenceStore::Open(":memory:")};
  engine::Runtime runtime;
  // Holds the current screen, which decides whether music starts when the manager wakes or the
  // switch comes back on.
  GUIManager* gui = GameObject::Create("GUIManager")->AddComponent<GUIManager>();
  engine::AudioClipRef mainClip = std::make_shared<AudioClip>("main", "music/main.wav", 60.0, true);
  engine::AudioClipRef battleClip = std::make_shared<AudioClip>("battle", "music/battle.wav", 60.0, true);
};

TEST_F(SoundManagerTest, ASwitchIsOnOnlyWhenItsStoredValueIsExactlyOne) {
  // A missing value counts as on, but a stored 2 or -1 counts as off: the test is for exactly 1,
  // not for non-zero.
  struct Case {
    std::optional<int> music, sound;
    bool musicOn, soundOn;
  } cases[] = {
      {std::nullopt, std::nullopt, true, true},  // nothing saved: both on
      {1, 1, true, true},
      {2, 1, false, true},
      {0, 2, false, false},
      {1, -1, true, false},
  };
  for (const auto& c : cases) {
    auto prefs = engine::PreferenceStore::Current();
    // The cases share one store, so values of the previous case must go, or the "nothing saved"
    // state could not be told apart.
    prefs->DeleteAll();
    if (c.music) prefs->SetInt(SoundManager::kMusicEnableKey, *c.music);
    if (c.sound) prefs->SetInt(SoundManager::kSoundEnableKey, *c.sound);
    SoundManager* manager = MakeManager();
    EXPECT_EQ(manager->MusicEnable, c.musicOn);
    EXPECT_EQ(manager->SoundEnable, c.soundOn);
    EXPECT_EQ(AudioListener::volume(), c.soundOn ? 1.f : 0.f) << "sound drives the master volume, music included";
    EXPECT_EQ(SoundManager::instance(), manager);
    manager->SaveSoundAndMusicSetting();
    // The default of -9 would show a value that was never written. A stored 2 is read as off and
    // comes back as 0.
    EXPECT_EQ(prefs->GetInt(SoundManager::kMusicEnableKey, -9), c.musicOn ? 1 : 0);
    EXPECT_EQ(prefs->GetInt(SoundManager::kSoundEnableKey, -9), c.soundOn ? 1 : 0);
    // Destroyed and stepped once, so that the next case's manager can become the instance.
    GameObject::Destroy(&manager->gameObject());
    runtime.Step(0.1);
  }
}

TEST_F(SoundManagerTest, FadesEndOnTheClockWhateverTheFrameTimes) {
  SoundManager* manager = MakeManager();
  // The main music from silence: no fade out, in over 1 s.
  manager->StartMainMusic();
  EXPECT_TRUE(music(manager).isPlaying());
  EXPECT_EQ(music(manager).clip, mainClip);
  // 1.1 s in all, just past the one-second fade.
  runtime.RunFrames(11, 0.1);
  EXPECT_FALSE(manager->fading());
  EXPECT_EQ(music(manager).volume, SoundManager::kMainMusicLevel);

  // To the battle music, started in a frame of no time and stepped unevenly:
  // out for 1 s, then in for 1 s.
  runtime.Step(0.0);
  const double start = engine::Time::unscaledTime();
  manager->StartBattleMusic();
  // The running times are 0, 0, 0.05, 0.35, 0.35, 0.6, 0.8, 1.05, 1.35, 1.65, 1.65, 1.95, 2.1 and
  // 2.4. The clip changes at 1.05, the first sum past 1. The fade in counts from there, so it is
  // due at 2.05 and ends in the frame at 2.1. The last frame shows that the level then holds.
  const double frames[] = {0.0, 0.0, 0.05, 0.3, 0.0, 0.25, 0.2, 0.25, 0.3, 0.3, 0.0, 0.3, 0.15, 0.3};
  // Negative until the event is seen, so only the first frame of each is kept.
  double switchedAt = -1, endedAt = -1;
  float previous = music(manager).volume;
  for (double dt : frames) {
    runtime.Step(dt);
    const double t = engine::Time::unscaledTime() - start;
    if (switchedAt < 0 && music(manager).clip == battleClip) switchedAt = t;
    // Checked only until the switch, because afterwards the volume has to rise.
    if (switchedAt < 0) {
      EXPECT_LE(music(manager).volume, previous) << "fading out at " << t;
    }
    if (endedAt < 0 && !manager->fading()) endedAt = t;
    previous = music(manager).volume;
  }
  EXPECT_NEAR(switchedAt, 1.05, 1e-9) << "the first frame at or past 1 s";
  EXPECT_NEAR(endedAt, 2.1, 1e-9) << "the first frame at or past 1 s after the switch";
  EXPECT_EQ(music(manager).volume, SoundManager::kBattleMusicLevel);
  EXPECT_TRUE(music(manager).isPlaying());

  // The fade runs on real time while the game is paused.
  engine::Time::SetTimeScale(0.f);
  manager->StartMainMusic();
  // 2.5 s of real time covers a full second out and a full second in, although scaled time stands
  // still.
  runtime.RunFrames(25, 0.1);
  EXPECT_EQ(music(manager).clip, mainClip);
  EXPECT_EQ(music(manager).volume, SoundManager::kMainMusicLevel);
}

TEST_F(SoundManagerTest, MusicSwitchOnTheMainScreen) {
  // Must come before the manager is made, since the screen is looked at when it wakes.
  OnMainScreen();
  SoundManager* manager = MakeManager();
  EXPECT_TRUE(manager->fading()) << "on the main screen music starts with the manager";
  runtime.RunFrames(15, 0.1);
  ASSERT_TRUE(music(manager).isPlaying());

  manager->MusicEnable = false;
  manager->ApplySoundAndMusicSetting();
  EXPECT_FALSE(music(manager).isPlaying()) << "off stops it at once";
  EXPECT_EQ(music(manager).volume, 0.f);
  manager->StartBattleMusic();
  EXPECT_FALSE(manager->fading()) << "nothing starts while music is off";

  manager->MusicEnable = true;
  manager->ApplySoundAndMusicSetting();
  EXPECT_TRUE(manager->fading()) << "back on, the main music fades in from silence";
  runtime.RunFrames(3, 0.1);
  // 0.3 s into the second the volume is only part of the way up, which tells a fade from a jump to
  // the full level.
  EXPECT_NEAR(music(manager).volume, 0.15f, 1e-5);

  // Switched off in the middle of a fade, it stays silent.
  manager->MusicEnable = false;
  manager->ApplySoundAndMusicSetting();
  // Three seconds, longer than a whole fade, so one that had survived the switch would have raised
  // the volume again.
  runtime.RunFrames(30, 0.1);
  EXPECT_FALSE(music(manager).isPlaying());
  EXPECT_EQ(music(manager).volume, 0.f);

  // Away from the main screen music switched back on waits.
  gui->CurrentScreen = "Battle";
  manager->MusicEnable = true;
  manager->ApplySoundAndMusicSetting();
  EXPECT_FALSE(manager->fading());
  EXPECT_FALSE(music(manager).isPlaying());
}

// Unmuting returns to what the sound switch says, not to a fixed 1. The first half has the switch
// on and expects 1, the second has it off and expects 0.
TEST_F(SoundManagerTest, MuteAndUnmuteFollowTheSoundSwitch) {
  SoundManager* manager = MakeManager();
  manager->MuteAudio();
  EXPECT_EQ(AudioListener::volume(), 0.f);
  manager->UnmuteAudio();
  EXPECT_EQ(AudioListener::volume(), 1.f);

  manager->SoundEnable = false;
  manager->ApplySoundAndMusicSetting();
  manager->MuteAudio();
  manager->UnmuteAudio();
  EXPECT_EQ(AudioListener::volume(), 0.f) << "unmuting after an ad with sound off keeps everything silent";

  EXPECT_EQ(manager->PlaySound("sfx/no-such-sound"), nullptr);
  manager->PlaySound(engine::AudioClipRef());
  // Neither the unknown name nor the empty clip reference may reach the backend as an effect.
  EXPECT_TRUE(std::none_of(audio.log.begin(), audio.log.end(), [](const auto& e) { return e.what == What::Effect; }));
}

}  // namespace
