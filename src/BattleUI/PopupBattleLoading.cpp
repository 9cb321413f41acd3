/*
 * Opens a full-screen cover for a battle and later fades it out. ShowCover opens it and keeps the
 * battle; FadeOut only starts a countdown, which Update turns into one alpha for the graphics
 * under the popup before closing it.
 */
#include "BattleUI/PopupBattleLoading.h"

#include "BattleUI/BattleWidgets.h"
#include "Engine/Time.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"
#include "GUI/Popups/ReplacingPopup.h"
#include "Localization/Localization.h"

PopupBattleLoading* PopupBattleLoading::instance() { return ReplacingPopup<PopupBattleLoading>::Instance(); }

PopupBattleLoading* PopupBattleLoading::ShowCover(Ref<BattleData> battle) {
  PopupBattleLoading* cover = ReplacingPopup<PopupBattleLoading>::Open();
  if (!cover) return nullptr;
  cover->battle_ = std::move(battle);
  cover->MakePopupToTop();
  return cover;
}

void PopupBattleLoading::FadeOut() {
  PopupBattleLoading* cover = instance();
  // A call during a running fade is ignored, so repeated calls can't restart the countdown.
  if (!cover || cover->fading_ || cover->isClosed()) return;
  cover->fading_ = true;
  cover->fadeLeft_ = kFadeSeconds;
}

void PopupBattleLoading::Awake() {
  PopupBase::Awake();
  isModal = true;
  addToBackStack = false;
  auto* frame = gameObject().GetComponent<engine::UiRect>();
  if (!frame) frame = gameObject().AddComponent<engine::UiRect>();
  frame->Stretch();
  fadeObj_ = &battleui::Picture(*frame, "ui/white", engine::Color::FromHex(0x151b2a));
  engine::UiRect& art = battleui::Box(*frame, "Title", {0.5f, 0.5f}, {0, 120}, {900, 220});
  battleui::Picture(art, "text/title");
  engine::UiRect& label = battleui::Box(*frame, "Text", {0.5f, 0.5f}, {0, -120}, {800, 100});
  battleui::Label(label, Localization::Get("txt_loading"), 56);
}

void PopupBattleLoading::Update() {
  if (!fading_) return;
  fadeLeft_ -= static_cast<float>(engine::Time::unscaledDeltaTime());
  // With 0.15 s of the 0.3 s left, alpha is 0.5; a frame that overshoots the end gives 0, not a
  // negative alpha.
  const float alpha = fadeLeft_ > 0 ? fadeLeft_ / kFadeSeconds : 0.f;
  for (auto* graphic : gameObject().GetComponentsInChildren<engine::UiGraphic>()) {
    engine::Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
  }
  if (fadeLeft_ <= 0) {
    // Cleared before closing, so a later Update returns at once instead of closing a second time.
    fading_ = false;
    OnCloseBtnClick();
  }
}
