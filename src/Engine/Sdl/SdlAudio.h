#pragma once
// The audio backend on SDL2_mixer: effects on mixer channels, music through
// Mix_Music. Decoded clips are kept by file.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudio : public AudioBackend {
 public:
  // Opens the audio device; null with error set when there is none.
  static std::unique_ptr<SdlAudio> Open(std::string* error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int PlayEffect(const AudioClip& clip, float volume, bool loop) override;
  void SetEffectVolume(int voice, float volume) override;
  void StopEffect(int voice) override;
  bool EffectPlaying(int voice) const override;
  bool PlayMusic(const AudioClip& clip, float volume, bool loop) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;
  bool MusicPlaying() const override;

 private:
  SdlAudio() = default;
  Mix_Chunk* Chunk(const AudioClip& clip);
  // A voice names a channel and the play that started on it, so a stale
  // voice never touches a later sound on the same channel.
  int ChannelOf(int voice) const;

  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;
  std::vector<int> plays_;  // per channel: the number of its current play
  int playCounter_ = 0;
};

}  // namespace engine
