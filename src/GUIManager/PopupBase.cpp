/*
 * Runs a popup from being shown to being hidden, driven by its enable and disable hooks. Enabling
 * clears the closed flag and registers the popup with the manager. Closing sets the flag, cleans
 * up and leads to Hide, at once or through a delayed routine; Hide deactivates the object, and the
 * disable hook then unregisters it and runs the close callbacks. The delayed routine is stored
 * with the component that hosts it, so that a new showing can cancel it.
 */
#include "GUIManager/PopupBase.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <boost/json.hpp>

#include "GUIManager/PopupManager.h"
#include "Utils/PelkoUtils.h"

namespace {

void RegisterNamedMethods() {
  using Args = const boost::json::array&;
  EventDelegate::Register<PopupBase>("OnCloseBtnClick", [](PopupBase& p, Args) { p.OnCloseBtnClick(); });
  EventDelegate::Register<PopupBase>("OnBackBtnClick", [](PopupBase& p, Args) { p.OnBackBtnClick(); });
  EventDelegate::Register<PopupBase>("Hide", [](PopupBase& p, Args) { p.Hide(); });
  EventDelegate::Register<PopupBase>("MakePopupToTop", [](PopupBase& p, Args) { p.MakePopupToTop(); });
}

}  // namespace

PopupBase::PopupBase() {
  // A static local is initialised once, so the names are registered with the first popup
  // constructed and not again.
  static const bool registered = (RegisterNamedMethods(), true);
  (void)registered;
}

void PopupBase::Awake() {
  myGO_ = &gameObject();
  if (PopupManager* manager = PopupManager::Existing()) manager->OnCreatePopup(this);
}

void PopupBase::OnEnable() {
  // Shown again: it may close again, and the hide of its last close is
  // not for this showing.
  isClosed_ = false;
  CancelPendingHide();
  if (engine::Animator* animator = appearAnimator.get()) animator->SetTrigger(kOpenTrigger);
  if (PopupManager* manager = PopupManager::Existing()) manager->OnShowPopup(this);
}

void PopupBase::OnDisable() {
  if (PopupManager* manager = PopupManager::Existing()) manager->OnHidePopup(this);
  // Runs after the manager has dropped this popup from its lists, so a callback that asks the
  // manager no longer finds it there.
  EventDelegate::Execute(onPopupClosed);
}

void PopupBase::OnBackBtnClick() {
  // A modal popup in the back stack still receives the key but ignores it, so the key does not
  // reach the popups or the screen below.
  if (!isModal && addToBackStack) OnCloseBtnClick();
}

void PopupBase::OnCloseBtnClick() {
  if (isClosed_) return;
  // Set before OnCleanUp, so a close requested from inside the clean-up returns at once.
  isClosed_ = true;
  OnCleanUp();
  engine::Animator* animator = appearAnimator.get();
  if (!animator) {
    Hide();
    return;
  }
  animator->SetTrigger(closeTrigger());
  // The popup may be destroyed during the delay; the weak reference lets the routine notice that
  // and do nothing.
  const engine::WeakRef<PopupBase> self(this);
  auto hide = [self] {
    if (PopupBase* popup = self.get(); popup && !popup->isDestroyed()) popup->Hide();
  };
  // On the manager, so that it runs whatever becomes of the popup's own
  // routines; failing that on the popup; failing both, now.
  engine::Component* host = PopupManager::Existing();
  pendingHide_ = PelkoUtils::DoAction(host, hide, kHideDelay, true);
  if (!pendingHide_.running()) {
    host = this;
    pendingHide_ = PelkoUtils::DoAction(host, hide, kHideDelay, true);
  }
  if (!pendingHide_.running()) {
    hideHost_.reset();
    Hide();
    return;
  }
  hideHost_ = host;
}

void PopupBase::CancelPendingHide() {
  // The routine is stopped on the component that started it, which may be the manager or this
  // popup.
  if (engine::Component* host = hideHost_.get(); host && pendingHide_.running()) host->StopCoroutine(pendingHide_);
  pendingHide_ = {};
  hideHost_.reset();
}

void PopupBase::Hide() {
  engine::GameObject* object = &gameObject();
  if (object->isDestroyed()) return;
  // Hidden first, so that its disable hooks leave the manager's lists now.
  object->SetActive(false);
  if (hideIsDestroy) engine::GameObject::Destroy(object);
}

void PopupBase::MakePopupToTop() {
  engine::GameObject& object = gameObject();
  engine::GameObject* parent = object.parent();
  if (!parent || parent->children().back() == &object) return;
  // Re-attached, it becomes the last child; it stays active all the way.
  object.SetParent(nullptr);
  object.SetParent(parent);
}

void PopupBase::ReadFlags(const boost::json::object& row) {
  const std::pair<const char*, bool*> flags[] = {
      {"isModal", &isModal}, {"addToBackStack", &addToBackStack}, {"hideIsDestroy", &hideIsDestroy},
      {"countingActive", &countingActive}};
  for (const auto& [key, flag] : flags) {
    const boost::json::value* value = row.if_contains(key);
    if (!value) continue;
    // Flags are applied in the order of the table, so those before the faulty one have already
    // changed when this throws.
    if (!value->is_bool()) throw std::invalid_argument(std::string("popup flag ") + key + " is not true or false");
    *flag = value->get_bool();
  }
}
