#pragma once
// The component on the popup container: it makes popup copies by name,
// keeps the popups on screen that count as active and the back stack.
//
//   PopupManager::RegisterTemplate("PopupMessage", [](engine::GameObject& root) {
//     root.AddComponent<PopupMessage>();
//   });
//   engine::GameObject* object = PopupManager::instance()->GetPopup("PopupMessage");
//
// A popup's template is a builder registered under the popup's name: it
// fills the popup's root object, made inactive under the container, with
// the popup's components and children. This is the least form: the popup
// queue and the back key come with the full popup framework.
//
// Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/GameObject.h"
#include "GUIManager/UiTemplates.h"

class PopupBase;

class PopupManager : public engine::Component {
 public:
  using Builder = UiTemplates::Builder;

  // The recorded instance; else the PopupManager of the object named
  // "PopupContainer", which is then recorded; else a new "PopupContainer"
  // with its manager when a runtime is current.
  static PopupManager* instance();
  // The recorded or found instance; never makes one.
  static PopupManager* Existing();
  static constexpr std::string_view kContainerName = "PopupContainer";

  static void RegisterTemplate(std::string name, Builder builder);
  // Registers the template unless the name has one already.
  static void RegisterDefaultTemplate(std::string name, Builder builder);
  static bool HasTemplate(std::string_view name);
  static void ClearTemplates();

  // A new copy of the popup, shown at once (null when the name has no
  // template, logged).
  engine::GameObject* GetPopup(const std::string& popupName);
  // A new, inactive copy of the popup under the container; null without a
  // template.
  engine::GameObject* GetPopupObj(const std::string& popupName);

  // Destroys every popup under the container.
  void ClearAll();

  bool HaveBackStackPopup() const { return !backStackPopups_.empty(); }
  // Hands the back key to the topmost popup of the back stack.
  void OnBackBtnClick();

  // Called by PopupBase's hooks.
  void OnCreatePopup(PopupBase* popup);
  void OnShowPopup(PopupBase* popup);
  void OnHidePopup(PopupBase* popup);

  // Popups on screen that count as active, in the order they were shown.
  std::vector<PopupBase*> activePopups() const;
  // The back stack, bottom first.
  std::vector<PopupBase*> backStackPopups() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<engine::WeakRef<PopupBase>> active_;
  std::vector<engine::WeakRef<PopupBase>> backStackPopups_;
};
