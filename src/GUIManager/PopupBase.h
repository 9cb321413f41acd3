#pragma once
// Base of every popup (messages, confirmations, rewards, the battle's
// dialogs ...): it registers with the popup manager while it is shown, plays
// its opening animation, and closes once, through OnCleanUp and an optional
// closing animation, then Hide, which destroys it (or only hides it when
// hideIsDestroy is false).
//
// With an animator the "close" trigger plays and Hide follows 0.25 s of real
// time later (so also while the game is paused), on the popup manager, or
// on the popup itself when the manager cannot run it; without one, or when
// neither can, Hide runs at once: a closing popup always goes.
//
// A kept popup shown again (its object activated) starts afresh: it can be
// closed again, and a hide still pending from its last close is dropped.
//
// A derived popup that overrides Awake, OnEnable or OnDisable calls the base
// operation first, so that registration with the manager always happens.
// The named methods "OnCloseBtnClick", "OnBackBtnClick", "Hide" and
// "MakePopupToTop" can be bound in templates (EventDelegate).
//
// Main thread only.

#include <string_view>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "toolkit/Internal/EventDelegate.h"

namespace boost::json {
class object;
}

class PopupBase : public engine::Component {
 public:
  static constexpr std::string_view kOpenTrigger = "open";
  static constexpr std::string_view kCloseTrigger = "close";
  // Real seconds between the closing animation's start and Hide.
  static constexpr float kHideDelay = 0.25f;
  static int closeTrigger() { return engine::Animator::StringToHash(kCloseTrigger); }

  PopupBase();

  // The back key does not close this popup.
  bool isModal = false;
  // The popup takes part in the back key while it is shown.
  bool addToBackStack = true;
  // Hide destroys the popup's object; when false it only deactivates it.
  bool hideIsDestroy = true;
  // The popup counts as active, which holds back the popup queue.
  bool countingActive = true;
  // Plays the opening and closing animations ("open", "close").
  engine::WeakRef<engine::Animator> appearAnimator;
  // Run each time the popup is hidden.
  std::vector<EventDelegate> onPopupClosed;

  // The popup's own object, recorded when it first woke.
  engine::GameObject* myGO() const { return myGO_.get(); }
  // Set by OnCloseBtnClick until the popup is shown again.
  bool isClosed() const { return isClosed_; }
  // A Hide after the closing animation is pending.
  bool hidePending() const { return pendingHide_.running(); }

  // Derived popups release what they hold here, before any closing animation.
  virtual void OnCleanUp() {}
  // Closes the popup unless it is modal or outside the back stack.
  virtual void OnBackBtnClick();
  // Closes the popup once (see above).
  virtual void OnCloseBtnClick();
  // Destroys the popup's object (or deactivates it when it is kept).
  virtual void Hide();
  // Draws the popup above the other popups (last among its siblings).
  void MakePopupToTop();
  // The four flags above from a template's parameter row ({"isModal": true});
  // a flag the row leaves out keeps its value. A flag that is not true or
  // false throws std::invalid_argument (the template reports it).
  void ReadFlags(const boost::json::object& row);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CancelPendingHide();

  bool isClosed_ = false;
  engine::WeakRef<engine::GameObject> myGO_;
  engine::RoutineHandle pendingHide_;
  engine::WeakRef<engine::Component> hideHost_;
};
