#pragma once
// The loading screen: the first screen of every run and of every restart.
// It runs the start-up sequence, one wait per step, tested once a frame:
//   1. the asset-bundle loader exists;
//   2. the configuration: the loader's local road is started unless a load
//      is under way, then awaited; a configuration that cannot be read ends
//      the sequence with an error message and the restart prompt;
//   3. the local server's database has loaded its tables;
//   4. the game-services sign-in starts, whose login opens the main screen.
// It shows a status text for each step and the version text. The back key
// does nothing here; the screen destroys itself 0.5 s after it is left.
//
// This is the least form: the ads facade's start, which the sequence waits
// for before the sign-in, comes with the ads facade.
//
// Main thread only.

#include <string>
#include <string_view>

#include "Engine/Routine.h"
#include "GUIManager/ScreenBase.h"

class ScreenLoading : public ScreenBase {
 public:
  // The loading screen last activated, while it exists.
  static ScreenLoading* instance();
  // Registers the screen's template and its status text for the request
  // layer's logins.
  static void Register();

  // Localisation keys of the status texts.
  static constexpr std::string_view kStartKey = "txt_loading_start";
  static constexpr std::string_view kConfigKey = "txt_loading_config";
  static constexpr std::string_view kDatabaseKey = "txt_loading_database";
  static constexpr std::string_view kSignInKey = "txt_loading_sign_in";
  static constexpr std::string_view kConfigFailedKey = "msg_config_failed";
  static constexpr float kDestroyDelaySeconds = 0.5f;

  // The version text followed by the native build tag and, when there is a
  // configuration version, its major part.
  static std::string VersionLabel();

  void OnActive() override;
  void OnDeactive() override;
  bool OnBackBtnClick() override { return true; }

  std::string lbLoading;
  std::string lbVersion;
  void SetStatus(const std::string& text);

 private:
  engine::Routine BootRoutine();
  engine::RoutineHandle boot_;
};
