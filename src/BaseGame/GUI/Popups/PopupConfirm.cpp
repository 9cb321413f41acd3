/*
 * Builds a confirmation dialog per question and carries the player's answer back to the caller.
 * Ask and AskYesNo go through CreateDialog, which records the new dialog in g_instance, and then
 * through Setup, which stores texts and actions. Both buttons close the dialog first and run their
 * action afterwards.
 */
#include "BaseGame/GUI/Popups/PopupConfirm.h"

#include <string>
#include <utility>

#include "Engine/Log.h"
#include "GUIManager/PopupManager.h"
#include "Localization/Localization.h"

namespace {
engine::WeakRef<PopupConfirm> g_instance;
}  // namespace

PopupConfirm* PopupConfirm::Instance() {
  PopupConfirm* dialog = g_instance.get();
  return dialog && !dialog->isDestroyed() ? dialog : nullptr;
}

PopupConfirm* PopupConfirm::CreateDialog() {
  PopupManager* manager = PopupManager::instance();
  if (!manager) return nullptr;
  PopupManager::RegisterDefaultTemplate(std::string(kPopupName), [](engine::GameObject& root) {
    root.AddComponent<PopupConfirm>();
  });
  // The template is registered before the popup is requested by name.
  engine::GameObject* object = manager->GetPopup(std::string(kPopupName));
  PopupConfirm* dialog = object ? object->GetComponent<PopupConfirm>() : nullptr;
  // The newest dialog takes the place of an older one, and a failed creation stores null.
  g_instance = dialog;
  return dialog;
}

void PopupConfirm::Ask(const std::string& message, Action onYes, bool showCancel, const std::string& yesLabel,
                       const std::string& title) {
  if (PopupConfirm* dialog = CreateDialog()) dialog->Setup(message, std::move(onYes), {}, showCancel, yesLabel, title);
}

void PopupConfirm::AskYesNo(const std::string& message, Action onYes, Action onNo, const std::string& yesLabel,
                            const std::string& title, const std::string& noLabel) {
  if (PopupConfirm* dialog = CreateDialog())
    dialog->Setup(message, std::move(onYes), std::move(onNo), true, yesLabel, title, noLabel);
}

void PopupConfirm::Setup(const std::string& message, Action onYes, Action onNo, bool showCancel,
                         const std::string& yesLabel, const std::string& title, const std::string& noLabel) {
  content_ = message;
  acceptLabel_ = yesLabel.empty() ? Localization::Get(kAcceptLabelKey) : yesLabel;
  cancelShown_ = showCancel;
  // With showCancel false the label is empty even if noLabel was given; with it true, an empty
  // noLabel takes the localised default.
  cancelLabel_ = !showCancel ? std::string() : noLabel.empty() ? Localization::Get(kCancelLabelKey) : noLabel;
  OnYes = std::move(onYes);
  OnNo = std::move(onNo);
  title_ = title.empty() ? Localization::Get(kPopupName) : title;
  engine::Log::Info("dialog: " + title_ + ": " + content_);
}

void PopupConfirm::CloseDialog(PopupConfirm* dialog) {
  if (!dialog) return;
  // Closing an older dialog must not clear the reference to a newer one, hence the comparison.
  if (g_instance.get() == dialog) g_instance.reset();
  if (!dialog->isDestroyed()) dialog->OnCloseBtnClick();
}

void PopupConfirm::OnYesClick() {
  // Taken first: closing may destroy the dialog with its actions.
  const Action action = OnYes;
  CloseDialog(this);
  if (action) action();
}

void PopupConfirm::OnNoClick() {
  const Action action = OnNo;
  CloseDialog(this);
  if (action) action();
}

void PopupConfirm::OnBackBtnClick() {
  if (!cancelShown_) return;
  if (backAnswersNo) {
    OnNoClick();
  } else {
    // This path leaves g_instance set; Instance() stops returning the dialog once it is destroyed.
    OnCloseBtnClick();
  }
}
