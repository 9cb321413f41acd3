#pragma once
// Templates of the UI framework, in their least form: a template is a
// builder that fills a root object with its components and children. A copy
// is made inactive under its parent first, so that nothing of it wakes
// before it is placed and shown.
//
//   UiTemplates templates;
//   templates.Register("PopupMessage", [](engine::GameObject& root) { root.AddComponent<PopupMessage>(); });
//   engine::GameObject* copy = templates.Instantiate("PopupMessage", "PopupMessage", container);
//
// The screen and popup managers keep their templates by screen and popup
// name; the game's other templates (effects, drops, list items), which the
// object pools spawn by path, are in Resources() by their resource path.
// A template is shared: a pool made from it keeps it alive, and
// registering a name again makes a new template (and so a new pool).
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/GameObject.h"

class UiTemplate {
 public:
  using Builder = std::function<void(engine::GameObject& root)>;

  UiTemplate(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

  const std::string& name() const { return name_; }
  // A new copy under parent (a root without one) named rootName, or the
  // template's name when that is empty; active only when asked, once built.
  engine::GameObject* Instantiate(engine::GameObject* parent = nullptr, bool active = false,
                                  std::string rootName = {}) const;

 private:
  std::string name_;
  Builder builder_;
};

using UiTemplateRef = std::shared_ptr<const UiTemplate>;

class UiTemplates {
 public:
  using Builder = UiTemplate::Builder;

  // Registers (or replaces) the template of a name (or path: the copies
  // are named after its last part); an empty builder removes it.
  void Register(std::string name, Builder builder);
  // Registers it unless the name has one.
  void RegisterDefault(std::string name, Builder builder);
  bool Has(std::string_view name) const { return templates_.find(name) != templates_.end(); }
  // The template of a name, or null.
  UiTemplateRef Find(std::string_view name) const;
  void Clear() { templates_.clear(); }

  // A new, inactive copy named rootName under parent; null when the name
  // has no template.
  engine::GameObject* Instantiate(std::string_view name, std::string rootName, engine::GameObject* parent) const;

  // The game's templates by resource path.
  static UiTemplates& Resources();

 private:
  std::map<std::string, UiTemplateRef, std::less<>> templates_;
};
