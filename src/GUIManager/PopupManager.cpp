/*
 * Makes popup copies from templates and tracks them in three lists of weak references: counting
 * popups on screen, the back stack and the waiting queue. GetPopup activates its copy at once,
 * while GetPopupInQueue leaves it inactive until Update activates it. Either way the popup's own
 * enable hook calls OnShowPopup and its disable hook calls OnHidePopup, and these two keep the
 * first two lists current. Entries can die without notice, so readers filter them out or remove
 * them first.
 */
#include "GUIManager/PopupManager.h"

#include <algorithm>
#include <utility>

#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "GUIManager/PopupBase.h"

namespace {

engine::WeakRef<PopupManager> g_instance;

// "PopupMessage" becomes "Popups/PopupMessage", the key shared by registration and lookup.
std::string TemplatePath(std::string_view popupName) {
  return std::string(PopupManager::kPopupPathPrefix) + std::string(popupName);
}

// Copies out the living entries in their order and leaves the list itself alone, so const methods
// can use it.
template <class T, class Container>
std::vector<T*> Live(const Container& refs) {
  std::vector<T*> out;
  for (const auto& ref : refs)
    if (T* t = ref.get(); t && !t->isDestroyed()) out.push_back(t);
  return out;
}

bool Holds(const std::vector<engine::WeakRef<PopupBase>>& list, const PopupBase* popup) {
  return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.get() == popup; });
}

}  // namespace

