#pragma once
// Helpers of the UI toolkit: object paths and activity, clearing a
// transform's children, and the one-shot sound player.
//
// The one-shot player plays short effects once through a shared audio
// source on the active listener's object. It refuses the clip it started
// last when less than 0.1 s of real time have passed since, and plays
// nothing at an effective volume of 0.01 or less. The global effect volume
// is kept in the preference store under "Sound" (default 1).
//
// Main thread only.

#include <string>
#include <string_view>

#include "Engine/Audio/AudioClip.h"
#include "Engine/GameObject.h"

namespace engine {
class AudioSource;
}

class KelvoTools {
 public:
  static constexpr std::string_view kSoundVolumeKey = "Sound";
  // The same clip within this many seconds of real time plays once.
  static constexpr double kSameClipCooldown = 0.1;
  // Effective volumes at or below this play nothing.
  static constexpr float kSilentVolume = 0.01f;

  // The names of the object and its ancestors, root first, joined by a
  // backslash; empty for no object.
  static std::string GetHierarchy(const engine::GameObject* object);
  // The component exists, is enabled and its object active in the hierarchy.
  static bool GetActive(const engine::Component* component);
  // The object exists and is active in the hierarchy.
  static bool GetActive(const engine::GameObject* object);

  // Detaches every child and destroys it at the end of the frame; the
  // child count drops at once, and nothing of a detached child wakes.
  static void DestroyChildren(engine::Transform& transform);

  // Plays the clip once at volume x the global effect volume (see above);
  // the source it plays on, or null when nothing plays.
  static engine::AudioSource* PlaySound(const engine::AudioClipRef& clip, float volume = 1.f, float pitch = 1.f);
  // The global effect volume, read from the store the first time.
  static float soundVolume();
  static void SetSoundVolume(float volume);
  // Forgets the loaded volume, so that the next read takes the store's
  // (tests that change the store).
  static void ReloadSoundVolume();
};
