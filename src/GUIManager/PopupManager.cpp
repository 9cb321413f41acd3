#include "GUIManager/PopupManager.h"

#include <algorithm>
#include <utility>

#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "GUIManager/PopupBase.h"
#include "GUIManager/UiTemplates.h"

namespace {

engine::WeakRef<PopupManager> g_instance;

UiTemplates& Templates() {
  static UiTemplates templates;
  return templates;
}

template <class T>
std::vector<T*> Live(const std::vector<engine::WeakRef<T>>& refs) {
  std::vector<T*> out;
  for (const auto& ref : refs)
    if (T* t = ref.get()) out.push_back(t);
  return out;
}

}  // namespace

PopupManager* PopupManager::Existing() {
  if (PopupManager* manager = g_instance.get(); manager && !manager->isDestroyed()) return manager;
  if (!engine::Runtime::HasCurrent()) return nullptr;
  for (engine::GameObject* object : engine::Runtime::Current().Objects()) {
    if (object->name() != kContainerName) continue;
    if (auto* manager = object->GetComponent<PopupManager>()) {
      g_instance = manager;
      return manager;
    }
  }
  return nullptr;
}

PopupManager* PopupManager::instance() {
  if (PopupManager* manager = Existing()) return manager;
  if (!engine::Runtime::HasCurrent()) return nullptr;
  // Made on first use where the scene has no container.
  auto* container = engine::GameObject::Create(std::string(kContainerName));
  engine::GameObject::DontDestroyOnLoad(container);
  return container->AddComponent<PopupManager>();
}

void PopupManager::RegisterTemplate(std::string name, Builder builder) {
  Templates().Register(std::move(name), std::move(builder));
}

void PopupManager::RegisterDefaultTemplate(std::string name, Builder builder) {
  Templates().RegisterDefault(std::move(name), std::move(builder));
}

bool PopupManager::HasTemplate(std::string_view name) { return Templates().Has(name); }

void PopupManager::ClearTemplates() { Templates().Clear(); }

void PopupManager::Awake() {
  if (!g_instance.get() || g_instance->isDestroyed()) g_instance = this;
  ClearAll();
}

void PopupManager::OnDestroy() {
  if (g_instance.get() == this) g_instance.reset();
}

engine::GameObject* PopupManager::GetPopupObj(const std::string& popupName) {
  return Templates().Instantiate(popupName, popupName, &gameObject());
}

engine::GameObject* PopupManager::GetPopup(const std::string& popupName) {
  engine::GameObject* root = GetPopupObj(popupName);
  if (!root) {
    engine::Log::Error("PopupManager: no popup named " + popupName);
    return nullptr;
  }
  root->SetActive(true);
  root->transform().localPosition = glm::vec3(0.f);
  return root;
}

void PopupManager::ClearAll() {
  const std::vector<engine::GameObject*> children = gameObject().children();
  for (engine::GameObject* child : children) {
    // Hidden first, so that their disable hooks leave the lists now.
    child->SetActive(false);
    engine::GameObject::Destroy(child);
  }
  active_.clear();
}

void PopupManager::OnBackBtnClick() {
  while (!backStackPopups_.empty() && !backStackPopups_.back().get()) backStackPopups_.pop_back();
  if (!backStackPopups_.empty()) backStackPopups_.back()->OnBackBtnClick();
}

void PopupManager::OnCreatePopup(PopupBase* /*popup*/) {}

void PopupManager::OnShowPopup(PopupBase* popup) {
  if (!popup) return;
  const bool listed = std::any_of(active_.begin(), active_.end(), [&](const auto& p) { return p.get() == popup; });
  if (!listed && popup->countingActive) active_.emplace_back(popup);
  if (popup->addToBackStack) backStackPopups_.emplace_back(popup);
}

void PopupManager::OnHidePopup(PopupBase* popup) {
  if (!popup) return;
  const auto first = std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p.get() == popup; });
  if (first != active_.end()) active_.erase(first);
  // The first entry from the top; the others keep their order.
  const auto top = std::find_if(backStackPopups_.rbegin(), backStackPopups_.rend(),
                                [&](const auto& p) { return p.get() == popup; });
  if (top != backStackPopups_.rend()) backStackPopups_.erase(std::next(top).base());
}

std::vector<PopupBase*> PopupManager::activePopups() const { return Live(active_); }

std::vector<PopupBase*> PopupManager::backStackPopups() const { return Live(backStackPopups_); }
