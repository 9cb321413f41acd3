#pragma once
// The main screen, in its least form: the screen the logins open and the
// client compares with before it shows a reward or the combat-power popup.
// Its feature groups come with the main screen itself.
//
// Main thread only.

#include "GUIManager/ScreenBase.h"

class ScreenMain : public ScreenBase {
 public:
  // Registers the screen's template under the main screen's name.
  static void Register();

  // Starts the main music; leaving, the battle music.
  void OnActive() override;
  void OnDeactive() override;
};
