#pragma once
// Installs what the flying reward icons reach on the main screen: the
// resource bar's counters, the home panel's lamp-ticket counter, the
// stamina counter's delayed refresh, the data listeners and the material
// avatars (SpawnResourceController::Receivers). Once, at start-up.
//
// Main thread only.

class ResourceFlightReceivers {
 public:
  ResourceFlightReceivers() = delete;
  static void Install();
};
