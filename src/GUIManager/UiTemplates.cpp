/*
 * Makes UI objects from registered builder functions. Register stores an immutable template under
 * its full name, Find hands out a shared reference to it, and Instantiate runs its builder on a
 * fresh root. Replacing or clearing an entry leaves references already handed out valid.
 */
#include "GUIManager/UiTemplates.h"

engine::GameObject* UiTemplate::Instantiate(engine::GameObject* parent, bool active, std::string rootName) const {
  engine::GameObject* root = engine::GameObject::Create(rootName.empty() ? name_ : std::move(rootName), parent);
  root->SetActive(false);
  if (builder_) {
    const Builder builder = builder_;  // a copy: the builder may register templates
    builder(*root);
  }
  // The builder may have destroyed its own root, which must then not be activated.
  if (active && !root->isDestroyed()) root->SetActive(true);
  return root;
}

void UiTemplates::Register(std::string name, Builder builder) {
  if (!builder) {
    templates_.erase(name);
    return;
  }
  // Copies of "effects/Hit" are named "Hit", while the entry stays under the full path. The short
  // name is taken before name is moved from.
  const size_t slash = name.find_last_of('/');
  std::string copyName = slash == std::string::npos ? name : name.substr(slash + 1);
  templates_.insert_or_assign(std::move(name), std::make_shared<const UiTemplate>(std::move(copyName), std::move(builder)));
}

void UiTemplates::RegisterDefault(std::string name, Builder builder) {
  if (!Has(name)) Register(std::move(name), std::move(builder));
}

UiTemplateRef UiTemplates::Find(std::string_view name) const {
  const auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second;
}

engine::GameObject* UiTemplates::Instantiate(std::string_view name, std::string rootName,
                                             engine::GameObject* parent) const {
  const UiTemplateRef found = Find(name);
  return found ? found->Instantiate(parent, false, std::move(rootName)) : nullptr;
}

UiTemplates& UiTemplates::Resources() {
  static UiTemplates resources;
  return resources;
}
