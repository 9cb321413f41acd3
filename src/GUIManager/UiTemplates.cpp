#include "GUIManager/UiTemplates.h"

engine::GameObject* UiTemplates::Instantiate(std::string_view name, std::string rootName,
                                             engine::GameObject* parent) const {
  const auto it = builders_.find(name);
  if (it == builders_.end() || !it->second) return nullptr;
  engine::GameObject* root = engine::GameObject::Create(std::move(rootName), parent);
  root->SetActive(false);
  const Builder builder = it->second;  // a copy: the builder may register templates
  builder(*root);
  return root;
}
