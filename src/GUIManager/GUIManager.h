#pragma once
// The single, long-lived owner of the full-screen pages: it makes a screen
// from its template the first time it is asked for by name, keeps every
// screen it made by name, and switches the current one.
//
//   GUIManager::RegisterTemplate("Main", [](engine::GameObject& root) {
//     root.AddComponent<ScreenMain>();
//   });
//   GUIManager::Instance()->SetScreen("Main");
//
// A screen's template is a builder registered under the screen's name: it
// fills the screen's root object, made inactive under the screen container,
// with the screen's components and children. This is the least form: the
// back key, the frame-rate target and templates from data files come with
// the full screen manager.
//
// Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Engine/GameObject.h"
#include "GUIManager/UiTemplates.h"

class ScreenBase;

class GUIManager : public engine::Component {
 public:
  using Builder = UiTemplates::Builder;

  // The instance; when none is recorded, the first GUIManager of the scene.
  static GUIManager* Instance();

  // Registers (or replaces) the template of a screen name.
  static void RegisterTemplate(std::string name, Builder builder);
  static bool HasTemplate(std::string_view name);
  // Forgets every template (tests).
  static void ClearTemplates();

  // Makes the named screen current: a screen that is not registered (or was
  // destroyed) is made first; another current screen gets OnDeactive and is
  // deactivated, and becomes LastScreen; then the screen is activated, gets
  // OnActive, and onScreenActive runs. A name without a template logs an
  // error and changes nothing (null).
  ScreenBase* SetScreen(const std::string& screenName, const std::function<void()>& onScreenActive = {});
  // Makes a copy of the screen's template under the container and registers
  // it; null when there is no template or it has no ScreenBase.
  ScreenBase* LoadScreen(const std::string& screenName);
  // The registered screen of CurrentScreen, or null.
  ScreenBase* GetCurrentScreen() const;
  // Destroys every screen and empties the registry; CurrentScreen and
  // LastScreen keep their values.
  void ClearScreen();

  // The current screen's name; empty at start.
  std::string CurrentScreen;
  // The name of the screen that was current before; empty at start.
  std::string LastScreen;

  // Parent of every screen copy (a child of the manager's object).
  engine::GameObject* ScreenContainer() const { return container_.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  ScreenBase* Registered(const std::string& name) const;

  engine::WeakRef<engine::GameObject> container_;
  std::map<std::string, engine::WeakRef<ScreenBase>, std::less<>> screens_;
  bool duplicate_ = false;
};