PopupManager* PopupManager::Existing() {
  if (PopupManager* manager = g_instance.get(); manager && !manager->isDestroyed()) return manager;
  if (!engine::Runtime::HasCurrent()) return nullptr;
  for (engine::GameObject* object : engine::Runtime::Current().Objects()) {
    // The search goes by object name as well as component, so a PopupManager on an object with
    // another name is not found this way.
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

void PopupManager::RegisterTemplate(std::string_view name, engine::TemplateBuilder builder, std::string paramsFile) {
  engine::Templates::Register(TemplatePath(name), std::move(builder), std::move(paramsFile));
}

void PopupManager::RegisterTemplate(std::string_view name, engine::RootBuilder builder) {
  engine::Templates::Register(TemplatePath(name), std::move(builder));
}

void PopupManager::RegisterDefaultTemplate(std::string_view name, engine::TemplateBuilder builder,
                                           std::string paramsFile) {
  engine::Templates::RegisterDefault(TemplatePath(name), std::move(builder), std::move(paramsFile));
}

void PopupManager::RegisterDefaultTemplate(std::string_view name, engine::RootBuilder builder) {
  engine::Templates::RegisterDefault(TemplatePath(name), std::move(builder));
}

bool PopupManager::HasTemplate(std::string_view name) { return engine::Templates::Find(TemplatePath(name)) != nullptr; }

void PopupManager::ClearTemplates() { engine::Templates::Clear(kPopupPathPrefix); }

void PopupManager::Awake() {
  // A living manager that is already recorded keeps its place; a later one does not take over.
  if (!g_instance.get() || g_instance->isDestroyed()) g_instance = this;
  ClearAll();
}

void PopupManager::OnDestroy() {
  // Another manager's destruction must not clear the record of the one in use.
  if (g_instance.get() == this) g_instance.reset();
}

engine::TemplatePtr PopupManager::GetPopupPref(const std::string& popupName) {
  return engine::Templates::Get(TemplatePath(popupName));
}

engine::GameObject* PopupManager::GetPopupObj(const std::string& popupName, bool /*isMultiInstance*/) {
  const engine::TemplatePtr source = GetPopupPref(popupName);
  if (!source) return nullptr;
  // Built inactive, so that nothing of it wakes before it is shown.
  engine::GameObject* root = engine::Instantiate(*source, &gameObject(), false);
  if (root) root->SetName(popupName);
  return root;
}

engine::GameObject* PopupManager::MakeCopy(const std::string& popupName) {
  engine::GameObject* root = GetPopupObj(popupName);
  if (!root) engine::Log::Error("PopupManager: no popup named " + popupName);
  return root;
}

engine::GameObject* PopupManager::GetPopup(const std::string& popupName, bool useDefaultPos, glm::vec3 position,
                                           bool /*isMultiInstance*/) {
  engine::GameObject* root = MakeCopy(popupName);
  if (!root) return nullptr;
  // Activating runs the enable hook, which enters the popup in the manager's lists before this
  // method returns.
  root->SetActive(true);
  root->transform().localPosition = useDefaultPos ? POPUP_DEFAULT_POSITION : position;
  return root;
}

engine::GameObject* PopupManager::GetPopupInQueue(const std::string& popupName, bool useDefaultPos,
                                                  glm::vec3 position, bool /*isMultiInstance*/) {
  engine::GameObject* root = MakeCopy(popupName);
  if (!root) return nullptr;
  root->transform().localPosition = useDefaultPos ? POPUP_DEFAULT_POSITION : position;
  // A copy without a PopupBase is not queued, so Update will not show it; the caller gets it back
  // inactive.
  if (auto* popup = root->GetComponent<PopupBase>()) queue_.emplace_back(popup);
  return root;
}

void PopupManager::Update() {
  if (DisablePopupQueue || queue_.empty()) return;
  // Popups destroyed without their hide being reported would otherwise hold the queue back for
  // good.
  std::erase_if(active_, [](const auto& p) { return !p.get() || p->isDestroyed(); });
  if (!active_.empty()) return;
  // A copy of the reference, because pop_front destroys the element it came from.
  const engine::WeakRef<PopupBase> next = queue_.front();
  // Removed before it is shown, so hooks that run on activation see a queue without it. With
  // counting popups A and B queued, one frame shows A, which enters active_; B then waits until A
  // is hidden. A dead entry at the front uses up its frame.
  queue_.pop_front();
  if (PopupBase* popup = next.get(); popup && !popup->isDestroyed()) popup->gameObject().SetActive(true);
}

void PopupManager::ClearAll() {
  // A copy of the list, so that hooks which add or remove children cannot disturb the loop.
  const std::vector<engine::GameObject*> children = gameObject().children();
  for (engine::GameObject* child : children) {
    // Hidden first, so that their disable hooks leave the lists now.
    child->SetActive(false);
    engine::GameObject::Destroy(child);
  }
  // The queue is not emptied here. Its popups are children of the container and are destroyed
  // above, and Update discards their entries as their turns come.
  active_.clear();
}

// Dead entries do not count, so the back key falls through to the screens when nothing living is
// left.
bool PopupManager::HaveBackStackPopup() const { return !Live<PopupBase>(backStack_).empty(); }

void PopupManager::OnBackBtnClick() {
  while (!backStack_.empty() && (!backStack_.back().get() || backStack_.back()->isDestroyed())) backStack_.pop_back();
  // The popup is not popped here; it leaves the stack through OnHidePopup once it is deactivated.
  // One that ignores the key, or is still playing its closing animation, therefore stays on top
  // and receives the next key too.
  if (!backStack_.empty()) backStack_.back()->OnBackBtnClick();
}

// Waking changes no list; a popup is entered when it is shown.
void PopupManager::OnCreatePopup(PopupBase* /*popup*/) {}

void PopupManager::OnShowPopup(PopupBase* popup) {
  if (!popup) return;
  // The check keeps a popup from being counted twice, since OnHidePopup removes a single entry.
  if (popup->countingActive && !Holds(active_, popup)) active_.emplace_back(popup);
  if (popup->addToBackStack) backStack_.emplace_back(popup);
}

void PopupManager::OnHidePopup(PopupBase* popup) {
  if (!popup) return;
  // Both lists are searched whatever the popup's flags say now, so a flag changed while it was on
  // screen leaves no entry behind.
  const auto first = std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p.get() == popup; });
  if (first != active_.end()) active_.erase(first);
  // The first entry from the top; the others keep their order.
  const auto top =
      std::find_if(backStack_.rbegin(), backStack_.rend(), [&](const auto& p) { return p.get() == popup; });
  // Turns the reverse iterator into the forward one that erase needs. With the stack A, B, C and B
  // hidden, top is at B, next(top) is at A, and its base() points to B.
  if (top != backStack_.rend()) backStack_.erase(std::next(top).base());
}

std::vector<PopupBase*> PopupManager::activePopups() const { return Live<PopupBase>(active_); }

std::vector<PopupBase*> PopupManager::backStackPopups() const { return Live<PopupBase>(backStack_); }

std::vector<PopupBase*> PopupManager::queuePopups() const { return Live<PopupBase>(queue_); }
