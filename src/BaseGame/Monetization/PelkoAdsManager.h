#pragma once
// The game's ads: rewarded and interstitial ads for a placement. This is the
// local stand-in of the ads mediation service: an ad "loads" in loadSeconds,
// "plays" for adSeconds of real time with the audio muted, and a rewarded
// ad ends with the configured outcome. The real facade comes with the
// platform services.
//
//   PelkoAdsManager::instance()->ShowRewardedAd(
//       [](const std::string&) { /* reward */ }, {}, {}, {}, "revive");
//
// One instance (the first component created); callers check for it.
//
// Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "Engine/GameObject.h"
#include "Engine/Routine.h"

class PelkoAdsManager : public engine::Component {
 public:
  // How a rewarded ad ends.
  enum class Outcome { Rewarded, Closed, Failed, Skipped };

  using OnText = std::function<void(const std::string& placement)>;
  using OnEnd = std::function<void()>;

  static PelkoAdsManager* instance();

  // ---- Settings of the stand-in ---------------------------------------
  // Seconds of real time an ad plays, and one takes to load.
  float adSeconds = 1.f;
  float loadSeconds = 0.5f;
  // The least time between two interstitials.
  float interstitialIntervalSeconds = 30.f;
  Outcome rewardedOutcome = Outcome::Rewarded;
  // Whether rewarded ads are served at all (else an interstitial stands in).
  bool serveRewarded = true;

  // The audio is muted while an ad shows: through the sound manager
  // (SoundManager::MuteAudio), or this mute when one is installed (tests);
  // answers the mute in place before.
  using AudioMute = std::function<void(bool muted)>;
  static AudioMute SetAudioMute(AudioMute mute);

  // Shows an interstitial and runs the callback when it has ended; at once
  // when none is shown (the last one less than the interval ago, or none
  // loaded, in which case loading starts).
  void ShowInterstitial(OnText onEnded, std::string_view placement);
  // Shows a rewarded ad (an interstitial when no rewarded ad is loaded) and
  // reports the outcome through the matching callback; onFailed at once
  // when none can be shown (loading starts) or another ad is showing.
  void ShowRewardedAd(OnText onReward, OnEnd onClosed, OnEnd onFailed, OnEnd onSkipped, std::string_view placement);
  // False while an ad shows; true when a rewarded or an interstitial ad is
  // loaded; otherwise starts loading one and answers false.
  bool IsAdReady();

  bool showing() const { return showing_; }
  bool rewardedLoaded() const { return rewardedLoaded_; }
  bool interstitialLoaded() const { return interstitialLoaded_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartLoading();
  engine::Routine LoadRoutine();
  engine::Routine PlayRoutine(std::function<void()> onEnded);
  void Play(std::function<void()> onEnded);

  bool showing_ = false;
  bool rewardedLoaded_ = false;
  bool interstitialLoaded_ = false;
  double lastInterstitialAt_ = -1;
  engine::RoutineHandle loading_;
};
