#pragma once
// The music player and the player's two sound settings: music on or off and
// sound on or off. The settings live in the preference store as 1 (on) or
// 0 (off) under "MusicEnable" and "SoundEnable"; missing counts as on, and
// any stored value other than exactly 1 as off. Sound drives the master
// volume of everything, music included.
//
// The main music plays at 0.5 and the battle music at 0.35 of the music
// source's volume. Switching between them fades the playing music out over
// 1 s of real time, switches the clip and fades the new one in over 1 s; the
// fade follows the clock, so it ends on time whatever the frame times, and
// runs while the game is paused. Short effects go through the toolkit's
// one-shot player (KelvoTools::PlaySound).
//
// The manager records itself as the instance each time it is enabled, and
// then reads and applies the saved settings. Main thread only.

#include <string_view>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"

class SoundManager : public engine::Component {
 public:
  static constexpr std::string_view kMusicEnableKey = "MusicEnable";
  static constexpr std::string_view kSoundEnableKey = "SoundEnable";
  // The screen on which music that is switched back on starts at once.
  static constexpr std::string_view kMainScreen = "Main";
  static constexpr float kMainMusicLevel = 0.5f;
  static constexpr float kBattleMusicLevel = 0.35f;
  static constexpr float kFadeTime = 1.f;

  // The last enabled manager, or null.
  static SoundManager* instance();

  engine::WeakRef<engine::AudioSource> musicSource;
  engine::AudioClipRef mainClip;
  engine::AudioClipRef battleClip;
  bool MusicEnable = true;
  bool SoundEnable = true;

  void LoadSoundAndMusicSetting();
  void SaveSoundAndMusicSetting();
  // Music off stops it (and any fade); music on, on the main screen, starts
  // the main music when nothing is heard; the master volume follows sound.
  void ApplySoundAndMusicSetting();

  // Nothing when music is off; otherwise the fade to that music.
  void StartMainMusic();
  void StartBattleMusic();
  // Silences everything (an ad plays); unmuting restores what sound says.
  void MuteAudio();
  void UnmuteAudio();

  // The clip at the path, played once at volume 1; null (nothing played)
  // when there is none.
  engine::AudioClipRef PlaySound(std::string_view path);
  void PlaySound(const engine::AudioClipRef& clip, float volume = 1.f);

  bool fading() const { return fade_.running(); }

 protected:
  void OnEnable() override;

 private:
  void StartFade(const engine::AudioClipRef& clip, float level);
  engine::RoutineHandle fade_;
};
