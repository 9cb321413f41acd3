/*
 * Puts the transport's questions and errors on screen through the shared popups, and cancels a
 * question itself when no dialog opened for it.
 */
#include "BaseGame/Network/PopupHttpDialogs.h"

#include <utility>

#include "BaseGame/GUI/Popups/PopupConfirm.h"
#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "Engine/Log.h"

void PopupHttpDialogs::AskRetry(Retry dialog) {
  const PopupConfirm* before = PopupConfirm::Instance();
  // onRetry is moved, but onCancel is not, because the fallback below may still call it.
  PopupConfirm::AskYesNo(dialog.message, std::move(dialog.onRetry), dialog.onCancel, dialog.retryLabel, dialog.title,
                         dialog.cancelLabel);
  PopupConfirm* confirm = PopupConfirm::Instance();
  // The same instance as before means that no new dialog was opened.
  if (!confirm || confirm == before) {
    // No popup manager: nobody can answer, so the request ends as cancelled.
    engine::Log::Error("HTTPClient: no dialog for \"" + dialog.message + "\"");
    if (dialog.onCancel) dialog.onCancel();
    return;
  }
  confirm->backAnswersNo = true;
}

void PopupHttpDialogs::ShowError(const std::string& message) { PopupMessage::ShowMessage(MessageType::ERROR, message); }
