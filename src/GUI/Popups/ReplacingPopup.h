#pragma once
// The way the meta-game's popups open: one open copy per popup class, kept
// in the class's static instance; opening destroys an open copy and asks
// the popup manager for a new one by the popup's name (its template is
// registered at first use: the popup's component alone).
//
//   PopupListItem* popup = ReplacingPopup<PopupListItem>::Open();
//
// Main thread only.

#include <string>

#include "Engine/GameObject.h"
#include "GUIManager/PopupManager.h"

template <class Popup>
class ReplacingPopup {
 public:
  // The open copy, or null.
  static Popup* Instance() {
    Popup* popup = instance_.get();
    return popup && !popup->isDestroyed() ? popup : nullptr;
  }
  // A new, shown copy in place of the open one; null without a popup manager.
  static Popup* Open() {
    if (Popup* open = Instance()) {
      open->gameObject().SetActive(false);
      engine::GameObject::Destroy(&open->gameObject());
    }
    instance_ = nullptr;
    PopupManager* manager = PopupManager::instance();
    if (!manager) return nullptr;
    const std::string name(Popup::kPopupName);
    PopupManager::RegisterDefaultTemplate(name, [](engine::GameObject& root) { root.AddComponent<Popup>(); });
    engine::GameObject* object = manager->GetPopup(name);
    Popup* popup = object ? object->GetComponent<Popup>() : nullptr;
    instance_ = popup;
    return popup;
  }

 private:
  inline static engine::WeakRef<Popup> instance_;
};
