#pragma once
// The pause menu of a battle: the hero's weapons (equipped, then one per
// weapon chest opened), the power-ups taken in this battle (a touch shows
// one for 2.5 s of real time), the hero's attack, defence and HP, and two
// buttons: go on, and leave the battle (asked first; leaving is a defeat).
// Closing it lets its pause go: the battle resumes unless another battle
// popup (the power-up choice) still holds it.
//
// Main thread only.

#include <string_view>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/SharedTypes.h"

struct BattleData;
namespace engine {
class UiRect;
class UiText;
}  // namespace engine

class PopupBattlePause : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupBattlePause";
  static constexpr float kPreviewSeconds = 2.5f;

  static PopupBattlePause* ShowPause(Ref<BattleData> battle);
  static PopupBattlePause* instance();
  // Closes the open pause menu (the battle closed its pause).
  static void ClosePause();

  void OnBtnTiepTuc() { OnCloseBtnClick(); }
  void OnBtnHomeClick();
  void ConfirmLeave();
  void OnCloseBtnClick() override;
  void ShowPreview(int buffIndex);
  float previewTimer() const { return previewTimer_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Init(Ref<BattleData> battle);

  Ref<BattleData> battle_;
  float previewTimer_ = 0.f;
  engine::WeakRef<engine::UiRect> body_;
  engine::WeakRef<engine::GameObject> previewGrp_;
  engine::WeakRef<engine::UiText> previewTxt_;
};

// The hero's attack, defence and HP as the battle has them now.
class ChiSoTrongTranInfo : public engine::Component {
 public:
  static ChiSoTrongTranInfo* Create(engine::UiRect& parent);
  void Refresh();
  // The stat breakdown of the hero's base stats with its modifiers.
  void OnBtnInfo();

 private:
  engine::WeakRef<engine::UiText> lbCong_, lbThu_, lbMau_;
};
