#include "GUIManager/UiTemplates.h"

engine::GameObject* UiTemplates::Instantiate(std::string_view name, std::string rootName,
                                             engine::GameObject* parent) const {
  const Builder* found = Find(name);
  if (!found) return nullptr;
  const Builder builder = *found;  // a copy: the builder may register templates
  engine::GameObject* root = engine::GameObject::Create(std::move(rootName), parent);
  root->SetActive(false);
  builder(*root);
  return root;
}
