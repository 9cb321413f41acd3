/*
 * Turns JSON constants into typed values and keeps the task kinds by name. Check reports a bad
 * constant as a message and needs no object, so it can run before any unit exists. Read relies on
 * that check and resolves object paths below one unit's object, which can still fail and then
 * throws. The alternative Read returns has to match the type asked for, because a field's apply
 * takes it out with std::get. Every registry starts with the engine's kinds, since the constructor
 * registers them.
 */
#include "Engine/Behavior/TaskRegistry.h"

#include <stdexcept>

#include "Engine/Behavior/Composites.h"
#include "Engine/Behavior/Decorators.h"
#include "Engine/GameObject.h"
#include "Engine/Json.h"

namespace engine {
namespace {

std::string KindOf(const boost::json::value& v) {
  switch (v.kind()) {
    case boost::json::kind::null: return "null";
    case boost::json::kind::bool_: return "a bool";
    case boost::json::kind::int64:
    case boost::json::kind::uint64: return "an integer";
    case boost::json::kind::double_: return "a number";
    case boost::json::kind::string: return "a string";
    case boost::json::kind::array: return "an array";
    case boost::json::kind::object: return "an object";
  }
  return "?";
}

std::string Expected(std::string_view what, const boost::json::value& v) {
  return "expected " + std::string(what) + ", got " + KindOf(v);
}

// Walks one child name per round: "Gun/Muzzle" looks up "Gun", then "Muzzle" below it. Empty parts
// and "." stay where they are, so "Gun//Muzzle" finds the same object and an empty path gives the
// owner. The walk ends with null at the first missing child, or at once for a null owner.
GameObject* FindBelow(GameObject* owner, std::string_view path) {
  GameObject* at = owner;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") at = at->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

ObjectRef ReadObject(const boost::json::value& v, GameObject* owner) {
  // Null is a valid "no object" and gives an empty reference, unlike a path that finds nothing,
  // which throws below.
  if (v.is_null()) return {};
  const std::string_view path = v.as_string();
  GameObject* found = FindBelow(owner, path);
  if (!found)
    throw std::runtime_error("no object \"" + std::string(path) + "\" below " +
                             (owner ? "\"" + owner->name() + "\"" : std::string("a tree without an object")));
  return found;
}

}  // namespace

std::string ConstantReader::Check(VariableType type, const boost::json::value& v) {
  switch (type) {
    case VariableType::Object:
      if (v.is_null() || v.is_string()) return {};
      return Expected("an object path (a string) or null", v);
    case VariableType::ObjectList:
      if (v.is_null()) return {};
      if (!v.is_array()) return Expected("an array of object paths", v);
      // The message carries the index of the first bad entry: ["GunLeft", 5] gives "[1]: expected
      // a string, got an integer". A null entry is refused too, though null in place of the whole
      // list is allowed.
      for (std::size_t i = 0; i < v.as_array().size(); ++i)
        if (!v.as_array()[i].is_string()) return "[" + std::to_string(i) + "]: " + Expected("a string", v.as_array()[i]);
      return {};
    case VariableType::Bool:
      return v.is_bool() ? std::string() : Expected("a bool", v);
    case VariableType::Int:
      if (!v.is_number()) return Expected("an integer", v);
      // A trial run of the conversion Read makes later, so that a number json::Read refuses for an
      // int comes back as a message here instead of an exception while a tree is built.
      try {
        int n = 0;
        json::Read(v, n, JsonPath{});
      } catch (const JsonError& e) {
        return e.what();
      }
      return {};
    case VariableType::Float:
      return v.is_number() ? std::string() : Expected("a number", v);
    case VariableType::Text:
      return v.is_string() ? std::string() : Expected("a string", v);
    case VariableType::Vector: {
      if (!v.is_array() || v.as_array().size() < 2 || v.as_array().size() > 3)
        return Expected("an array of 2 or 3 numbers", v);
      for (const auto& e : v.as_array())
        if (!e.is_number()) return Expected("an array of 2 or 3 numbers", v);
      return {};
    }
  }
  return "unknown type";
}

// Takes only constants that passed Check for the same type; the as_bool, as_string and as_array
// calls throw on another kind of value.
VariableValue ConstantReader::Read(VariableType type, const boost::json::value& v, GameObject* owner) {
  switch (type) {
    case VariableType::Object: return ReadObject(v, owner);
    case VariableType::ObjectList: {
      ObjectList list;
      // A null constant skips the loop and gives an empty list.
      if (v.is_array())
        for (const auto& e : v.as_array()) list.push_back(ReadObject(e, owner));
      return list;
    }
    case VariableType::Bool: return v.as_bool();
    case VariableType::Int: {
      int n = 0;
      json::Read(v, n, JsonPath{});
      return n;
    }
    case VariableType::Float: {
      float f = 0;
      json::Read(v, f, JsonPath{});
      return f;
    }
    case VariableType::Text: return std::string(v.as_string());
    case VariableType::Vector: {
      glm::vec3 p(0.f);
      const auto& a = v.as_array();
      // Two numbers leave z at 0, so [3, 4] becomes (3, 4, 0). Check's limit of three entries
      // keeps the index inside the vector.
      for (std::size_t i = 0; i < a.size(); ++i) json::Read(a[i], p[static_cast<int>(i)], JsonPath{});
      return p;
    }
  }
  return false;
}

// The pointer goes into the fields vector, so it holds only until a field is added or the kind is
// replaced. With a name given twice the first one is found, as Field() appends without looking.
const TaskField* TaskKind::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

TaskRegistry& TaskRegistry::Default() {
  // Built on the first call, so code that registers kinds during start-up finds the engine's kinds
  // already in place.
  static TaskRegistry registry;
  return registry;
}

TaskRegistry::TaskRegistry() {
  Register<Sequence>("Sequence");
  Register<Selector>("Selector");
  Register<Parallel>("Parallel");
  Register<RandomSelector>("RandomSelector");
  Register<Inverter>("Inverter");
  // The strings are the keys used in the data. Both members are plain, so they take constants
  // only, while Wait's duration is a SharedFloat and can also be bound to a variable.
  Register<Repeater>("Repeater").Field("count", &Repeater::count).Field("endOnFailure", &Repeater::endOnFailure);
  Register<ReturnSuccess>("ReturnSuccess");
  Register<UntilSuccess>("UntilSuccess");
  Register<Wait>("Wait").Field("duration", &Wait::duration);
}

TaskKind& TaskRegistry::Put(std::string name, TaskCategory category,
                            std::function<std::unique_ptr<BehaviorTask>()> make) {
  TaskKind kind{name, category, std::move(make), {}};
  // A repeated name overwrites the whole kind, fields included, so its fields have to be
  // registered again. Map entries don't move when others are added, which keeps the reference held
  // by the TaskKindBuilder valid.
  auto [it, inserted] = kinds_.insert_or_assign(std::move(name), std::move(kind));
  return it->second;
}

const TaskKind* TaskRegistry::Find(std::string_view name) const {
  auto it = kinds_.find(name);
  return it == kinds_.end() ? nullptr : &it->second;
}

}  // namespace engine
