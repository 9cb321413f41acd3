#pragma once
// Signs the player in at start-up and logs in to the request layer: with
// the game-services identity when there is one, with the device identity
// otherwise. The loading screen starts it once its other waits are over;
// the login's answer opens the main screen.
//
// This is the least form: this platform has no game-services sign-in, so a
// sign-in always ends as a failed one and falls back to the device login.
// Analytics events come with the analytics service.
//
// Main thread only.

#include <string>

#include "Engine/GameObject.h"

class SocialManager : public engine::Component {
 public:
  // The first SocialManager created; it survives scene changes.
  static SocialManager* instance();

  // Starts the sign-in.
  void SignIn();
  // The sign-in result: a failure logs in with the device identity.
  void OnAuthenticated(bool success, const std::string& message);
  // Logs in with the device identity.
  void DeviceLogin();
  // The login's completion: on the loading or login screen, a missing
  // display record is made and the main screen opens.
  void OnLoginFinished(bool success);
  bool HasSocialId() const { return !socialId_.empty(); }

  const std::string& deviceId() const { return deviceId_; }

  // The login screen's name (the loading screen's is GameClient's).
  static constexpr const char* kLoginScreen = "Login";

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool inert_ = false;
  std::string socialId_;
  std::string deviceId_;
  std::string socialName_;
};
