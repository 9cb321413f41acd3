#pragma once
// The single, long-lived owner of the full-screen pages (loading, login,
// main, battle ...): it makes a screen from its template the first time it
// is asked for by name, keeps every screen it made by name, switches the
// current screen (deactivating the previous one), remembers the previous one
// for the back key, and routes the back key first to the popups and then to
// the screens. It sets the application's target frame rate (60).
//
//   GUIManager::RegisterTemplate("Main", [](engine::GameObject& root) {
//     root.AddComponent<ScreenMain>();
//   });
//   GUIManager::Instance()->SetScreen("Main");
//
// A screen's template is one of the engine's templates, at "Screens/Screen"
// + its name, registered under the screen's name: it fills the screen's root
// object, made inactive under the screen container, with the screen's
// components and children.
//
// The back key (Escape, the phone's back button: the action backAction)
// goes to the topmost popup of the popup manager's back stack when there is
// one; otherwise the current screen may handle it (OnBackBtnClick), and when
// it does not, the manager goes back to LastScreen. Because SetScreen
// records the screen it leaves, a second back key returns again.
//
// Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Engine/GameObject.h"
#include "Engine/Input/InputAction.h"
#include "Engine/Templates/Templates.h"

namespace engine {
class Camera;
}
class ScreenBase;

class GUIManager : public engine::Component {
 public:
  static constexpr std::string_view kScreenPathPrefix = "Screens/Screen";
  static constexpr int kTargetFrameRate = 60;

  // The instance; when none is recorded, the first GUIManager of the scene.
  static GUIManager* Instance();

  // Registers (or replaces) the template of a screen name.
  static void RegisterTemplate(std::string_view name, engine::TemplateBuilder builder, std::string paramsFile = {});
  static void RegisterTemplate(std::string_view name, engine::RootBuilder builder);
  static bool HasTemplate(std::string_view name);
  // Forgets every template (tests).
  static void ClearTemplates();

  // Makes the named screen current. A screen not registered (or destroyed)
  // is made first; when it cannot be made, an error is logged, null is
  // answered and nothing changes: the screen that is up stays up. Otherwise
  // another current screen gets OnDeactive, is deactivated and becomes
  // LastScreen; the screen is activated, gets OnActive (also when it already
  // was current, without any deactivation), then onScreenActive runs.
  ScreenBase* SetScreen(const std::string& screenName, const std::function<void()>& onScreenActive = {});
  // Makes a copy of the screen's template under the container (keeping the
  // template's active state, calling no hook) and registers it; null when
  // there is no template or it has no ScreenBase (that copy is destroyed).
  ScreenBase* LoadScreen(const std::string& screenName);
  // The registered screen of CurrentScreen, or null.
  ScreenBase* GetCurrentScreen() const;
  // Destroys every screen and empties the registry; CurrentScreen and
  // LastScreen keep their values.
  void ClearScreen();
  // What the back key does (see above).
  void BackAction_performed();

  // The current screen's name; empty at start.
  std::string CurrentScreen;
  // The name of the screen that was current before; empty at start.
  std::string LastScreen;

  // Set in the scene. Without a screen container the manager makes one as
  // its own child when it starts.
  engine::WeakRef<engine::GameObject> ScreenContainerObject;
  engine::WeakRef<engine::GameObject> PopupManagerTransform;
  engine::WeakRef<engine::GameObject> TopCanvasTransform;
  // The battle's on-screen stick; the battle shows, hides and reads it.
  engine::WeakRef<engine::GameObject> joystick;
  engine::WeakRef<engine::Camera> uiCam;
  // The platform's back key, bound to "<Keyboard>/back" unless the scene
  // binds it otherwise before the manager is enabled.
  engine::InputAction backAction{"Back", engine::InputAction::Type::Button};

  // Parent of every screen copy.
  engine::GameObject* ScreenContainer() const { return ScreenContainerObject.get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  ScreenBase* Registered(const std::string& name) const;

  std::map<std::string, engine::WeakRef<ScreenBase>, std::less<>> screens_;
  bool duplicate_ = false;
  bool backSubscribed_ = false;
};
