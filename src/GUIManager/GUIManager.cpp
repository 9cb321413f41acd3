/*
 * Switches between named full-screen pages, which are built from templates on demand and kept in a
 * registry of weak references. SetScreen looks a name up there, falls back to LoadScreen,
 * deactivates the page that was current and then activates the new one. CurrentScreen and
 * LastScreen are the shared state: SetScreen updates them, and the back key handler reads them to
 * choose where to return. Awake has to settle which instance counts before OnEnable hooks up the
 * back key, because a duplicate skips that step.
 */
#include "GUIManager/GUIManager.h"

#include <utility>

#include "Engine/Log.h"
#include "Engine/Platform.h"
#include "Engine/Runtime.h"
#include "GUIManager/PopupManager.h"
#include "GUIManager/ScreenBase.h"
#include "Utils/PelkoGUIExtensions.h"

namespace {

engine::WeakRef<GUIManager> g_instance;

// "Main" becomes "Screens/ScreenMain". Registering, finding and loading all build the key here, so
// they agree on it.
std::string TemplatePath(std::string_view screenName) {
  return std::string(GUIManager::kScreenPathPrefix) + std::string(screenName);
}

}  // namespace

GUIManager* GUIManager::Instance() {
  if (GUIManager* manager = g_instance.get(); manager && !manager->isDestroyed()) return manager;
  if (!engine::Runtime::HasCurrent()) return nullptr;
  for (engine::GameObject* object : engine::Runtime::Current().Objects()) {
    // A manager that marked itself a duplicate in Awake is passed over, so that one on its way out
    // is not recorded.
    if (auto* manager = object->GetComponent<GUIManager>(); manager && !manager->duplicate_) {
      g_instance = manager;
      return manager;
    }
  }
  return nullptr;
}

void GUIManager::RegisterTemplate(std::string_view name, engine::TemplateBuilder builder, std::string paramsFile) {
  engine::Templates::Register(TemplatePath(name), std::move(builder), std::move(paramsFile));
}

void GUIManager::RegisterTemplate(std::string_view name, engine::RootBuilder builder) {
  engine::Templates::Register(TemplatePath(name), std::move(builder));
}

bool GUIManager::HasTemplate(std::string_view name) { return engine::Templates::Find(TemplatePath(name)) != nullptr; }

void GUIManager::ClearTemplates() { engine::Templates::Clear(kScreenPathPrefix); }

void GUIManager::Awake() {
  if (GUIManager* other = g_instance.get(); other && other != this && !other->isDestroyed()) {
    // Tells OnEnable not to bind the back key for an object that is already being destroyed.
    duplicate_ = true;
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  g_instance = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  if (!ScreenContainerObject) ScreenContainerObject = engine::GameObject::Create("ScreenContainer", &gameObject());
  ClearScreen();  // whatever the scene left in the container
  engine::Platform::Current().SetTargetFrameRate(kTargetFrameRate);
}

void GUIManager::OnEnable() {
  if (duplicate_) return;
  // Once: a handler added at every enable would go back once per enable.
  if (!backSubscribed_) {
    backSubscribed_ = true;
    if (backAction.bindings().empty()) backAction.AddBinding(engine::Input::KeyPath(engine::Key::Back));
    backAction.performed.AddListener([this](const engine::InputAction&) { BackAction_performed(); });
  }
  backAction.Enable();
}

void GUIManager::OnDestroy() {
  // The comparison lets a duplicate go without clearing the record of the real instance.
  if (g_instance.get() == this) g_instance.reset();
}

ScreenBase* GUIManager::Registered(const std::string& name) const {
  const auto it = screens_.find(name);
  if (it == screens_.end()) return nullptr;
  // The entry may outlive its screen. A dead or destroyed one counts as not registered, which
  // makes SetScreen load a new copy.
  ScreenBase* screen = it->second.get();
  return screen && !screen->isDestroyed() ? screen : nullptr;
}

ScreenBase* GUIManager::LoadScreen(const std::string& screenName) {
  engine::GameObject* container = ScreenContainer();
  if (!container) return nullptr;
  // Built inactive, so that nothing of the screen wakes before it is current.
  const engine::TemplatePtr source = engine::Templates::Get(TemplatePath(screenName));
  if (!source) return nullptr;
  engine::GameObject* root = engine::Instantiate(*source, container, false);
  if (!root) return nullptr;
  root->SetName("Screen" + screenName);
  root->transform().localScale = glm::vec3(1.f);
  auto* screen = root->GetComponent<ScreenBase>();
  if (!screen) {
    engine::GameObject::Destroy(root);
    return nullptr;
  }
  // Overwrites the entry of a destroyed screen with the same name; a plain insert would keep the
  // stale reference.
  screens_.insert_or_assign(screenName, screen);
  return screen;
}

ScreenBase* GUIManager::SetScreen(const std::string& requested, const std::function<void()>& onScreenActive) {
  // A copy: the name may be LastScreen itself, which changes below.
  const std::string screenName = requested;
  ScreenBase* screen = Registered(screenName);
  if (!screen) screen = LoadScreen(screenName);
  if (!screen) {
    // Made before anything changes: the screen that is up stays up.
    engine::Log::Error("GUIManager: no screen named " + screenName);
    return nullptr;
  }
  // Asking for the current screen again skips the switch. Otherwise LastScreen would become equal
  // to CurrentScreen and the back key would lose its target.
  if (CurrentScreen != screenName) {
    LastScreen = CurrentScreen;
    if (ScreenBase* current = Registered(CurrentScreen)) {
      // Called before the deactivation, so the hook runs before the screen's objects are switched
      // off.
      current->OnDeactive();
      current->gameObject().SetActive(false);
    }
    CurrentScreen = screenName;
  }
  // A copy made after ClearScreen under the current name is activated too.
  if (!screen->gameObject().activeSelf()) screen->gameObject().SetActive(true);
  screen->OnActive();
  if (onScreenActive) onScreenActive();
  return screen;
}

ScreenBase* GUIManager::GetCurrentScreen() const { return CurrentScreen.empty() ? nullptr : Registered(CurrentScreen); }

void GUIManager::ClearScreen() {
  if (engine::GameObject* container = ScreenContainer()) PelkoGUIExtensions::DestroyChildren(container->transform());
  // The names stay, so a later SetScreen with the current name finds no entry and loads a new copy
  // without recording a switch.
  screens_.clear();
}

void GUIManager::BackAction_performed() {
  if (PopupManager* popups = PopupManager::Existing(); popups && popups->HaveBackStackPopup()) {
    popups->OnBackBtnClick();
    return;
  }
  ScreenBase* screen = GetCurrentScreen();
  if (!screen) return;
  if (screen->OnBackBtnClick()) return;
  // With CurrentScreen "Battle" and LastScreen "Main", this makes "Main" current and LastScreen
  // "Battle". After the very first screen LastScreen is still empty, so the key does nothing here.
  if (CurrentScreen != LastScreen && !LastScreen.empty()) SetScreen(LastScreen);
}
