#pragma once
// What the audio API hands to the platform. Effects play on voices (any
// number at once, each with its own volume); music plays one clip at a time.
// Volumes are final: the source's volume times the master volume.

#include "Engine/Audio/AudioClip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Answers a voice (> 0), or 0 when the clip cannot be played.
  virtual int PlayEffect(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetEffectVolume(int voice, float volume) = 0;
  virtual void StopEffect(int voice) = 0;
  virtual bool EffectPlaying(int voice) const = 0;

  virtual bool PlayMusic(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void StopMusic() = 0;
  virtual bool MusicPlaying() const = 0;
};

// The backend sounds go to; none (null) plays nothing.
class Audio {
 public:
  static AudioBackend* backend();
  static void SetBackend(AudioBackend* backend);
};

}  // namespace engine
