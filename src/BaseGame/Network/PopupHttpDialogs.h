#pragma once
// The HTTP transport's dialogs on the client's popups: the retry question is
// a confirmation dialog (retry, cancel; the back key cancels too, so every
// dialog ends in exactly one of the two), the error message the toast in
// the error style. The client's services install it at start-up.
//
// Main thread only.

#include <string>

#include "BaseGame/Network/HttpDialogs.h"

class PopupHttpDialogs final : public HttpDialogs {
 public:
  void AskRetry(Retry dialog) override;
  void ShowError(const std::string& message) override;
};
