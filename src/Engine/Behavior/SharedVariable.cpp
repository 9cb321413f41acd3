/*
 * Names the variable types, gives their starting values and stores the variables of a tree, which
 * are found by a linear search over their names.
 */
#include "Engine/Behavior/SharedVariable.h"

namespace engine {
namespace {

// Indexed by VariableType in both directions, so the order has to be that of the enum: "int" is
// entry 3, as is VariableType::Int.
constexpr std::string_view kTypeNames[] = {"object", "objectList", "bool", "int", "float", "text", "vector"};

}  // namespace

std::string_view VariableTypeName(VariableType type) { return kTypeNames[static_cast<int>(type)]; }

bool FindVariableType(std::string_view name, VariableType* type) {
  for (std::size_t i = 0; i < std::size(kTypeNames); ++i) {
    if (kTypeNames[i] != name) continue;
    *type = static_cast<VariableType>(i);
    return true;
  }
  return false;
}

// The C++ type of each result picks the variant's alternative, which has to match the type: a
// plain 0 for Float would store an int, and std::get<float> would then throw.
VariableValue DefaultValue(VariableType type) {
  switch (type) {
    case VariableType::Object: return ObjectRef();
    case VariableType::ObjectList: return ObjectList();
    case VariableType::Bool: return false;
    case VariableType::Int: return 0;
    case VariableType::Float: return 0.f;
    case VariableType::Text: return std::string();
    case VariableType::Vector: return glm::vec3(0.f);
  }
  return false;
}

Variable* Blackboard::Add(std::string name, VariableType type) {
  if (Find(name)) return nullptr;
  // Each variable has its own allocation because bound fields keep its raw pointer, which has to
  // stay valid while the vector grows.
  variables_.push_back(std::make_unique<Variable>(Variable{std::move(name), type, DefaultValue(type)}));
  return variables_.back().get();
}

Variable* Blackboard::Find(std::string_view name) {
  for (auto& v : variables_)
    if (v->name == name) return v.get();
  return nullptr;
}

const Variable* Blackboard::Find(std::string_view name) const {
  for (const auto& v : variables_)
    if (v->name == name) return v.get();
  return nullptr;
}

}  // namespace engine
