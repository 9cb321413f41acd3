/*
 * Simulates ads with two timed coroutines: one sets the loaded flags after a wait, the other holds
 * the audio muted while an ad plays. A show call uses up a loaded flag and hands Play a closure
 * that reports the end; when the time is up the next load starts before that closure runs. The
 * showing_ flag allows one ad at a time, and a refused request is answered at once.
 */
#include "BaseGame/Monetization/PelkoAdsManager.h"

#include <utility>

#include "Engine/Log.h"
#include "Engine/Time.h"
#include "GUIManager/SoundManager.h"

namespace {

engine::WeakRef<PelkoAdsManager> g_instance;

PelkoAdsManager::AudioMute& CurrentMute() {
  static PelkoAdsManager::AudioMute mute;
  return mute;
}

// Through the sound manager, unless another mute is installed.
void Mute(bool muted) {
  // An installed mute replaces the sound manager completely; with neither present the call does
  // nothing.
  if (const auto& mute = CurrentMute()) return mute(muted);
  if (SoundManager* sound = SoundManager::instance()) muted ? sound->MuteAudio() : sound->UnmuteAudio();
}

}  // namespace

PelkoAdsManager* PelkoAdsManager::instance() {
  PelkoAdsManager* ads = g_instance.get();
  // A component already marked destroyed counts as gone, which lets a later one register itself in
  // Awake.
  return ads && !ads->isDestroyed() ? ads : nullptr;
}

PelkoAdsManager::AudioMute PelkoAdsManager::SetAudioMute(AudioMute mute) {
  return std::exchange(CurrentMute(), std::move(mute));
}

void PelkoAdsManager::Awake() {
  if (!instance()) g_instance = this;
}

void PelkoAdsManager::Start() { StartLoading(); }

void PelkoAdsManager::OnDestroy() {
  // Balances the Mute(true) of an ad still playing, since the unmute in PlayRoutine is not reached
  // if the routine stops with its component.
  if (showing_) Mute(false);
}

void PelkoAdsManager::StartLoading() {
  // A load already running is left alone, so callers may ask repeatedly, as IsAdReady does,
  // without restarting the wait.
  if (loading_.running() || !isActiveAndEnabled()) return;
  loading_ = StartCoroutine(LoadRoutine());
}

engine::Routine PelkoAdsManager::LoadRoutine() {
  co_await engine::WaitForSecondsRealtime{loadSeconds};
  interstitialLoaded_ = true;
  rewardedLoaded_ = serveRewarded;
}

void PelkoAdsManager::Play(std::function<void()> onEnded) {
  showing_ = true;
  Mute(true);
  StartCoroutine(PlayRoutine(std::move(onEnded)));
}

engine::Routine PelkoAdsManager::PlayRoutine(std::function<void()> onEnded) {
  co_await engine::WaitForSecondsRealtime{adSeconds};
  // The flag and the audio are restored before onEnded, so the callback may itself show another ad
  // that is already loaded.
  showing_ = false;
  Mute(false);
  StartLoading();
  if (onEnded) onEnded();
}

void PelkoAdsManager::ShowInterstitial(OnText onEnded, std::string_view placement) {
  // Copied because the text behind the view may be gone by the time the ad ends.
  const std::string where(placement);
  const double now = engine::Time::realtimeSinceStartup();
  // The initial -1 means no interstitial yet, so the first is never too soon. With an interval of
  // 30, one shown at second 100 blocks second 129 but not 130.
  const bool tooSoon = lastInterstitialAt_ >= 0 && now - lastInterstitialAt_ < interstitialIntervalSeconds;
  if (showing_ || tooSoon || !interstitialLoaded_) {
    if (!interstitialLoaded_) StartLoading();
    if (onEnded) onEnded(where);
    return;
  }
  engine::Log::Info("ads: interstitial for " + where);
  interstitialLoaded_ = false;
  lastInterstitialAt_ = now;
  Play([onEnded = std::move(onEnded), where] {
    if (onEnded) onEnded(where);
  });
}

void PelkoAdsManager::ShowRewardedAd(OnText onReward, OnEnd onClosed, OnEnd onFailed, OnEnd onSkipped,
                                     std::string_view placement) {
  const std::string where(placement);
  if (showing_ || (!rewardedLoaded_ && !interstitialLoaded_)) {
    if (!showing_) StartLoading();
    engine::Log::Info("ads: no rewarded ad for " + where);
    if (onFailed) onFailed();
    return;
  }
  // The conditional below selects the flag itself, so the assignment clears whichever ad is used,
  // rewarded first. An interstitial used here leaves lastInterstitialAt_ alone and does not start
  // the interval.
  engine::Log::Info("ads: rewarded ad for " + where);
  (rewardedLoaded_ ? rewardedLoaded_ : interstitialLoaded_) = false;
  Play([this, where, onReward = std::move(onReward), onClosed = std::move(onClosed), onFailed = std::move(onFailed),
        onSkipped = std::move(onSkipped)] {
    // Read when the ad ends, so a change of rewardedOutcome during play still counts.
    switch (rewardedOutcome) {
      case Outcome::Rewarded:
        if (onReward) onReward(where);
        break;
      case Outcome::Closed:
        if (onClosed) onClosed();
        break;
      case Outcome::Failed:
        if (onFailed) onFailed();
        break;
      case Outcome::Skipped:
        if (onSkipped) onSkipped();
        break;
    }
  });
}

bool PelkoAdsManager::IsAdReady() {
  if (showing_) return false;
  if (rewardedLoaded_ || interstitialLoaded_) return true;
  StartLoading();
  return false;
}
