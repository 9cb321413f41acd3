/*
 * Plays a generated WAV file through the SDL mixer to check how voices are numbered, stopped and
 * kept apart, and what a missing file returns.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Engine/Sdl/SdlAudio.h"
#include "support/TempDir.h"

namespace {

// A second of a quiet 440 Hz tone, 16-bit mono at 22050 Hz.
void WriteTone(const std::filesystem::path& path) {
  const uint32_t rate = 22050, samples = rate;
  std::ofstream out(path, std::ios::binary);
  // Writes the bytes in host order, which matches WAV's little-endian fields on a little-endian
  // machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // Counts what follows this field: 36 header bytes plus 2 bytes a sample, here 36 + 44100 =
  // 44136.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  // The sign flips every 25 samples, so a square wave period takes 50 samples, 22050 / 50 = 441
  // Hz. The cast keeps the two's complement bits of -2000.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 25) % 2 ? 2000 : -2000));
}

TEST(SdlAudio, PlaysEffectsAndMusicOnTheMixer) {
  // The final 0 keeps a driver that is already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // CI and machines without a sound card
  std::string error;
  auto audio = engine::SdlAudio::Open(&error);
  ASSERT_TRUE(audio) << error;
  TempDir dir("sdlaudio");
  WriteTone(dir.path() / "tone.wav");
  const engine::AudioClip tone("tone", (dir.path() / "tone.wav").string(), 1.0, false);
  const engine::AudioClip missing("missing", (dir.path() / "missing.wav").string(), 1.0, false);

  const int a = audio->PlayEffect(tone, 0.5f, true);
  const int b = audio->PlayEffect(tone, 0.5f, false);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(audio->EffectPlaying(a));
  audio->StopEffect(a);
  EXPECT_FALSE(audio->EffectPlaying(a));
  EXPECT_TRUE(audio->EffectPlaying(b));
  // A stale voice does not reach a later sound on the same channel.
  const int c = audio->PlayEffect(tone, 0.5f, true);
  audio->StopEffect(a);
  EXPECT_TRUE(audio->EffectPlaying(c));
  // Real voices are above 0, so 0 can stand for failure.
  EXPECT_EQ(audio->PlayEffect(missing, 1.f, false), 0);

  EXPECT_TRUE(audio->PlayMusic(tone, 0.3f, true));
  EXPECT_TRUE(audio->MusicPlaying());
  audio->StopMusic();
  EXPECT_FALSE(audio->MusicPlaying());
  EXPECT_FALSE(audio->PlayMusic(missing, 1.f, true));
}

}  // namespace
