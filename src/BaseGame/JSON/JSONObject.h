#pragma once
// A loose JSON object: the members of a JSON text read into a table of
// values that are looked up by key and type, without a record type.
//
//   JSONObject o(R"({"name":"Mimi","lvl":3,"tags":["a","b"],"pet":{"id":7}})");
//   o.GetString("name");          // "Mimi"
//   o.GetInt("lvl");              // 3
//   o.GetStringArray("tags");     // {"a", "b"}
//   o.GetObject("pet")->GetInt("id");
//
// A value is none (null), a bool, a 32-bit or 64-bit integer (32-bit when it
// fits), a double, a text, a nested object, or an array typed by its first
// entry. Arrays inside arrays are flattened into the list of the array they
// end in; an empty array stores nothing.
//
// Reading stops, silently, at a second member of the same name, an array
// whose entries are not all of one kind (a null entry counts as another
// kind, so an array may not begin with null) or malformed JSON: the members
// read before stay. A getter answers its type's default when the key is
// absent or holds another type.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Engine/OrderedMap.h"

class JSONObject;

using JSONValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, std::shared_ptr<JSONObject>,
                               std::vector<bool>, std::vector<int32_t>, std::vector<int64_t>, std::vector<double>,
                               std::vector<std::string>, std::vector<std::shared_ptr<JSONObject>>>;
using JSONTable = engine::OrderedMap<std::string, JSONValue>;

class JSONObject {
 public:
  JSONObject() = default;
  // Wraps a nested object's table.
  explicit JSONObject(JSONTable table);
  explicit JSONObject(std::string_view text);

  // Replaces the content by the members of the text; an empty text clears it.
  void Parse(std::string_view text);

  // The stored value; null when the key is absent.
  const JSONValue* GetValue(std::string_view key) const;
  template <class T>
  T Get(std::string_view key) const {
    if (const JSONValue* v = GetValue(key))
      if (const T* t = std::get_if<T>(v)) return *t;
    return T{};
  }
  bool GetBool(std::string_view key) const { return Get<bool>(key); }
  int32_t GetInt(std::string_view key) const { return Get<int32_t>(key); }
  std::string GetString(std::string_view key) const { return Get<std::string>(key); }
  std::shared_ptr<JSONObject> GetObject(std::string_view key) const { return Get<std::shared_ptr<JSONObject>>(key); }
  std::vector<std::shared_ptr<JSONObject>> GetObjectArray(std::string_view key) const {
    return Get<std::vector<std::shared_ptr<JSONObject>>>(key);
  }
  std::vector<bool> GetBoolArray(std::string_view key) const { return Get<std::vector<bool>>(key); }
  std::vector<double> GetDoubleArray(std::string_view key) const { return Get<std::vector<double>>(key); }
  std::vector<int32_t> GetIntArray(std::string_view key) const { return Get<std::vector<int32_t>>(key); }
  std::vector<int64_t> GetLongArray(std::string_view key) const { return Get<std::vector<int64_t>>(key); }
  std::vector<std::string> GetStringArray(std::string_view key) const { return Get<std::vector<std::string>>(key); }
  // A double or a 32-bit integer as a double; -1.0 for anything else.
  double GetDouble(std::string_view key) const;
  // A 32-bit or 64-bit integer; 0 for anything else.
  int64_t GetLong(std::string_view key) const;

  bool IsNested() const { return isNested_; }
  const JSONTable& values() const { return values_; }
  // The text last parsed; the class name when there is none.
  std::string ToString() const;

 private:
  std::optional<std::string> sourceText_;
  JSONTable values_;
  bool isNested_ = false;
};
