#pragma once
// Shared variables of a behaviour tree: named, typed values that the tree
// stores and that several tasks read and write. A task field of a shared
// type holds either a constant or, when the tree's data binds it, the tree
// variable of that name: a write through the field is then seen by every
// task that reads the variable, also by the next task in the same tick.
//
//   engine::SharedFloat stopDistance;         // a constant 0 until bound
//   float d = stopDistance.Get();
//   engine::SharedVector3 target;
//   target.Set(hero);                         // the variable, or the constant
//
// Object values are weak references: a variable that named an object
// reads empty once the object is destroyed.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/GameObject.h"

namespace engine {

using ObjectRef = WeakRef<GameObject>;
using ObjectList = std::vector<ObjectRef>;

enum class VariableType : uint8_t { Object, ObjectList, Bool, Int, Float, Text, Vector };

// The data name of a type ("object", "objectList", "bool", "int", "float",
// "text", "vector"); FindVariableType answers false for another name.
std::string_view VariableTypeName(VariableType type);
bool FindVariableType(std::string_view name, VariableType* type);

// In the order of VariableType.
using VariableValue = std::variant<ObjectRef, ObjectList, bool, int, float, std::string, glm::vec3>;

template <class T>
struct VariableTypeOf;
template <>
struct VariableTypeOf<ObjectRef> : std::integral_constant<VariableType, VariableType::Object> {};
template <>
struct VariableTypeOf<ObjectList> : std::integral_constant<VariableType, VariableType::ObjectList> {};
template <>
struct VariableTypeOf<bool> : std::integral_constant<VariableType, VariableType::Bool> {};
template <>
struct VariableTypeOf<int> : std::integral_constant<VariableType, VariableType::Int> {};
template <>
struct VariableTypeOf<float> : std::integral_constant<VariableType, VariableType::Float> {};
template <>
struct VariableTypeOf<std::string> : std::integral_constant<VariableType, VariableType::Text> {};
template <>
struct VariableTypeOf<glm::vec3> : std::integral_constant<VariableType, VariableType::Vector> {};

// One variable of a tree. Its type never changes.
struct Variable {
  std::string name;
  VariableType type;
  VariableValue value;
};

// The value a type starts with: none, empty, false, 0, "" or the zero vector.
VariableValue DefaultValue(VariableType type);

template <class T>
class Shared {
 public:
  static constexpr VariableType kType = VariableTypeOf<T>::value;

  Shared() = default;
  Shared(T constant) : constant_(std::move(constant)) {}

  // The bound variable's value, or the constant.
  const T& Get() const { return variable_ ? std::get<T>(variable_->value) : constant_; }
  // Writes the bound variable (every task that reads it sees the value), or
  // the constant when unbound.
  void Set(T value) {
    if (variable_)
      variable_->value = std::move(value);
    else
      constant_ = std::move(value);
  }
  // The object named (null when none or destroyed).
  GameObject* object() const
    requires std::is_same_v<T, ObjectRef>
  {
    return Get().get();
  }

  bool IsBound() const { return variable_ != nullptr; }
  // The name of the bound variable; empty when unbound.
  std::string_view variableName() const { return variable_ ? std::string_view(variable_->name) : std::string_view(); }
  // Binds to a variable of this type (the loader checks the type); null unbinds.
  void Bind(Variable* variable) { variable_ = variable; }
  // Unbound, with the type's starting value.
  void Clear() {
    variable_ = nullptr;
    constant_ = T{};
  }

 private:
  Variable* variable_ = nullptr;
  T constant_{};
};

using SharedObject = Shared<ObjectRef>;
using SharedObjectList = Shared<ObjectList>;
using SharedBool = Shared<bool>;
using SharedInt = Shared<int>;
using SharedFloat = Shared<float>;
using SharedString = Shared<std::string>;
using SharedVector3 = Shared<glm::vec3>;

// The variables of one tree. Variables are added before the tasks bind to
// them and are never removed, so a bound field's variable lives as long as
// the tree.
class Blackboard {
 public:
  Blackboard() = default;
  Blackboard(const Blackboard&) = delete;
  Blackboard& operator=(const Blackboard&) = delete;

  // Adds a variable with the type's starting value; null when the name is taken.
  Variable* Add(std::string name, VariableType type);
  Variable* Find(std::string_view name);
  const Variable* Find(std::string_view name) const;
  std::size_t size() const { return variables_.size(); }

  // Sets a variable of type T; false (and nothing changes) when there is no
  // variable of that name and type.
  template <class T>
  bool Set(std::string_view name, T value) {
    Variable* v = Find(name);
    if (!v || v->type != VariableTypeOf<T>::value) return false;
    v->value = std::move(value);
    return true;
  }
  // The value of a variable of type T; null when there is none.
  template <class T>
  const T* Get(std::string_view name) const {
    const Variable* v = Find(name);
    if (!v || v->type != VariableTypeOf<T>::value) return nullptr;
    return &std::get<T>(v->value);
  }

 private:
  std::vector<std::unique_ptr<Variable>> variables_;  // in the order added
};

}  // namespace engine
