#include "GUIManager/PopupBase.h"

#include "GUIManager/PopupManager.h"

void PopupBase::Awake() {
  if (PopupManager* manager = PopupManager::Existing()) manager->OnCreatePopup(this);
}

void PopupBase::OnEnable() {
  if (PopupManager* manager = PopupManager::Existing()) manager->OnShowPopup(this);
}

void PopupBase::OnDisable() {
  if (PopupManager* manager = PopupManager::Existing()) manager->OnHidePopup(this);
  // A copy: a listener may change the list.
  const auto listeners = onPopupClosed;
  for (const auto& listener : listeners)
    if (listener) listener();
}

void PopupBase::OnBackBtnClick() {
  if (!isModal && addToBackStack) OnCloseBtnClick();
}

void PopupBase::OnCloseBtnClick() {
  if (isClosed_) return;
  isClosed_ = true;
  OnCleanUp();
  Hide();
}

void PopupBase::Hide() {
  if (isDestroyed()) return;
  if (hideIsDestroy) {
    gameObject().SetActive(false);
    engine::GameObject::Destroy(&gameObject());
  } else {
    gameObject().SetActive(false);
  }
}
