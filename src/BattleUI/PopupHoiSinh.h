#pragma once
// The revive offer when the hero falls: it counts down (real time, the
// battle is paused), shows the gem price (marked when the player cannot
// pay it) and the battle's progress, and offers a revive for gems, a
// revive after a rewarded ad (no ad with the premium pass) and, once the
// count reaches 0, "no thanks". The count decides nothing by itself.
//
// A refused or failed revive (gems or ad), an ad that is not ready, closed,
// failed or skipped: the popup stays and its count resumes 1 s later.
// Declining counts the battle's revive as used; the end popup follows.
// The offer sits low on the screen over a light backdrop, so the fallen
// hero stays in sight.
//
// Main thread only.

#include <string_view>
#include <vector>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/SharedTypes.h"

struct BattleData;
namespace engine {
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

class PopupHoiSinh : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupHoiSinh";
  static constexpr float kRetryDelay = 1.f;
  static constexpr float kBackdropAlpha = 0.3f;
  static constexpr float kPanelBottom = 40.f;  // the panel's lower edge above the screen's
  enum class Way { Gems, Ad };

  static PopupHoiSinh* ShowRevive(Ref<BattleData> battle);
  static PopupHoiSinh* instance();
  // Closes the open popup without declining (the revive was granted).
  static void CloseRevive();
  // How the revive asked for now is paid (the battle's revive request).
  static Way pendingWay();
  // The revive request's answer: a refusal lets the count resume.
  static void OnReviveAnswer(bool ok);

  void OnBtnGemClick();
  void OnBtnWatchAds();
  void OnCloseBtnClick() override;

  float timeLeft() const { return timeLeft_; }
  bool counting() const { return counting_; }
  int shownSeconds() const { return shownSeconds_; }
  // Every number the count label changed to, in order.
  const std::vector<int>& shownHistory() const { return shown_; }
  bool declineShown() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Init(Ref<BattleData> battle);
  void ShowNumber(int n);
  void Retry() {
    counting_ = false;
    resumeDelay_ = kRetryDelay;
  }
  // An answer (or an ad) is awaited: the buttons do nothing.
  bool waiting() const { return !counting_ && resumeDelay_ <= 0; }
  void Ask(Way way);

  Ref<BattleData> battle_;
  float timeLeft_ = 5.f;
  int shownSeconds_ = 5;
  bool counting_ = false;
  float resumeDelay_ = -1.f;
  int ceilSeconds_ = -1;
  float pulse_ = 0.f;
  std::vector<int> shown_;
  engine::WeakRef<engine::UiText> lbCountDown_;
  engine::WeakRef<engine::UiText> lbGemRevive_;
  engine::WeakRef<engine::UiText> descTxt_;
  engine::WeakRef<engine::UiImage> sliderImg_;
  engine::WeakRef<engine::GameObject> noThanksBtn_;
};
