#pragma once
// The combat-power change notice, in its least form: it keeps the old and
// the new power, shows them (to the log) once its delay of real time has
// passed, and closes itself a while after. The counting animation comes
// with the popup's layout.
//
// Main thread only.

#include <cstdint>
#include <string_view>

#include "Engine/Routine.h"
#include "GUIManager/PopupBase.h"

class PopupUpdateChienLuc : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupUpdateChienLuc";
  // How long the notice stays once shown (real time).
  static constexpr double kShownSeconds = 2.0;

  // Closes an open notice and shows the change after delay seconds.
  static void ShowChange(int64_t oldPower, int64_t newPower, float delay);
  static PopupUpdateChienLuc* instance();

  int64_t oldPower() const { return oldPower_; }
  int64_t newPower() const { return newPower_; }
  // The delay has passed.
  bool shown() const { return shown_; }

 private:
  engine::Routine ShowRoutine(float delay);

  int64_t oldPower_ = 0;
  int64_t newPower_ = 0;
  bool shown_ = false;
};
