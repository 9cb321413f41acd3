#pragma once
// Installs the meta-game popups that the client opens (ClientPopups): the
// items of a lamp rub, the equipment popup, the common reward, the world-boss
// lobby and the combat-power change. Once, at start-up.
//
// Main thread only.

class MetaPopupOpeners {
 public:
  MetaPopupOpeners() = delete;
  static void Install();
};
