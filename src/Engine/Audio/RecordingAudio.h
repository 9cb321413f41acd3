#pragma once
// An audio backend that plays nothing and logs what would be heard: each
// start, stop and volume change with the unscaled time, the clip and the
// volume. A voice counts as playing until its clip's length has passed
// (forever when looping). Headless runs and tests use it.

#include <map>
#include <string>
#include <vector>

#include "Engine/Audio/AudioBackend.h"

namespace engine {

class RecordingAudio : public AudioBackend {
 public:
  enum class What { Effect, Music, Volume, MusicVolume, Stop, StopMusic };
  struct Entry {
    double time;
    What what;
    std::string clip;
    float volume;
    bool operator==(const Entry&) const = default;
  };

  int PlayEffect(const AudioClip& clip, float volume, bool loop) override;
  void SetEffectVolume(int voice, float volume) override;
  void StopEffect(int voice) override;
  bool EffectPlaying(int voice) const override;
  bool PlayMusic(const AudioClip& clip, float volume, bool loop) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;
  bool MusicPlaying() const override;

  std::vector<Entry> log;

 private:
  struct Voice {
    std::string clip;
    double start;
    double length;
    bool loop;
    float volume;
  };
  static double Now();
  static bool Playing(const Voice& v);
  std::map<int, Voice> voices_;
  bool musicOn_ = false;
  Voice music_{};
  int nextVoice_ = 1;
};

}  // namespace engine
