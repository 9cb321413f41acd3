/*
 * Checks one-shot sound effects: the cooldown for a repeated clip, the audio source they play on,
 * and the global volume with its saved value. A recording backend logs what would be heard, and an
 * in-memory preference store holds the volume. Each request returns the source it plays on, or
 * null when nothing plays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudio.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "toolkit/Internal/KelvoTools.h"

namespace {

using engine::AudioClip;
using engine::RecordingAudio;

class OneShotSoundTest : public ::testing::Test {
 protected:
  // The scoped store is already current here, as members are built before this body runs, so the
  // volume is read from the test's own empty store.
  OneShotSoundTest() {
    engine::Audio::SetBackend(&audio);
    KelvoTools::ReloadSoundVolume();
  }
  ~OneShotSoundTest() override {
    // Unhooks the backend while the recorder it points to still exists; members are destroyed
    // after this body.
    engine::Audio::SetBackend(nullptr);
    KelvoTools::ReloadSoundVolume();
  }
  // Names of the effects heard, in order.
  std::vector<std::string> Heard() const {
    std::vector<std::string> names;
    for (const auto& e : audio.log)
      if (e.what == RecordingAudio::What::Effect) names.push_back(e.clip);
    return names;
  }

  RecordingAudio audio;
  engine::PreferenceStore::ScopedCurrent store{engine::PreferenceStore::Open(":memory:")};
  engine::Runtime runtime;
  engine::AudioClipRef hit = std::make_shared<AudioClip>("hit", "hit.wav", 0.05, false);
  engine::AudioClipRef coin = std::make_shared<AudioClip>("coin", "coin.wav", 0.05, false);
};

TEST_F(OneShotSoundTest, TheSameClipWithinATenthOfASecondPlaysOnce) {
  engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
  engine::Time::SetTimeScale(0.f);  // the cooldown counts real time
  // The cooldown runs from the last play and concerns the last clip played. At 0.12 the refused
  // request is 0.07 s old, but the play at 0.00 is 0.12 s old, so the clip plays. At 0.14 the last
  // clip played is the coin, so the hit passes although it played 0.02 s earlier.
  struct Request {
    double at;  // unscaled seconds
    const char* clip;
    bool plays;
  } requests[] = {
      {0.00, "hit", true},
      {0.05, "hit", false},  // 0.05 after the hit
      {0.12, "hit", true},   // a refused request does not restart the cooldown
      {0.13, "coin", true},
      {0.14, "hit", true},   // another clip in between
      {0.15, "hit", false},
      {0.30, "coin", true},
  };
  // Small steps bring the unscaled clock up to each request; the 1e-9 keeps a rounding error from
  // costing one step more.
  for (const auto& r : requests) {
    while (engine::Time::unscaledTime() + 1e-9 < r.at) runtime.Step(0.01);
    const auto& clip = std::string(r.clip) == "hit" ? hit : coin;
    engine::AudioSource* source = KelvoTools::PlaySound(clip);
    EXPECT_EQ(source != nullptr, r.plays) << r.clip << " at " << r.at;
  }
  EXPECT_EQ(Heard(), (std::vector<std::string>{"hit", "hit", "coin", "hit", "coin"}));
}

TEST_F(OneShotSoundTest, PlaysOnASourceBesideTheListenerItFindsOrMakes) {
  EXPECT_EQ(KelvoTools::PlaySound(hit), nullptr) << "no camera and no listener: nothing";
  // More than the cooldown, so that the missing camera alone explains the difference between the
  // two requests.
  runtime.Step(0.2);
  auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
  engine::AudioSource* source = KelvoTools::PlaySound(hit, 0.5f, 1.25f);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(&source->gameObject(), &camera->gameObject()) << "a listener was added to the main camera";
  EXPECT_NE(camera->gameObject().GetComponent<engine::AudioListener>(), nullptr);
  EXPECT_EQ(source->priority, 50);
  EXPECT_EQ(source->pitch, 1.25f);
  ASSERT_EQ(audio.log.size(), 1u);
  EXPECT_FLOAT_EQ(audio.log[0].volume, 0.5f);
  EXPECT_EQ(KelvoTools::PlaySound(coin), source) << "the same source again";
  EXPECT_EQ(KelvoTools::PlaySound(nullptr), nullptr);
}

TEST_F(OneShotSoundTest, QuietVolumesPlayNothingAndTheGlobalVolumeIsKept) {
  engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
  // The product of both volumes has to be above 0.01: 0.5 x 0.03 = 0.015 plays, while 0.5 x 0.02 =
  // 0.01 does not.
  struct Case {
    float global;
    float volume;
    bool plays;
  } cases[] = {{1.f, 1.f, true}, {0.005f, 1.f, false}, {1.f, 0.01f, false}, {0.5f, 0.03f, true}, {0.5f, 0.02f, false}};
  for (const auto& c : cases) {
    runtime.Step(0.2);  // past the cooldown
    KelvoTools::SetSoundVolume(c.global);
    EXPECT_EQ(KelvoTools::PlaySound(hit, c.volume) != nullptr, c.plays) << c.global << " x " << c.volume;
  }
  // The last case set 0.5, and setting the volume also saves it. The fallback of -1 would show a
  // key that was never written.
  EXPECT_FLOAT_EQ(engine::PreferenceStore::Current()->GetFloat(KelvoTools::kSoundVolumeKey, -1.f), 0.5f);
  KelvoTools::ReloadSoundVolume();
  EXPECT_FLOAT_EQ(KelvoTools::soundVolume(), 0.5f) << "read back from the store";
  engine::PreferenceStore::Current()->DeleteKey(KelvoTools::kSoundVolumeKey);
  KelvoTools::ReloadSoundVolume();
  EXPECT_FLOAT_EQ(KelvoTools::soundVolume(), 1.f) << "1 when nothing is saved";
}

}  // namespace
