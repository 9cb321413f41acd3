#pragma once
// Object templates of the battle (damage dealers, hit effects, monsters)
// and the registry of those the game ships, by resource path. A template is
// a builder that fills a new root object with its components and children;
// it is instantiated inactive, so that nothing of it wakes before whoever
// made it places and activates it.
//
//   auto bullet = ObjectTemplate::Make("Bullet", [](engine::GameObject& root) {
//     root.AddComponent<SatThuongDanBayCls>();
//   });
//   BattleTemplates::Register("Monsters/ZomThuong", zombie);
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/GameObject.h"

class UnitVisual;

struct ObjectTemplate {
  using Builder = std::function<void(engine::GameObject& root)>;

  std::string name;
  Builder build;

  static std::shared_ptr<const ObjectTemplate> Make(std::string name, Builder build);
  // A new, inactive copy named after the template under the parent (a root
  // object without one).
  engine::GameObject* Instantiate(engine::GameObject* parent = nullptr) const;
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

class BattleTemplates {
 public:
  BattleTemplates() = delete;

  // Registers (or replaces) the template at a resource path.
  static void Register(std::string path, TemplateRef tmpl);
  // The template at the path; null when there is none.
  static TemplateRef Find(std::string_view path);
  static void Clear();

  // What draws the battle's objects: it runs on every new copy of a
  // template (with the template's name) and on the visual object of each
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
