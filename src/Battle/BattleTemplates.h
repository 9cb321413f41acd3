#pragma once
// The battle's objects are engine templates (engine::Templates: damage
// dealers, hit effects, monsters, registered by resource path); this adds
// what draws them. Instantiate makes an inactive copy, so that nothing of
// it wakes before whoever made it places and activates it, and dresses it.
//
//   engine::Templates::Register("Monsters/ZomThuong", [](engine::GameObject& root) { ... });
//   engine::GameObject* zombie = BattleTemplates::Instantiate(*engine::Templates::Find("Monsters/ZomThuong"));
//
// Main thread only.

#include <functional>
#include <string_view>

#include "Engine/GameObject.h"
#include "Engine/Templates/Templates.h"

class UnitVisual;

class BattleTemplates {
 public:
  BattleTemplates() = delete;

  // A new, inactive, dressed copy of the template under the parent (a root
  // object without one), named after the last part of its path.
  static engine::GameObject* Instantiate(const engine::Template& tmpl, engine::GameObject* parent = nullptr);

  // What draws the battle's objects: it runs on every new copy of a
  // template (with the template's path) and on the visual object of each
  // unit the content makes (with the unit's template path), and adds
  // pictures and visuals. The battle on screen installs it; headless there
  // is none, and nothing of the battle's rules may depend on it.
  using Dresser = std::function<void(engine::GameObject& object, std::string_view name)>;
  static void SetDresser(Dresser dresser);
  static void Dress(engine::GameObject& object, std::string_view name);
  // A unit's visual object under its root, made for the unit's template
  // path: what the dresser makes of it, a plain visual that keeps the
  // facing when it makes none.
  static UnitVisual& MakeUnitVisual(engine::GameObject& root, std::string_view path);
};
