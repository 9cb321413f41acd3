#pragma once
// Base of every full-screen page (loading, login, main, battle ...). The
// screen manager (GUIManager) calls OnActive each time the screen is made
// current, also when it already was, and OnDeactive when another screen
// replaces it; it asks the screen whether it handles the back key itself,
// and whether an ad banner may cover part of it.

#include "Engine/UI/UiBehaviour.h"

class ScreenBase : public engine::UiBehaviour {
 public:
  virtual void OnActive() {}
  virtual void OnDeactive() {}
  // Called when the size of the screen's rectangle changes (rotation,
  // resolution, safe area).
  virtual void OnRectTransformDimensionsChange() {}
  // True when the screen handled the back key itself.
  virtual bool OnBackBtnClick() { return false; }
  // True when an ad banner may cover part of this screen.
  virtual bool IsShouldShowBanner() { return false; }

 protected:
  void OnRectSizeChanged() override { OnRectTransformDimensionsChange(); }
};
