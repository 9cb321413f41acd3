#pragma once
// Keeps the canvas's content out of the ad banner's strip while the current
// screen wants a banner: the canvas helper on the same object gets an inset
// of the banner's height at the bottom (or top) edge, frame by frame.
//
// The banner's height in pixels is BannerHeightDP x round(dpi / 160), halves
// rounded to even (420 dpi: 3, 150 pixels; 400 dpi: 2, 100 pixels).

#include "Engine/GameObject.h"

class CanvasHelper;

class BannerHelper : public engine::Component {
 public:
  enum class BannerPos : uint8_t { BOTTOM, TOP };

  BannerPos pos = BannerPos::BOTTOM;
  int BannerHeightDP = 50;
  bool isOffset() const { return isOffset_; }

  void CheckUpdateBannerOffset();
  void ApplyOffsetBanner();
  void UnApplyOffsetBanner();
  // The banner's height in pixels at the screen's density.
  float BannerHeightPixels() const;

 protected:
  void OnEnable() override;
  void Update() override { CheckUpdateBannerOffset(); }

 private:
  engine::WeakRef<CanvasHelper> canvasHelper_;
  bool isOffset_ = false;
};
