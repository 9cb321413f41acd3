#pragma once
// The component on the popup container ("PopupContainer"): it makes popup
// copies by name, shows them at once or queues them, keeps the popups on
// screen that count as active and the back stack through which the back key
// reaches the topmost popup that takes part in it.
//
//   PopupManager::RegisterTemplate("PopupMessage", [](engine::GameObject& root) {
//     root.AddComponent<PopupMessage>();
//   });
//   engine::GameObject* object = PopupManager::instance()->GetPopup("PopupMessage");
//
// A popup's template is one of the engine's templates, at "Popups/" + its
// name, registered under the popup's name: it fills the popup's root object,
// made inactive under the container, with the popup's components and
// children (its flags may come from its row in data/templates/popups.json);
// a name without one is looked up again on each request, so a template
// registered later serves.
//
// The queue: each frame, while the queue is not disabled and no counting
// popup is on screen, the popup at the front of the queue is shown; one a
// frame, and one destroyed before its turn is dropped. Popups that do not
// count (countingActive false) never hold the queue back.
//
// Main thread only.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/GameObject.h"
#include "Engine/Templates/Templates.h"

class PopupBase;

class PopupManager : public engine::Component {
 public:
  static constexpr std::string_view kContainerName = "PopupContainer";
  static constexpr std::string_view kPopupPathPrefix = "Popups/";
  // The game's popup rows (flags), keyed by template path.
  static constexpr std::string_view kTemplateRows = "templates/popups";
  // The local position of a popup placed at its default position.
  static constexpr glm::vec3 POPUP_DEFAULT_POSITION{0.f, 0.f, 0.f};

  // The recorded instance; else the PopupManager of the object named
  // "PopupContainer", which is then recorded; else a new "PopupContainer"
  // with its manager when a runtime is current.
  static PopupManager* instance();
  // The recorded or found instance; never makes one.
  static PopupManager* Existing();

  static void RegisterTemplate(std::string_view name, engine::TemplateBuilder builder, std::string paramsFile = {});
  static void RegisterTemplate(std::string_view name, engine::RootBuilder builder);
  // Registers the template unless the name has one already.
  static void RegisterDefaultTemplate(std::string_view name, engine::TemplateBuilder builder,
                                      std::string paramsFile = {});
  static void RegisterDefaultTemplate(std::string_view name, engine::RootBuilder builder);
  static bool HasTemplate(std::string_view name);
  static void ClearTemplates();

  // A new copy of the popup, shown at once (its hooks run), then placed at
  // the default position or the given local one. Null, logged, when the
  // name has no template; nothing changes then.
  engine::GameObject* GetPopup(const std::string& popupName, bool useDefaultPos = true,
                               glm::vec3 position = POPUP_DEFAULT_POSITION, bool isMultiInstance = false);
  // A new, hidden copy placed the same way and put at the back of the queue.
  engine::GameObject* GetPopupInQueue(const std::string& popupName, bool useDefaultPos = true,
                                      glm::vec3 position = POPUP_DEFAULT_POSITION, bool isMultiInstance = false);
  // A new, inactive copy under the container (every call makes one); null
  // without a template.
  engine::GameObject* GetPopupObj(const std::string& popupName, bool isMultiInstance = false);
  // The popup's template, or null.
  engine::TemplatePtr GetPopupPref(const std::string& popupName);

  // Destroys every popup under the container; queued ones are dropped.
  void ClearAll();

  bool HaveBackStackPopup() const;
  // Hands the back key to the topmost popup of the back stack.
  void OnBackBtnClick();

  // Called by PopupBase's hooks.
  void OnCreatePopup(PopupBase* popup);
  void OnShowPopup(PopupBase* popup);
  void OnHidePopup(PopupBase* popup);

  // While true the queue waits.
  bool DisablePopupQueue = false;

  // Popups on screen that count as active, in the order they were shown.
  std::vector<PopupBase*> activePopups() const;
  // The back stack, bottom first.
  std::vector<PopupBase*> backStackPopups() const;
  // Popups waiting in the queue, front first.
  std::vector<PopupBase*> queuePopups() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // GetPopupObj, logged when there is no template.
  engine::GameObject* MakeCopy(const std::string& popupName);

  std::vector<engine::WeakRef<PopupBase>> active_;
  std::vector<engine::WeakRef<PopupBase>> backStack_;
  std::deque<engine::WeakRef<PopupBase>> queue_;
};
