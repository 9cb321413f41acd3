/*
 * Plays sounds through audio sources into a backend that only records, then compares what was
 * logged, when and how loud. The backend and the master volume are global, so the fixture installs
 * its recorder for each test and puts both back afterwards. Starting a sound is logged at once,
 * while volume changes are passed on at the end of a frame, which is why the tests step the
 * runtime between actions. A separate test writes small WAV files to a temporary folder to check
 * lengths and loading.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudio.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Runtime.h"
#include "support/TempDir.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;
using engine::RecordingAudio;
using What = RecordingAudio::What;

// Holds the recorder, the runtime and three clips: a short effect and two long pieces of music.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() { engine::Audio::SetBackend(&audio); }
  // The body of a destructor runs before the members are destroyed, so the global pointer is
  // cleared while the recorder still exists. The master volume would otherwise stay changed for
  // the next test.
  ~AudioTest() override {
    engine::Audio::SetBackend(nullptr);
    AudioListener::SetVolume(1.f);
  }
  void Frame() { runtime.Step(0.1); }

  RecordingAudio audio;
  // Declared after the recorder and therefore destroyed before it.
  engine::Runtime runtime;
  engine::AudioClipRef hit = std::make_shared<AudioClip>("hit", "hit.wav", 0.25, false);
  engine::AudioClipRef music = std::make_shared<AudioClip>("main", "music/main.wav", 30.0, true);
  engine::AudioClipRef battle = std::make_shared<AudioClip>("battle", "music/battle.wav", 30.0, true);
};

TEST_F(AudioTest, RecordsTimeClipAndVolumeOfWhatIsHeard) {
  auto* object = GameObject::Create("speaker");
  auto* sfx = object->AddComponent<AudioSource>();
  auto* tune = object->AddComponent<AudioSource>();
  tune->clip = music;
  tune->loop = true;
  tune->volume = 0.5f;
  sfx->volume = 0.8f;

  struct Step {
    const char* what;
    std::function<void()> act;
  };
  // Each action is followed by one frame, so the first happens at 0.0 s, the second at 0.1 s and
  // so on. The order matters, as every step builds on the volumes left by those before it.
  const Step steps[] = {
      {"music starts at half volume", [&] { tune->Play(); }},
      {"a one-shot at 0.8 x 0.5", [&] { sfx->PlayOneShot(hit, 0.5f); }},
      {"the master halves everything", [&] { AudioListener::SetVolume(0.5f); }},
      {"the music fades", [&] { tune->volume = 0.25f; }},
      {"muted music", [&] { tune->mute = true; }},
      {"another music takes the player", [&] {
         // Its volume is left at the default, so battle is heard at the master's 0.5 alone.
         auto* other = GameObject::Create("other")->AddComponent<AudioSource>();
         other->clip = battle;
         other->Play();
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    Frame();
  }
  // Times are the unscaled time when each happened (a frame is 0.1 s).
  const std::vector<RecordingAudio::Entry> expected{
      {0.0, What::Music, "main", 0.5f},
      {0.1, What::Effect, "hit", 0.4f},
      {0.3, What::Volume, "hit", 0.2f},  // pushed at the end of the frame the master changed
      {0.3, What::MusicVolume, "main", 0.25f},
      {0.4, What::MusicVolume, "main", 0.125f},
      {0.5, What::MusicVolume, "main", 0.f},
      {0.5, What::Music, "battle", 0.5f},
  };
  // Stops the test on a wrong count, since the loop below indexes the log by the expected length.
  ASSERT_EQ(audio.log.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(audio.log[i].time, expected[i].time, 1e-9);
    EXPECT_EQ(audio.log[i].what, expected[i].what);
    EXPECT_EQ(audio.log[i].clip, expected[i].clip);
    EXPECT_FLOAT_EQ(audio.log[i].volume, expected[i].volume);
  }
  EXPECT_FALSE(tune->isPlaying());  // the newer music source owns the player
}

TEST_F(AudioTest, EffectsPlayForTheirLengthUnlessLoopingAndStopWhenDisabled) {
  auto* source = GameObject::Create("s")->AddComponent<AudioSource>();
  source->clip = hit;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frame();
  Frame();
  // Two frames make 0.2 s, still short of the clip's 0.25 s.
  EXPECT_TRUE(source->isPlaying());
  Frame();  // 0.3 s > 0.25 s
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  // One second, four times the clip's length, so only looping can keep it playing.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(source->isPlaying());
  // Switching the object off ends even a looping sound, and the backend is told so.
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio.log.back().what, What::Stop);
}

TEST_F(AudioTest, NothingPlaysWithoutABackendOrAClip) {
  // Undoes what the fixture's constructor set, to play with no backend at all.
  engine::Audio::SetBackend(nullptr);
  auto* source = GameObject::Create("s")->AddComponent<AudioSource>();
  source->clip = hit;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  engine::Audio::SetBackend(&audio);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // Lives only until the end of this test body, so the fixture's recorder has to be set again
  // before then.
  RecordingAudio other;
  engine::Audio::SetBackend(&other);  // the voice belonged to the old backend
  EXPECT_FALSE(source->isPlaying());
  engine::Audio::SetBackend(&audio);
  // Drops the entries of the earlier plays, so the check below covers only the two calls without a
  // clip.
  audio.log.clear();
  source->clip = nullptr;
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(audio.log.empty());
}

TEST(AudioClipTest, WavLengthAndLoadingFromTheArtFolder) {
  TempDir dir("audioclip");
  // Writes the 44-byte header of a mono, 16-bit file and then that many bytes of silence. The
  // format is a parameter so that a file the loader must refuse can be made too.
  auto writeWav = [](const std::filesystem::path& path, uint32_t dataBytes, uint16_t format) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the data.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(format);
    u16(1);       // mono
    u32(22050);   // rate
    u32(44100);   // bytes a second
    // Bytes in one sample frame: one channel of 16 bits. At 22050 frames a second this gives the
    // 44100 bytes above.
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out << std::string(dataBytes, '\0');
  };
  std::filesystem::create_directories(dir.path() / "sfx");
  std::filesystem::create_directories(dir.path() / "music");
  // Length is data bytes over bytes a second: 22050 / 44100 = 0.5 s here, and 3 s for the loop
  // below.
  writeWav(dir.path() / "sfx" / "pop.wav", 22050, 1);
  writeWav(dir.path() / "music" / "loop.wav", 44100 * 3, 1);
  // Format 3 is floating point where 1 is PCM; a negative length tells the caller it could not be
  // read.
  writeWav(dir.path() / "sfx" / "float.wav", 100, 3);
  EXPECT_DOUBLE_EQ(AudioClip::WavLength((dir.path() / "sfx" / "pop.wav").string()), 0.5);
  EXPECT_LT(AudioClip::WavLength((dir.path() / "sfx" / "float.wav").string()), 0);  // not PCM
  EXPECT_LT(AudioClip::WavLength((dir.path() / "none.wav").string()), 0);

  // The art folder is a global setting, so the old one is kept and put back at the end.
  const std::string root = engine::SpriteAtlas::ArtRoot();
  engine::SpriteAtlas::SetArtRoot(dir.path().string());
  auto pop = AudioClip::Load("sfx/pop");
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->name(), "pop");
  EXPECT_FALSE(pop->isMusic());
  // The extension may be given or left out; the name is the file's without folder or extension.
  EXPECT_EQ(AudioClip::Load("sfx/pop.wav")->length(), 0.5);
  auto loop = AudioClip::Load("music/loop");
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->isMusic());
  EXPECT_DOUBLE_EQ(loop->length(), 3.0);
  // A missing file and a path that climbs out of the art folder both give null rather than an
  // exception.
  EXPECT_FALSE(AudioClip::Load("sfx/missing"));
  EXPECT_FALSE(AudioClip::Load("../sfx/pop"));
  engine::SpriteAtlas::SetArtRoot(root);
}

}  // namespace
