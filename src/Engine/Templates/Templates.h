#pragma once
// Object templates: named builders that make an object tree and wire its
// references as they make it, so nothing is ever cloned from a live object.
// Per-template values (weapon stats, mover fields, popup flags) are rows of
// a JSON file under data/templates/: an object of rows keyed by template path.
//
//   Templates::Register("Weapons/Gun", [](TemplateBuild& b) {
//     auto* gun = b.root().AddComponent<Gun>();
//     gun->damage = b.params().at("damage").to_number<int>();
//     auto* muzzle = GameObject::Create("Muzzle", &b.root());
//     muzzle->AddComponent<SpriteRenderer>()->sprite = b.Sprite("weapons/gun_muzzle");
//     gun->bullet = b.Find("Weapons/Bullet");
//   }, "templates/weapons");
//   GameObject* gun = Instantiate(*Templates::Find("Weapons/Gun"), hand, /*active=*/false);
//
// An instance is built under its inactive root, so nothing on it wakes while
// it is made; an inactive instance wakes nothing until it is enabled.
// Anything a builder cannot find (a sprite, a clip, a template, a component,
// its parameter row) is reported with the template's path: logged in play,
// and a failure of Templates::CheckAll, which instantiates every registered
// template headless in strict mode.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/GameObject.h"
#include "Engine/Render/Sprite.h"

namespace engine {

class TemplateBuild;
using TemplateBuilder = std::function<void(TemplateBuild&)>;
// A builder that only fills the root (adds its components and children).
using RootBuilder = std::function<void(GameObject& root)>;

struct Template {
  std::string path;
  TemplateBuilder build;
  std::string paramsFile;  // resource path of its rows ("templates/weapons"), or empty
};

// A template held by what makes copies of it (a pool): it stays alive, and
// stays the same template, when its path is registered again.
using TemplatePtr = std::shared_ptr<const Template>;

class Templates {
 public:
  // Registers (or replaces: a new template) a template. Main thread, at
  // start-up or before first use.
  static void Register(std::string path, TemplateBuilder builder, std::string paramsFile = {});
  static void Register(std::string path, RootBuilder builder);
  // Registers (or replaces) a template made before (Make) under the path.
  static void Register(std::string path, TemplatePtr made);
  // Registers it unless the path has one.
  static void RegisterDefault(std::string path, TemplateBuilder builder, std::string paramsFile = {});
  static void RegisterDefault(std::string path, RootBuilder builder);
  // A template that is not registered (its path names its copies).
  static TemplatePtr Make(std::string path, TemplateBuilder builder, std::string paramsFile = {});
  static TemplatePtr Make(std::string path, RootBuilder builder);
  static const Template* Find(std::string_view path);
  // The same, shared; null when the path has none.
  static TemplatePtr Get(std::string_view path);
  // Every registered path, sorted.
  static std::vector<std::string> Paths();
  // Forgets every template and the cached parameter files (tests).
  static void Clear();
  // Forgets the templates whose paths start with the prefix.
  static void Clear(std::string_view prefix);

  // Instantiates every registered template, inactive, in a runtime of its
  // own, reporting every missing reference: one line per problem, in path
  // order ("Weapons/Gun: missing sprite 'weapons/gun_muzzle'"); empty when
  // every template is whole.
  static std::vector<std::string> CheckAll();

  // For lookups made during a build (sprites, clips, sounds...): records a
  // missing reference of the template being built; outside a build, or in
  // play, it is logged.
  static void ReportMissing(std::string_view kind, std::string_view key);
};

// Builds an instance of the template under `parent` (null: a root of the
// active scene), named after the last part of its path, placed at the
// parent's origin or at the given world placement, active or not.
GameObject* Instantiate(const Template& source, GameObject* parent = nullptr, bool active = true);
GameObject* Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr, bool active = true);
// By path: null (reported) when no template has it.
GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr, bool active = true);

// What a builder works with while it makes one instance.
class TemplateBuild {
 public:
  GameObject& root() const { return *root_; }
  const Template& source() const { return *source_; }
  // The template's parameter row; an empty object without a parameter file.
  const boost::json::object& params() const { return *params_; }

  // A template the instance refers to (a bullet, an effect); null and
  // reported when missing.
  const Template* Find(std::string_view path);
  // A template instantiated under `parent` (the root when null).
  GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr, bool active = true);
  // A sprite or a sprite-sheet clip of the game's atlas; null and reported
  // when missing.
  SpriteRef Sprite(std::string_view key);
  const SpriteClip* Clip(std::string_view sheet, std::string_view clip);
  // A component the template needs on one of its objects (`what` names it
  // in the report); null and reported when missing.
  template <class T>
  T* Require(const GameObject& object, std::string_view what) {
    if (T* found = object.GetComponent<T>()) return found;
    Missing("component", PathOf(object) + ":" + std::string(what));
    return nullptr;
  }
  void Missing(std::string_view kind, std::string_view key);
  // The object's path below the instance's root ("Muzzle/Flash"; "" for the root).
  std::string PathOf(const GameObject& object) const;

 private:
  friend GameObject* Instantiate(const Template&, GameObject*, bool);
  TemplateBuild(const Template& source, GameObject& root, const boost::json::object& params)
      : source_(&source), root_(&root), params_(&params) {}
  const Template* source_;
  GameObject* root_;
  const boost::json::object* params_;
};

}  // namespace engine
