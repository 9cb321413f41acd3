#pragma once
// Base of every popup: it registers with the popup manager while it is shown
// and closes once, through OnCleanUp, then Hide.
//
// A derived popup that overrides Awake, OnEnable or OnDisable calls the base
// operation first, so that registration with the manager always happens.
// This is the least form: the opening and closing animations and the
// delayed hide come with the full popup framework.
//
// Main thread only.

#include <functional>
#include <vector>

#include "Engine/GameObject.h"

class PopupBase : public engine::Component {
 public:
  // The back key does not close this popup.
  bool isModal = false;
  // The popup takes part in the back key while it is shown.
  bool addToBackStack = true;
  // Hide destroys the popup's object; when false it only deactivates it.
  bool hideIsDestroy = true;
  // The popup counts as active, which holds back the popup queue.
  bool countingActive = true;
  // Invoked each time the popup is hidden.
  std::vector<std::function<void()>> onPopupClosed;

  // Set by the first OnCloseBtnClick.
  bool isClosed() const { return isClosed_; }

  // Derived popups release what they hold here.
  virtual void OnCleanUp() {}
  // Closes the popup unless it is modal or outside the back stack.
  virtual void OnBackBtnClick();
  // Closes the popup once: OnCleanUp, then Hide.
  virtual void OnCloseBtnClick();
  // Destroys the popup's object (or deactivates it when it is kept).
  virtual void Hide();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool isClosed_ = false;
};
