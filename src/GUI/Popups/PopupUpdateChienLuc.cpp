/*
 * Runs a timed notice: ShowChange stores both powers on a fresh popup, then starts the routine
 * that reads them, logs the change and closes the popup.
 */
#include "GUI/Popups/PopupUpdateChienLuc.h"

#include <string>

#include "Engine/Log.h"
#include "GUI/Popups/ReplacingPopup.h"

PopupUpdateChienLuc* PopupUpdateChienLuc::instance() { return ReplacingPopup<PopupUpdateChienLuc>::Instance(); }

void PopupUpdateChienLuc::ShowChange(int64_t oldPower, int64_t newPower, float delay) {
  PopupUpdateChienLuc* popup = ReplacingPopup<PopupUpdateChienLuc>::Open();
  if (!popup) return;
  popup->oldPower_ = oldPower;
  popup->newPower_ = newPower;
  popup->StartCoroutine(popup->ShowRoutine(delay));
}

engine::Routine PopupUpdateChienLuc::ShowRoutine(float delay) {
  // A delay of zero or less skips the wait. With 0.5 the change is shown at 0.5 seconds and the
  // popup closes at 2.5.
  if (delay > 0) co_await engine::WaitForSecondsRealtime{delay};
  shown_ = true;
  engine::Log::Info("PopupUpdateChienLuc: combat power " + std::to_string(oldPower_) + " -> " +
                    std::to_string(newPower_));
  co_await engine::WaitForSecondsRealtime{kShownSeconds};
  OnCloseBtnClick();
}
