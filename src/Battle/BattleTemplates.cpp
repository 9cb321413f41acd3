#include "Battle/BattleTemplates.h"

#include "Battle/UnitVisual.h"

namespace {
std::map<std::string, TemplateRef, std::less<>>& Registry() {
  static std::map<std::string, TemplateRef, std::less<>> registry;
  return registry;
}

BattleTemplates::Dresser& TheDresser() {
  static BattleTemplates::Dresser dresser;
  return dresser;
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
  BattleTemplates::Dress(*root, name);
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

void BattleTemplates::SetDresser(Dresser dresser) { TheDresser() = std::move(dresser); }

void BattleTemplates::Dress(engine::GameObject& object, std::string_view name) {
  if (const Dresser& dresser = TheDresser()) dresser(object, name);
}

UnitVisual& BattleTemplates::MakeUnitVisual(engine::GameObject& root, std::string_view path) {
  engine::GameObject* look = engine::GameObject::Create("Visual", &root);
  Dress(*look, path);
  auto* visual = look->GetComponent<UnitVisual>();
  return visual ? *visual : *look->AddComponent<UnitVisual>();
}
