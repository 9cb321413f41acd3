#pragma once
// What the HTTP transport shows the player: the retry dialog after a failed
// transfer and the error message. The client's services install the popup
// form (PopupHttpDialogs) at start-up; until one is installed a failure is only logged and ends in the
// request's failure callback, as if the player had cancelled.

#include <functional>
#include <memory>
#include <string>

class HttpDialogs {
 public:
  struct Retry {
    std::string message;
    std::string title;  // empty: no title
    std::string retryLabel;
    std::string cancelLabel;
    std::function<void()> onRetry;
    std::function<void()> onCancel;
  };

  virtual ~HttpDialogs() = default;
  // The dialog runs exactly one of the two actions, when the player picks.
  virtual void AskRetry(Retry dialog) = 0;
  // The message popup in the error style.
  virtual void ShowError(const std::string& message) = 0;

  static HttpDialogs* Current();
  // Installs the dialogs (null removes them); answers the previous ones.
  static std::shared_ptr<HttpDialogs> Install(std::shared_ptr<HttpDialogs> dialogs);
};
