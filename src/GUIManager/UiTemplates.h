#pragma once
// Named templates of the screen and popup managers, in their least form: a
// template is a builder that fills a root object with its components and
// children. Instantiating makes the root inactive under its parent first,
// so that nothing of it wakes before the manager shows it.
//
//   UiTemplates templates;
//   templates.Register("PopupMessage", [](engine::GameObject& root) { root.AddComponent<PopupMessage>(); });
//   engine::GameObject* copy = templates.Instantiate("PopupMessage", "PopupMessage", container);
//
// Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Engine/GameObject.h"

class UiTemplates {
 public:
  using Builder = std::function<void(engine::GameObject& root)>;

  // Registers (or replaces) the template of a name.
  void Register(std::string name, Builder builder) { builders_.insert_or_assign(std::move(name), std::move(builder)); }
  // Registers it unless the name has one.
  void RegisterDefault(std::string name, Builder builder) { builders_.try_emplace(std::move(name), std::move(builder)); }
  bool Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
  // The template of a name, or null.
  const Builder* Find(std::string_view name) const {
    const auto it = builders_.find(name);
    return it != builders_.end() && it->second ? &it->second : nullptr;
  }
  void Clear() { builders_.clear(); }

  // A new, inactive copy named rootName under parent; null when the name
  // has no template.
  engine::GameObject* Instantiate(std::string_view name, std::string rootName, engine::GameObject* parent) const;

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};
