/*
 * Checks how the static screen state reacts to size and safe area changes, with a Reset at both
 * ends because that state is shared between tests.
 */
#include <gtest/gtest.h>

#include "Engine/Screen.h"

TEST(ScreenTest, SizesOrientationAndSafeArea) {
  engine::Screen::Reset();
  EXPECT_EQ(engine::Screen::width(), engine::Screen::kReferenceWidth);
  EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 1080, 1920}));
  engine::Screen::SetSafeArea({0, 80, 1080, 1760});
  engine::Screen::SetSize(1080, 2000);
  EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 80, 1080, 1760}));  // still fits
  // A safe area 1760 high cannot lie within a height of 1000.
  engine::Screen::SetSize(2000, 1000);
  EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 2000, 1000}));  // no longer fits: the whole screen
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Landscape);
  engine::Screen::SetSize(0, -5);
  EXPECT_EQ(engine::Screen::width(), 1);
  engine::Screen::SetMobile(true);
  EXPECT_TRUE(engine::Screen::isMobile());
  engine::Screen::Reset();
}
