/*
 * Reads a behaviour tree from JSON into an asset that any number of trees can be built from. Parse
 * hands the text to a Reader, which checks the variables first and then the nodes from the root
 * down, with each field checked against its task kind. The first mistake throws a
 * BehaviorTreeError that says where it is, so an asset that is returned has passed every check
 * here. Load adds a cache by path on top.
 */
#include "Engine/Behavior/BehaviorTreeAsset.h"

#include <map>

#include "Engine/Application.h"
#include "Engine/Json.h"

namespace engine {
namespace {

// Serves one parse: it carries the name for messages and the variables declared so far, against
// which bindings are checked.
class Reader {
 public:
  Reader(std::string name, const TaskRegistry& registry) : name_(std::move(name)), registry_(registry) {}

  // Joins name, place and reason, as in "Behavior/BossA: tickBudget: expected a whole number from
  // 1 to 1000000". An empty place is left out.
  [[noreturn]] void Fail(std::string_view where, std::string_view what) const {
    std::string text = name_;
    if (!where.empty()) text += ": " + std::string(where);
    text += ": " + std::string(what);
    throw BehaviorTreeError(text);
  }

  void ReadTop(const boost::json::value& top, BehaviorTreeAsset& asset) {
    if (!top.is_object()) Fail("", "a tree is an object with a \"root\"");
    const auto& o = top.as_object();
    for (const auto& [key, value] : o) {
      if (key == "variables") {
        ReadVariables(value, asset);
      } else if (key == "tickBudget") {
        // The range is checked on the 64-bit value, before the cast to int could cut it. A number
        // held as a double is refused.
        if (!value.is_int64() || value.as_int64() <= 0 || value.as_int64() > 1'000'000)
          Fail("tickBudget", "expected a whole number from 1 to 1000000");
        asset.tickBudget = static_cast<int>(value.as_int64());
      } else if (key != "root") {
        // Unknown keys are errors, so a misspelt "tickBudget" is reported instead of being
        // ignored.
        Fail("", "unknown key \"" + std::string(key) + "\"");
      }
    }
    // Variables first, so that bindings anywhere can be checked.
    const auto* root = o.if_contains("root");
    if (!root) Fail("", "no \"root\"");
    ReadNode(*root, "root", asset.root);
  }

  void ReadVariables(const boost::json::value& v, BehaviorTreeAsset& asset) {
    if (!v.is_object()) Fail("variables", "expected an object of variables");
    for (const auto& [key, def] : v.as_object()) {
      const std::string where = "variable \"" + std::string(key) + "\"";
      if (!def.is_object()) Fail(where, "expected an object with a \"type\"");
      BehaviorTreeAsset::VariableDef var;
      var.name = key;
      // The type is looked up ahead of the loop because the value is checked against it, whichever
      // key comes first in the file.
      const auto* type = def.as_object().if_contains("type");
      if (!type || !type->is_string()) Fail(where, "no \"type\"");
      if (!FindVariableType(type->as_string(), &var.type))
        Fail(where, "unknown type \"" + std::string(type->as_string()) + "\"");
      for (const auto& [k, value] : def.as_object()) {
        if (k == "type") continue;
        if (k != "value") Fail(where, "unknown key \"" + std::string(k) + "\"");
        // Check answers an empty text for a good value and the reason for a bad one.
        if (std::string bad = ConstantReader::Check(var.type, value); !bad.empty()) Fail(where, bad);
        var.value = value;
      }
      // The map serves the binding checks; the asset's list keeps the order in which the variables
      // were read.
      variables_[var.name] = var.type;
      asset.variables.push_back(std::move(var));
    }
  }

