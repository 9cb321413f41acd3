/*
 * Pulls JSON tokens one at a time into a table and answers typed lookups from it. Parse empties
 * the table and starts ReadMembers, which calls itself for each nested object with a fresh table
 * and wraps the result as a value. Reading ends early by an exception caught in Parse, so members
 * already in the outer table remain, while a nested object still being read is lost with its local
 * table.
 */
#include "BaseGame/JSON/JSONObject.h"

#include <utility>

#include "Engine/Json.h"
#include "Engine/JsonTokenReader.h"

namespace {

using engine::JsonToken;

// Thrown to stop the reading; what was stored before stays.
struct StopReading {};

// The first value wins: {"a":1,"a":2,"b":3} leaves only a = 1, because the second a ends the
// reading before b.
void Put(JSONTable& table, const std::string& name, JSONValue value) {
  if (!table.try_emplace(name, std::move(value)).second) throw StopReading{};
}

// Moves the entries out, so the caller must clear the list afterwards. The kinds must match
// exactly: [1, 3000000000] begins with a 32-bit entry, meets a 64-bit one and stops the reading.
template <class T>
JSONValue TypedArray(std::vector<JSONValue>& list) {
  std::vector<T> out;
  out.reserve(list.size());
  for (JSONValue& v : list) {
    T* t = std::get_if<T>(&v);
    if (!t) throw StopReading{};
    out.push_back(std::move(*t));
  }
  return out;
}

// An array of the first entry's type holding every entry.
JSONValue MakeArray(std::vector<JSONValue>& list) {
  // The case numbers are positions in the JSONValue variant; reordering its alternatives means
  // renumbering here.
  switch (list.front().index()) {
    case 1: return TypedArray<bool>(list);
    case 2: return TypedArray<int32_t>(list);
    case 3: return TypedArray<int64_t>(list);
    case 4: return TypedArray<double>(list);
    case 5: return TypedArray<std::string>(list);
    case 6: return TypedArray<std::shared_ptr<JSONObject>>(list);
    default: throw StopReading{};  // null first (arrays of arrays are flattened before)
  }
}

// Reads members into the table up to the end of the current object.
void ReadMembers(engine::JsonTokenReader& reader, JSONTable& table) {
  std::string name;
  std::vector<JSONValue> list;
  bool inArray = false;
  const auto store = [&](JSONValue value) {
    // In an array the name stays set until EndArray, which needs it for storing; it also marks an
    // object entry as nested rather than as the outer start.
    if (inArray) {
      list.push_back(std::move(value));
      return;
    }
    Put(table, name, std::move(value));
    name.clear();
  };
  while (reader.Read()) {
    switch (reader.token()) {
      case JsonToken::StartObject: {
        if (name.empty()) break;  // the outer object's start
        JSONTable nested;
        ReadMembers(reader, nested);
        store(std::make_shared<JSONObject>(std::move(nested)));
        break;
      }
      case JsonToken::PropertyName: name = reader.text(); break;
      case JsonToken::EndObject: return;
      case JsonToken::StartArray: inArray = true; break;
      case JsonToken::EndArray:
        if (!list.empty()) {
          Put(table, name, MakeArray(list));
          list.clear();
        }
        name.clear();
        inArray = false;
        break;
      case JsonToken::Null: store(std::monostate{}); break;
      case JsonToken::Boolean: store(reader.boolValue()); break;
      case JsonToken::Integer: store(reader.intValue()); break;
      case JsonToken::Long: store(reader.longValue()); break;
      case JsonToken::Double: store(reader.doubleValue()); break;
      case JsonToken::String: store(std::string(reader.text())); break;
      case JsonToken::None: name.clear(); break;
    }
  }
}

}  // namespace

JSONObject::JSONObject(JSONTable table) : values_(std::move(table)), isNested_(true) {}

JSONObject::JSONObject(std::string_view text) { Parse(text); }

void JSONObject::Parse(std::string_view text) {
  values_.clear();
  if (text.empty()) {
    sourceText_.reset();
    return;
  }
  sourceText_ = std::string(text);
  engine::JsonTokenReader reader(text);
  try {
    ReadMembers(reader, values_);
  } catch (const StopReading&) {
  } catch (const engine::JsonError&) {
  }
}

const JSONValue* JSONObject::GetValue(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

double JSONObject::GetDouble(std::string_view key) const {
  if (const JSONValue* v = GetValue(key)) {
    if (const double* d = std::get_if<double>(v)) return *d;
    // Only a 32-bit integer is widened: 3 gives 3.0, but 3000000000 is held as 64-bit and gives
    // -1.0.
    if (const int32_t* i = std::get_if<int32_t>(v)) return *i;
  }
  return -1.0;
}

int64_t JSONObject::GetLong(std::string_view key) const {
  if (const JSONValue* v = GetValue(key)) {
    if (const int64_t* l = std::get_if<int64_t>(v)) return *l;
    // Small numbers are stored as 32-bit, so a lookup for a long has to accept both widths.
    if (const int32_t* i = std::get_if<int32_t>(v)) return *i;
  }
  return 0;
}

std::string JSONObject::ToString() const {
  return sourceText_ && !sourceText_->empty() ? *sourceText_ : std::string("JSONObject");
}
