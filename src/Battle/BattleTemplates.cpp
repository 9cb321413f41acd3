/*
 * Makes inactive template copies and passes them to one shared dresser, which adds what draws
 * them; with no dresser set, dressing does nothing.
 */
#include "Battle/BattleTemplates.h"

#include "Battle/UnitVisual.h"

namespace {
BattleTemplates::Dresser& TheDresser() {
  static BattleTemplates::Dresser dresser;
  return dresser;
}
}  // namespace

engine::GameObject* BattleTemplates::Instantiate(const engine::Template& tmpl, engine::GameObject* parent) {
  engine::GameObject* root = engine::Instantiate(tmpl, parent, false);
  if (root) Dress(*root, tmpl.path);
  return root;
}

void BattleTemplates::SetDresser(Dresser dresser) { TheDresser() = std::move(dresser); }

void BattleTemplates::Dress(engine::GameObject& object, std::string_view name) {
  if (const Dresser& dresser = TheDresser()) dresser(object, name);
}

UnitVisual& BattleTemplates::MakeUnitVisual(engine::GameObject& root, std::string_view path) {
  engine::GameObject* look = engine::GameObject::Create("Visual", &root);
  Dress(*look, path);
  // Looked up after dressing, so a visual added by the dresser is kept and a plain one is added
  // only without it.
  auto* visual = look->GetComponent<UnitVisual>();
  return visual ? *visual : *look->AddComponent<UnitVisual>();
}
