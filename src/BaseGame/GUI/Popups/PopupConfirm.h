#pragma once
// The confirmation dialog: a message, an accept button and, when asked, a
// cancel button. A new dialog for every question; the action runs only when
// the player answers, after the dialog has started to close.
//
//   PopupConfirm::Ask(Localization::Get("txt_restart"), [] { GameClient::RestartGame(); },
//                     false, "", Localization::Get("txt_restart_title"));
//
// An empty yes label or title takes the localised default (the accept
// label, and the text whose key is the dialog's template name). The back key
// closes the dialog only while the cancel button is shown, and runs neither
// action unless backAnswersNo is set (then it is the cancel button). This is
// the least form: the dialog's layout comes with its
// template.
//
// Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "GUIManager/PopupBase.h"

class PopupConfirm : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupConfirm";
  // Localisation keys of the default button labels.
  static constexpr std::string_view kAcceptLabelKey = "txt_ok";
  static constexpr std::string_view kCancelLabelKey = "txt_cancel";

  using Action = std::function<void()>;

  static void Ask(const std::string& message, Action onYes, bool showCancel = true,
                  const std::string& yesLabel = {}, const std::string& title = {});
  // Empty labels and title take the defaults.
  static void AskYesNo(const std::string& message, Action onYes, Action onNo, const std::string& yesLabel = {},
                       const std::string& title = {}, const std::string& noLabel = {});
  // The dialog asked last and not yet answered, or null.
  static PopupConfirm* Instance();
  // Clears Instance when it is that dialog, then closes it.
  static void CloseDialog(PopupConfirm* dialog);

  void Setup(const std::string& message, Action onYes, Action onNo, bool showCancel, const std::string& yesLabel,
             const std::string& title, const std::string& noLabel = {});

  void OnYesClick();
  void OnNoClick();
  void OnBackBtnClick() override;

  const std::string& content() const { return content_; }
  const std::string& acceptLabel() const { return acceptLabel_; }
  const std::string& title() const { return title_; }
  bool cancelShown() const { return cancelShown_; }
  const std::string& cancelLabel() const { return cancelLabel_; }

  Action OnYes;
  Action OnNo;
  bool backAnswersNo = false;

 private:
  static PopupConfirm* CreateDialog();

  std::string content_;
  std::string acceptLabel_;
  std::string cancelLabel_;
  std::string title_;
  bool cancelShown_ = false;
};