  // Fills the node in place and calls itself for the children, extending the path at each level.
  // Keys other than the task, label and child keys are taken as fields of the task kind.
  void ReadNode(const boost::json::value& v, const std::string& path, BehaviorTreeAsset::Node& node) {
    node.path = path;
    if (!v.is_object()) Fail(path, "expected a task (an object)");
    const auto& o = v.as_object();
    const auto* task = o.if_contains("task");
    if (!task || !task->is_string()) Fail(path, "no \"task\"");
    // The node keeps this pointer and Build later creates the task through it, so the kind must
    // outlive the asset.
    node.kind = registry_.Find(task->as_string());
    if (!node.kind) Fail(path, "unknown task \"" + std::string(task->as_string()) + "\"");
    const std::string where = path + " (" + node.kind->name + ")";
    if (const auto* label = o.if_contains("label")) {
      if (!label->is_string()) Fail(where, "the label is not a string");
      node.label = label->as_string();
    }
    const TaskCategory category = node.kind->category;
    bool hasChildren = false;
    for (const auto& [key, value] : o) {
      if (key == "task" || key == "label") continue;
      if (key == "children") {
        if (category != TaskCategory::Composite) Fail(where, "only a composite has \"children\"");
        if (!value.is_array()) Fail(where, "\"children\" is not an array");
        const auto& list = value.as_array();
        // Sized once before the recursion, so the reference handed down for each child stays valid
        // while it is filled.
        node.children.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
          ReadNode(list[i], path + ".children[" + std::to_string(i) + "]", node.children[i]);
        hasChildren = true;
      } else if (key == "child") {
        if (category != TaskCategory::Decorator) Fail(where, "only a decorator has a \"child\"");
        node.children.resize(1);
        ReadNode(value, path + ".child", node.children[0]);
        hasChildren = true;
      } else {
        node.fields.push_back(ReadField(where, *node.kind, key, value));
      }
    }
    // Tests for the key, not for a count: a composite with an empty "children" array passes, one
    // without the key does not.
    if (!hasChildren && category == TaskCategory::Composite) Fail(where, "no \"children\"");
    if (!hasChildren && category == TaskCategory::Decorator) Fail(where, "no \"child\"");
  }

  // Answers either a binding, with the variable's name set, or a checked constant. ApplyFields
  // tells them apart by whether the name is empty.
  BehaviorTreeAsset::Field ReadField(const std::string& where, const TaskKind& kind, std::string_view key,
                                     const boost::json::value& value) {
    BehaviorTreeAsset::Field out;
    out.field = kind.FindField(key);
    if (!out.field) Fail(where, "unknown field \"" + std::string(key) + "\"");
    const std::string field = "field \"" + std::string(key) + "\"";
    const TaskField& f = *out.field;
    // An object here is always read as a binding, so no field can take an object as its constant.
    // {"var": "speed"} passes; a second key beside "var" fails.
    if (value.is_object()) {
      const auto& b = value.as_object();
      const auto* var = b.if_contains("var");
      if (b.size() != 1 || !var || !var->is_string())
        Fail(where, field + ": a binding is {\"var\": name}");
      if (!f.shared) Fail(where, field + " is not shared: it takes a constant only");
      out.variable = var->as_string();
      auto it = variables_.find(out.variable);
      if (it == variables_.end()) Fail(where, field + ": no variable \"" + out.variable + "\"");
      // The types must be equal; nothing is converted, not even between kinds of number.
      if (it->second != f.type)
        Fail(where, field + " (" + std::string(VariableTypeName(f.type)) + ") cannot bind variable \"" +
                        out.variable + "\" (" + std::string(VariableTypeName(it->second)) + ")");
      return out;
    }
    if (std::string bad = ConstantReader::Check(f.type, value); !bad.empty()) Fail(where, field + ": " + bad);
    out.constant = value;
    return out;
  }

 private:
  std::string name_;
  const TaskRegistry& registry_;
  std::map<std::string, VariableType, std::less<>> variables_;
};

}  // namespace

std::shared_ptr<const BehaviorTreeAsset> BehaviorTreeAsset::Parse(std::string_view text, std::string name,
                                                                  const TaskRegistry& registry) {
  auto asset = std::make_shared<BehaviorTreeAsset>();
  // Copied here because the next line moves the name into the reader.
  asset->name = name;
  Reader reader(std::move(name), registry);
  boost::json::value top;
  try {
    top = ParseJsonTree(text);
  } catch (const JsonError& e) {
    // Turns the parser's error into a BehaviorTreeError with the asset's name, so callers have one
    // type to catch for bad text and bad content. Fail does not return, so top is set from here
    // on.
    reader.Fail("", e.what());
  }
  reader.ReadTop(top, *asset);
  return asset;
}

std::shared_ptr<const BehaviorTreeAsset> BehaviorTreeAsset::Load(std::string_view path) {
  // Main thread only, like every tree.
  static std::map<std::string, std::shared_ptr<const BehaviorTreeAsset>, std::less<>> loaded;
  // Later calls share the same constant asset; a file changed in the meantime is not read again.
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) throw BehaviorTreeError(std::string(path) + ": no such behaviour tree");
  // The path doubles as the asset's name in messages. If this throws, nothing has been stored and
  // the next call reads the file again.
  auto asset = Parse(*text, std::string(path));
  loaded.emplace(std::string(path), asset);
  return asset;
}

}  // namespace engine
