#pragma once
// What the libraries below the client read from it, installed at start-up:
// the configuration holder's bundle texts (the loaded bundle's text assets)
// and its restart action (GameClient::RestartGame), and the local server's
// busy indicator (the network-loading popup); and the HTTP transport's
// dialogs on the client's popups (PopupHttpDialogs). The client context is the
// GameClient instance itself, installed when it wakes.
//
//   ClientServices::Install();      // once, before the configuration loads
//
// Main thread only.

class ClientServices {
 public:
  ClientServices() = delete;

  static void Install();
  // Takes them out again (tests, tools).
  static void Uninstall();
};
