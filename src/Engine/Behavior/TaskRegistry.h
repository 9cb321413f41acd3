#pragma once
// The kinds of tasks a behaviour tree's data may name, with the fields each
// takes. The engine registers its composites, decorators and Wait; a game
// library registers its own task kinds at start-up:
//
//   registry.Register<ChaseHero>("ChaseHero")
//       .Field("targetObject", &ChaseHero::targetObject)   // a SharedObject
//       .Field("stopDistance", &ChaseHero::stopDistance);  // a SharedFloat
//
// A field of a Shared<T> member is shared: the data gives it a constant or
// binds it to a tree variable of the same type. A field of a plain bool,
// int, float, std::string or glm::vec3 member takes a constant only. Kinds
// are looked up by name; a name registered again replaces the kind.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/json/value.hpp>

#include "Engine/Behavior/BehaviorTask.h"
#include "Engine/Behavior/SharedVariable.h"

namespace engine {

class GameObject;

enum class TaskCategory : uint8_t { Action, Conditional, Composite, Decorator };

// How constants of the data become values. Objects are named by a path of
// child names below the tree's own object ("Gun/Muzzle"; "." is the object
// itself); null is none.
class ConstantReader {
 public:
  // Checks a constant of the type; the message of what is wrong, or empty.
  static std::string Check(VariableType type, const boost::json::value& value);
  // The value of a checked constant. Objects resolve below `owner`; a path
  // that names nothing throws std::runtime_error with the path.
  static VariableValue Read(VariableType type, const boost::json::value& value, GameObject* owner);
};

struct TaskField {
  std::string name;
  VariableType type;
  bool shared;
  // Sets the field of a task of its kind: binds it to `variable` when not
  // null (shared fields only), else gives it the constant.
  std::function<void(BehaviorTask&, Variable* variable, const VariableValue& constant)> apply;
};

struct TaskKind {
  std::string name;
  TaskCategory category;
  std::function<std::unique_ptr<BehaviorTask>()> make;
  std::vector<TaskField> fields;

  const TaskField* FindField(std::string_view field) const;
};

template <class T>
class TaskKindBuilder;

class TaskRegistry {
 public:
  // The registry trees are read against: the engine's kinds and whatever
  // the game registered.
  static TaskRegistry& Default();
  // A registry with the engine's kinds only.
  TaskRegistry();

  template <class T>
  TaskKindBuilder<T> Register(std::string name);
  const TaskKind* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }

 private:
  template <class T>
  friend class TaskKindBuilder;
  TaskKind& Put(std::string name, TaskCategory category, std::function<std::unique_ptr<BehaviorTask>()> make);

  std::map<std::string, TaskKind, std::less<>> kinds_;
};

namespace detail {
template <class M>
struct FieldTraits {
  static constexpr bool kPlain = std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
                                 std::is_same_v<M, std::string> || std::is_same_v<M, glm::vec3>;
  static_assert(kPlain, "a task field is a Shared<T> or a plain bool, int, float, std::string or glm::vec3");
  static constexpr bool kShared = false;
  using Value = M;
};
template <class T>
struct FieldTraits<Shared<T>> {
  static constexpr bool kShared = true;
  using Value = T;
};
}  // namespace detail

template <class T>
class TaskKindBuilder {
 public:
  TaskKindBuilder(TaskKind& kind) : kind_(&kind) {}

  template <class M>
  TaskKindBuilder& Field(std::string name, M T::*member) {
    using Traits = detail::FieldTraits<M>;
    using V = typename Traits::Value;
    TaskField field{std::move(name), VariableTypeOf<V>::value, Traits::kShared, {}};
    field.apply = [member](BehaviorTask& task, Variable* variable, const VariableValue& constant) {
      M& target = static_cast<T&>(task).*member;
      if constexpr (Traits::kShared) {
        target.Bind(variable);
        if (!variable) target.Set(std::get<V>(constant));
      } else {
        target = std::get<V>(constant);
      }
    };
    kind_->fields.push_back(std::move(field));
    return *this;
  }

 private:
  TaskKind* kind_;
};

template <class T>
TaskKindBuilder<T> TaskRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<BehaviorTask, T>);
  TaskCategory category = TaskCategory::Action;
  if constexpr (std::is_base_of_v<CompositeTask, T>)
    category = TaskCategory::Composite;
  else if constexpr (std::is_base_of_v<DecoratorTask, T>)
    category = TaskCategory::Decorator;
  else if constexpr (std::is_base_of_v<ConditionalTask, T>)
    category = TaskCategory::Conditional;
  return TaskKindBuilder<T>(Put(std::move(name), category, [] { return std::make_unique<T>(); }));
}

}  // namespace engine
