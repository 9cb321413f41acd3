/*
 * Compares the current screen's wish for a banner with isOffset_ and changes the canvas helper's
 * inset only when the two disagree, so the safe area is not laid out again every frame. Each
 * change writes offsetAnchor first and then calls ApplySafeArea, which reads it.
 */
#include "SafeArea/BannerHelper.h"

#include "Engine/Math.h"
#include "Engine/Screen.h"
#include "GUIManager/GUIManager.h"
#include "GUIManager/ScreenBase.h"
#include "SafeArea/CanvasHelper.h"

void BannerHelper::OnEnable() {
  canvasHelper_ = engine::WeakRef<CanvasHelper>(gameObject().GetComponent<CanvasHelper>());
  CheckUpdateBannerOffset();
}

void BannerHelper::CheckUpdateBannerOffset() {
  GUIManager* gui = GUIManager::Instance();
  if (!gui) return;
  ScreenBase* screen = gui->GetCurrentScreen();
  if (screen && screen->IsShouldShowBanner()) {
    if (!isOffset_) ApplyOffsetBanner();
  } else if (isOffset_) {
    UnApplyOffsetBanner();
  }
}

float BannerHelper::BannerHeightPixels() const {
  // Dividing by 160.0 keeps the fraction for the rounding: 420 dpi gives 2.625 and so 3, where
  // whole-number division would give 2.
  return static_cast<float>(BannerHeightDP) *
         static_cast<float>(engine::math::RoundHalfEven(engine::Screen::dpi() / 160.0));
}

void BannerHelper::ApplyOffsetBanner() {
  const float height = BannerHeightPixels();
  if (CanvasHelper* helper = canvasHelper_.get()) {
    helper->offsetAnchor = pos == BannerPos::BOTTOM ? glm::vec4(0, height, 0, 0) : glm::vec4(0, 0, 0, height);
    helper->ApplySafeArea();
  }
  isOffset_ = true;
}

void BannerHelper::UnApplyOffsetBanner() {
  if (CanvasHelper* helper = canvasHelper_.get()) {
    helper->offsetAnchor = glm::vec4(0.f);
    helper->ApplySafeArea();
  }
  isOffset_ = false;
}
