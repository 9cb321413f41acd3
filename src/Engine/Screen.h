#pragma once
// What the engine knows of the display: its size in pixels, density, safe
// area, orientation and whether the device is a phone. The platform reports
// these (the window on desktop); headless runs and tests set them.

#include "Engine/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

class Screen {
 public:
  // The portrait reference the game's layout is designed for.
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;

  static int width();
  static int height();
  static float dpi();
  // The part of the screen not covered by notches or rounded corners, in
  // pixels from the lower-left corner; the whole screen unless set.
  static Rect safeArea();
  static ScreenOrientation orientation();
  static bool isMobile();

  // Sizes below one pixel are taken as one pixel. Setting a size resets a
  // safe area that no longer fits to the whole screen.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(const Rect& area);
  static void SetMobile(bool mobile);
  // Back to the reference portrait screen at 160 dpi, desktop.
  static void Reset();
};

}  // namespace engine
