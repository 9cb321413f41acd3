/*
 * Carries the two sound settings between the preference store and the engine's audio, and changes
 * the music through a coroutine. A changed MusicEnable or SoundEnable does not by itself touch
 * what is heard: ApplySoundAndMusicSetting does that, and SaveSoundAndMusicSetting keeps it. Both
 * music starters go through StartFade, which holds one fade at a time in fade_.
 */
#include "GUIManager/SoundManager.h"

#include "Engine/PreferenceStore.h"
#include "Engine/Time.h"
#include "GUIManager/GUIManager.h"
#include "toolkit/Internal/KelvoTools.h"

namespace {

engine::WeakRef<SoundManager> g_instance;

bool ReadSwitch(std::string_view key) {
  const auto store = engine::PreferenceStore::Current();
  return !store || store->GetInt(key, 1) == 1;
}

// Out over the fade time from the volume the music has, a switch of clip,
// then in to the level; measured on the real-time clock from each half's
// start, so uneven or empty frames do not stretch it.
engine::Routine Fade(engine::WeakRef<engine::AudioSource> music, engine::AudioClipRef clip, float level) {
  const double outStart = engine::Time::unscaledTime();
  engine::AudioSource* source = music.get();
  if (!source) co_return;
  const float from = source->volume;
  // A source already at 0 skips this half without waiting a frame. An interrupted fade goes on
  // from where it was: from 0.2, a quarter of a second gives 0.2 * 0.75 = 0.15.
  while (from > 0.f) {
    const double elapsed = engine::Time::unscaledTime() - outStart;
    if (elapsed >= SoundManager::kFadeTime) break;
    source->volume = from * static_cast<float>(1.0 - elapsed / SoundManager::kFadeTime);
    co_await engine::NextFrame{};
    // The source is held weakly and may be gone after the wait, so the pointer is fetched again.
    if (!(source = music.get())) co_return;
  }
  source->Stop();
  // Silent before Play, or the new clip would start at the old volume.
  source->volume = 0.f;
  source->clip = clip;
  if (!source->isPlaying()) source->Play();
  const double inStart = engine::Time::unscaledTime();
  for (;;) {
    const double elapsed = engine::Time::unscaledTime() - inStart;
    if (elapsed >= SoundManager::kFadeTime) break;
    source->volume = level * static_cast<float>(elapsed / SoundManager::kFadeTime);
    co_await engine::NextFrame{};
    if (!(source = music.get())) co_return;
  }
  // The loop ends before it writes the full level: a last frame at 0.9 s leaves 0.5 * 0.9 = 0.45.
  source->volume = level;
}

}  // namespace

SoundManager* SoundManager::instance() { return g_instance.get(); }

void SoundManager::OnEnable() {
  g_instance = this;
  LoadSoundAndMusicSetting();
}

void SoundManager::LoadSoundAndMusicSetting() {
  MusicEnable = ReadSwitch(kMusicEnableKey);
  SoundEnable = ReadSwitch(kSoundEnableKey);
  ApplySoundAndMusicSetting();
}

void SoundManager::SaveSoundAndMusicSetting() {
  const auto store = engine::PreferenceStore::Current();
  if (!store) return;
  store->SetInt(kMusicEnableKey, MusicEnable ? 1 : 0);
  store->SetInt(kSoundEnableKey, SoundEnable ? 1 : 0);
}

void SoundManager::ApplySoundAndMusicSetting() {
  engine::AudioSource* music = musicSource.get();
  if (!MusicEnable) {
    // A fade in progress would start the music again.
    StopCoroutine(fade_);
    if (music) {
      music->Stop();
      music->volume = 0.f;
    }
  } else if (music) {
    const GUIManager* gui = GUIManager::Instance();
    // Music already heard is left alone, so applying the settings again does not restart it.
    if (gui && gui->CurrentScreen == kMainScreen && (!music->isPlaying() || music->volume <= 0.f)) StartMainMusic();
  }
  engine::AudioListener::SetVolume(SoundEnable ? 1.f : 0.f);
}

void SoundManager::StartFade(const engine::AudioClipRef& clip, float level) {
  if (!MusicEnable) return;
  // The old fade must end first, as both would write the same volume; the new one starts from the
  // volume it left.
  StopCoroutine(fade_);
  if (!musicSource) return;
  fade_ = StartCoroutine(Fade(musicSource, clip, level));
}

void SoundManager::StartMainMusic() { StartFade(mainClip, kMainMusicLevel); }

void SoundManager::StartBattleMusic() { StartFade(battleClip, kBattleMusicLevel); }

// Leaves SoundEnable as it is, so that UnmuteAudio can tell what to restore.
void SoundManager::MuteAudio() { engine::AudioListener::SetVolume(0.f); }

void SoundManager::UnmuteAudio() { engine::AudioListener::SetVolume(SoundEnable ? 1.f : 0.f); }

engine::AudioClipRef SoundManager::PlaySound(std::string_view path) {
  engine::AudioClipRef clip = engine::AudioClip::Load(path);
  if (!clip) return nullptr;
  KelvoTools::PlaySound(clip, 1.f);
  return clip;
}

void SoundManager::PlaySound(const engine::AudioClipRef& clip, float volume) {
  if (clip) KelvoTools::PlaySound(clip, volume);
}
