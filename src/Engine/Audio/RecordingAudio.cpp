/*
 * Simulates playback by the clock alone: a voice is a start time and a length, and whether it
 * plays is worked out when asked. Effects live in a map by voice number, music in a single slot,
 * and both add to one log in call order.
 */
#include "Engine/Audio/RecordingAudio.h"

#include "Engine/Runtime.h"

namespace engine {

// Without a current runtime the clock stands at 0, so a voice started then with a positive length
// does not run out.
double RecordingAudio::Now() { return Runtime::HasCurrent() ? Runtime::Current().time().unscaledTime : 0.0; }

// The end is exclusive: a 0.5 second clip started at 2.0 no longer plays at 2.5.
bool RecordingAudio::Playing(const Voice& v) { return v.loop || Now() < v.start + v.length; }

int RecordingAudio::PlayEffect(const AudioClip& clip, float volume, bool loop) {
  const int voice = nextVoice_++;
  voices_[voice] = {clip.name(), Now(), clip.length(), loop, volume};
  log.push_back({Now(), What::Effect, clip.name(), volume});
  return voice;
}

void RecordingAudio::SetEffectVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  // Volumes are pushed every frame, so an unchanged one must not reach the log.
  if (it == voices_.end() || !Playing(it->second) || it->second.volume == volume) return;
  it->second.volume = volume;
  log.push_back({Now(), What::Volume, it->second.clip, volume});
}

void RecordingAudio::StopEffect(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // A voice that had already run out is removed without a Stop entry.
  if (Playing(it->second)) log.push_back({Now(), What::Stop, it->second.clip, 0.f});
  voices_.erase(it);
}

bool RecordingAudio::EffectPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Playing(it->second);
}

// Replaces music still playing without a StopMusic entry; the new Music entry marks the change.
bool RecordingAudio::PlayMusic(const AudioClip& clip, float volume, bool loop) {
  musicOn_ = true;
  music_ = {clip.name(), Now(), clip.length(), loop, volume};
  log.push_back({Now(), What::Music, clip.name(), volume});
  return true;
}

void RecordingAudio::SetMusicVolume(float volume) {
  if (!MusicPlaying() || music_.volume == volume) return;
  music_.volume = volume;
  log.push_back({Now(), What::MusicVolume, music_.clip, volume});
}

void RecordingAudio::StopMusic() {
  if (MusicPlaying()) log.push_back({Now(), What::StopMusic, music_.clip, 0.f});
  musicOn_ = false;
}

bool RecordingAudio::MusicPlaying() const { return musicOn_ && Playing(music_); }

}  // namespace engine
