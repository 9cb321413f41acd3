#pragma once
// Sources play clips; the listener's volume is the master over everything,
// music included. Each frame the engine pushes every playing source's
// volume times the master to the backend, so changing either is heard at
// once. Pitch is kept but not applied.

#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/GameObject.h"

namespace engine {

class AudioListener : public Component {
 public:
  // The master volume in [0, 1].
  static float volume();
  static void SetVolume(float volume);
  // The first enabled listener of the current runtime, or null.
  static AudioListener* active();

  AudioListener();
  ~AudioListener() override;
};

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClipRef clip;
  float volume = 1.f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  float pitch = 1.f;
  int priority = 128;

  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays a clip once on top of whatever plays, at volume x volumeScale.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.f);

  // Pushes volumes to the backend (the frame system calls it).
  static void UpdateAll();
  // Forgets every voice: they belonged to a backend that is gone.
  static void ForgetVoices();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  float FinalVolume(float scale = 1.f) const;
  int voice_ = 0;
  bool music_ = false;
  std::vector<std::pair<int, float>> oneShots_;  // voice, volume scale
};

}  // namespace engine
