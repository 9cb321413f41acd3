/*
 * Plays effects and music through SDL_mixer. PlayEffect hands out a voice number, and the later
 * effect calls turn it back into a channel with ChannelOf, doing nothing once another play has
 * taken that channel. Files are loaded at first play and kept until the destructor.
 */
#include "Engine/Sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Engine/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
// Six bits hold 0 to 63, enough for 32 channels. Play 5 on channel 3 gives 5 * 64 + 3 = 323;
// ChannelOf gets back 323 & 63 = 3 and 323 >> 6 = 5.
constexpr int kChannelBits = 6;  // voice = play number << 6 | channel

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio device (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = std::string("cannot open the audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlAudio> self(new SdlAudio());
  self->plays_.assign(kChannels, 0);
  return self;
}

SdlAudio::~SdlAudio() {
  // Playback stops before the clips are freed, and the clips are freed before the mixer closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  for (auto& [file, music] : music_)
    if (music) Mix_FreeMusic(music);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.file());
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
  if (!chunk) Log::Warning("cannot load sound " + clip.file() + ": " + Mix_GetError());
  // A failed load is stored as null too, so a missing file is tried and logged once, not at every
  // play.
  chunks_[clip.file()] = chunk;
  return chunk;
}

int SdlAudio::ChannelOf(int voice) const {
  if (voice <= 0) return -1;
  const int channel = voice & ((1 << kChannelBits) - 1);
  if (channel >= static_cast<int>(plays_.size()) || plays_[channel] != (voice >> kChannelBits)) return -1;
  return channel;
}

int SdlAudio::PlayEffect(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return 0;
  // Channel -1 asks for a free one. With all 32 busy the call fails and the effect is dropped,
  // giving voice 0, which ChannelOf rejects.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(plays_.size())) return 0;
  Mix_Volume(channel, MixVolume(volume));
  // 24 bits of play number and 6 of channel stay within 30 bits, so a voice is never negative.
  playCounter_ = (playCounter_ + 1) & 0xffffff;
  plays_[channel] = playCounter_;
  return (playCounter_ << kChannelBits) | channel;
}

void SdlAudio::SetEffectVolume(int voice, float volume) {
  if (int c = ChannelOf(voice); c >= 0) Mix_Volume(c, MixVolume(volume));
}

void SdlAudio::StopEffect(int voice) {
  if (int c = ChannelOf(voice); c >= 0) Mix_HaltChannel(c);
}

bool SdlAudio::EffectPlaying(int voice) const {
  const int c = ChannelOf(voice);
  // A voice still matches its channel after the sound ends, until the next play there, so the
  // mixer is asked too.
  return c >= 0 && Mix_Playing(c) != 0;
}

bool SdlAudio::PlayMusic(const AudioClip& clip, float volume, bool loop) {
  auto it = music_.find(clip.file());
  if (it == music_.end()) {
    Mix_Music* loaded = Mix_LoadMUS(clip.file().c_str());
    if (!loaded) Log::Warning("cannot load music " + clip.file() + ": " + Mix_GetError());
    it = music_.emplace(clip.file(), loaded).first;
  }
  if (!it->second) return false;
  Mix_VolumeMusic(MixVolume(volume));
  // Music counts plays, so 1 means once; effects count repeats, so 0 means once there.
  return Mix_PlayMusic(it->second, loop ? -1 : 1) == 0;
}

void SdlAudio::SetMusicVolume(float volume) { Mix_VolumeMusic(MixVolume(volume)); }
void SdlAudio::StopMusic() { Mix_HaltMusic(); }
bool SdlAudio::MusicPlaying() const { return Mix_PlayingMusic() != 0; }

}  // namespace engine
