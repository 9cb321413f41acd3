#include "Battle/BattleTemplates.h"

namespace {
std::map<std::string, TemplateRef, std::less<>>& Registry() {
  static std::map<std::string, TemplateRef, std::less<>> registry;
  return registry;
}
}  // namespace

TemplateRef ObjectTemplate::Make(std::string name, Builder build) {
  auto made = std::make_shared<ObjectTemplate>();
  made->name = std::move(name);
  made->build = std::move(build);
  return made;
}

engine::GameObject* ObjectTemplate::Instantiate(engine::GameObject* parent) const {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  root->SetActive(false);
  if (build) build(*root);
  return root;
}

void BattleTemplates::Register(std::string path, TemplateRef tmpl) {
  Registry().insert_or_assign(std::move(path), std::move(tmpl));
}

TemplateRef BattleTemplates::Find(std::string_view path) {
  const auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second;
}

void BattleTemplates::Clear() { Registry().clear(); }
