#pragma once
// A behaviour tree as data: JSON read and checked once against a task
// registry, then built for any number of units (BehaviorTree::Instantiate).
//
//   {
//     "variables": {
//       "PlayerPos": {"type": "vector"},
//       "guns": {"type": "objectList", "value": ["GunLeft", "GunRight"]}
//     },
//     "tickBudget": 256,
//     "root": {"task": "Repeater", "child": {"task": "Sequence", "children": [
//       {"task": "GetPlayerPos", "MainPos": {"var": "PlayerPos"}},
//       {"task": "Wait", "label": "rest", "duration": 1.5}
//     ]}}
//   }
//
// A node names its kind in "task", may carry a "label" (shown in
// diagnostics), holds "children" (composites) or "child" (decorators), and
// gives its fields by name: a constant, or {"var": name} to bind a shared
// field to a tree variable of the same type. Variable types are object,
// objectList, bool, int, float, text and vector; a variable may give its
// starting "value" (objects as child paths below the unit, see
// ConstantReader). "tickBudget" caps the task runs of one tick.
//
// Anything else is an error that names the file and the node: an unknown
// key, task or field, a constant of the wrong type, a binding to a missing
// variable or one of another type, or a binding of a field that is not
// shared.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

#include "Engine/Behavior/TaskRegistry.h"

namespace engine {

class BehaviorTreeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BehaviorTreeAsset {
  struct Field {
    const TaskField* field = nullptr;
    std::string variable;          // bound to this tree variable, or
    boost::json::value constant;   // this constant (checked)
  };
  struct Node {
    const TaskKind* kind = nullptr;
    std::string label;
    std::string path;  // "root", "root.children[2]", "root.child"
    std::vector<Field> fields;
    std::vector<Node> children;
  };
  struct VariableDef {
    std::string name;
    VariableType type = VariableType::Float;
    boost::json::value value;  // null: the type's starting value
  };

  std::string name;  // the file, for diagnostics
  int tickBudget = 0;  // 0: the tree's default
  std::vector<VariableDef> variables;
  Node root;

  // Reads and checks a tree; throws BehaviorTreeError ("<name>: <where>: <what>").
  static std::shared_ptr<const BehaviorTreeAsset> Parse(std::string_view text, std::string name,
                                                        const TaskRegistry& registry = TaskRegistry::Default());
  // The tree at a resource path (engine::Resources, e.g. "Behavior/BossA")
  // against the default registry, read once and kept; throws
  // BehaviorTreeError when it is missing or wrong.
  static std::shared_ptr<const BehaviorTreeAsset> Load(std::string_view path);
};

}  // namespace engine
