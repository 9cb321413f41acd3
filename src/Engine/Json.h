// The JSON mapping layer: records, containers and scalars to JSON text and
// back, plus the dynamic tree (boost::json::value).
//
// ---- Calls -----------------------------------------------------------------
//
//   std::string text = engine::ToJson(request);              // compact text
//   auto r = engine::FromJson<LoginRequest>(text);           // new object
//   engine::FromJson(text, existing);                        // into an object
//   boost::json::value tree = engine::ToJsonTree(request);
//   auto r2 = engine::FromJsonTree<LoginRequest>(tree);      // also (tree, into)
//   boost::json::value t = engine::ParseJsonTree(text);      // tree only
//   std::string again = engine::WriteJsonTree(t);
//
// All reading throws engine::JsonError (below). After an error, an object
// read into may hold part of the input. The functions keep no state and may
// run on several threads at once.
//
// ---- Records ---------------------------------------------------------------
//
//   // header (Engine/JsonRecord.h is enough there)
//   struct GIDRequest {
//     int64_t GID = 0;
//     int32_t SID = 0;
//     std::optional<std::string> token;
//     ENGINE_JSON_RECORD(GIDRequest)
//   };
//   struct LoginRequest : GIDRequest {
//     std::string DeviceID;
//     int32_t Default = 7;                 // 'default' is a keyword: see below
//     ENGINE_JSON_RECORD(LoginRequest)
//   };
//
//   // one .cpp, which includes this header
//   ENGINE_JSON_DEFINE(GIDRequest, GID, SID, token)
//   ENGINE_JSON_DEFINE_DERIVED(LoginRequest, GIDRequest, DeviceID, (Default, "default"))
//
// * The JSON key is the member's name as written. A member written as
//   (member, "Key") uses "Key" instead (a C++ keyword, a clash, any text).
// * Writing puts the keys in the order listed, the base record's first.
// * Reading reads into the existing object: a key that is missing keeps the
//   field's current value (so a default-constructed record keeps its
//   defaults), unknown keys are ignored, and a record must be a JSON object.
// * The macros define the two member functions in that .cpp, so the field
//   code is compiled once, there. Write them in the record's namespace (or
//   name the record fully). A list may hold up to 342 members.
//
// ---- Kinds of values -------------------------------------------------------
//
//   bool                   true/false
//   integers (all widths)  JSON integers, exact over the full 64-bit range. A
//                          JSON fraction like 3.0 reads when it is integral and
//                          in range. Out of range is an error.
//   float, double          shortest round-trip text, whole values as "1.0";
//                          NaN/infinity write as null and null reads as NaN.
//                          Any JSON number reads.
//   enum / enum class      as its number. Reading also takes a string holding a
//                          name (or decimal text) when the enum has a name
//                          table (Engine/JsonEnum.h).
//   std::string            a string; null reads as "".
//   std::optional<T>       null <-> nullopt; reading a value makes a fresh T.
//   std::shared_ptr<T>     null <-> nullptr; reading a value makes a new T.
//   std::vector<T>         an array; null reads as empty.
//   maps                   engine::OrderedMap, std::map, std::unordered_map
//                          and classes derived from them: a JSON object; null
//                          reads as empty. Keys: std::string as is, integers
//                          as decimal text, enums by name when named (else
//                          decimal); reading takes the same forms back.
//   records                an object (above).
//   engine::DateTime       its ISO text, "2024-02-29T13:05:09.1234567Z".
//   boost::json::value, boost::json::object, boost::json::array
//                          stored as they are (object/array: null reads as empty).
//
// Another type can take part by declaring, next to it (found by
// argument-dependent lookup):
//   void EngineJsonWrite(engine::JsonWriter&, const T&);
//   void EngineJsonRead(const boost::json::value&, T&, const engine::JsonPath&);
// These win over every rule above (useful for a record with its own form).
// Inside them, engine::json::Write / engine::json::Read map the parts and
// engine::json::Fail raises a JsonError at a path.
//
// ---- Errors ----------------------------------------------------------------
//
// Every failure to read throws engine::JsonError; its message starts with
// the key path, e.g. "GamerData.Gold: expected an integer, got a string"
// or "UserInfo.ListItems[2].Lvl: 4294967296 is out of range [-2147483648,
// 2147483647]"; text that is not JSON gives "invalid JSON at offset 17:
// <Boost.JSON's parser message>".
#pragma once

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/DateTime.h"
#include "Engine/JsonEnum.h"
#include "Engine/JsonForEach.h"
#include "Engine/JsonRecord.h"
#include "Engine/JsonWriter.h"
#include "Engine/OrderedMap.h"

namespace engine {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a reader is in the document: a chain of frames on the reader's stack.
// A frame holds either a member key or an array index. The key views point
// into the document being read.
struct JsonPath {
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

  const JsonPath* parent = nullptr;
  std::string_view key;
  std::size_t index = kNoIndex;

  constexpr JsonPath() noexcept = default;
  constexpr JsonPath(const JsonPath* p, std::string_view k) noexcept : parent(p), key(k) {}
  constexpr JsonPath(const JsonPath* p, std::size_t i) noexcept : parent(p), index(i) {}

  constexpr bool IsRoot() const noexcept { return parent == nullptr && key.empty() && index == kNoIndex; }
  // "GamerData.Gold", "[3].Name", "UserInfo.ListItems[2]"; empty at the root.
  std::string ToString() const;
};

// ---- The top-level API -----------------------------------------------------

// Compact JSON text of a value, written directly (no tree in between).
template <class T>
std::string ToJson(const T& value);
// From this length on, ToJson reserves room for the next text of the same
// type by the size of the last one.
inline constexpr std::size_t kLargeJsonText = 64 * 1024;

// Parses text with Boost.JSON and reads it into a value. The first form
// default-constructs the result; the second reads into an existing object
// (missing keys keep what it holds). Throws JsonError.
template <class T>
T FromJson(std::string_view text);
template <class T>
void FromJson(std::string_view text, T& into);

// Between values and the dynamic tree. ToJsonTree writes the text and parses
// it back, so the tree holds exactly what ToJson would write.
template <class T>
boost::json::value ToJsonTree(const T& value);
template <class T>
T FromJsonTree(const boost::json::value& tree);
template <class T>
void FromJsonTree(const boost::json::value& tree, T& into);

// The dynamic tree alone. ParseJsonTree throws JsonError with the parser's
// message; numbers are read exactly (doubles correctly rounded, which
// boost::json::parse of Boost 1.81 does not always do). WriteJsonTree writes
// compact text with the same number rules as ToJson.
boost::json::value ParseJsonTree(std::string_view text);
// The same, the tree's memory taken from storage (an arena for a tree that
// is read once and dropped).
boost::json::value ParseJsonTree(std::string_view text, boost::json::storage_ptr storage);
std::string WriteJsonTree(const boost::json::value& tree);
// Checks text as ParseJsonTree does (same errors) but builds only the named
// members of a top-level object: the object of those that the text has, or
// null when the text is not an object. For reading a few fields of a large
// text without building its tree.
boost::json::value ParseJsonMembers(std::string_view text, std::span<const std::string_view> names);

namespace json {

// For EngineJsonWrite/EngineJsonRead of a type with its own form: the same
// mapping of a part, and an error at a path.
template <class T>
void Write(JsonWriter& w, const T& value);
template <class T>
void Read(const boost::json::value& tree, T& into, const JsonPath& path);
[[noreturn]] void Fail(const JsonPath& path, std::string_view message);

// ---- Implementation --------------------------------------------------------

namespace detail {

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept JsonTree = std::is_same_v<T, boost::json::value> || std::is_same_v<T, boost::json::object> ||
                   std::is_same_v<T, boost::json::array>;

template <class T>
concept MapLike = !JsonTree<T> && requires(T& m, const T& cm, typename T::key_type k) {
  typename T::mapped_type;
  cm.begin()->first;
  cm.begin()->second;
  m.clear();
  m[std::move(k)];
};

template <class T>
concept CustomCodec = requires(JsonWriter& w, const T& cv, T& v, const boost::json::value& jv, const JsonPath& p) {
  EngineJsonWrite(w, cv);
  EngineJsonRead(jv, v, p);
};

// Non-template pieces (Json.cpp).
[[noreturn]] void Fail(const JsonPath& path, std::string_view message);
[[noreturn]] void FailKind(const JsonPath& path, const char* expected, const boost::json::value& got);
bool ReadBool(const boost::json::value& v, const JsonPath& path);
std::int64_t ReadSigned(const boost::json::value& v, const JsonPath& path, std::int64_t lo, std::int64_t hi);
std::uint64_t ReadUnsigned(const boost::json::value& v, const JsonPath& path, std::uint64_t hi);
double ReadDouble(const boost::json::value& v, const JsonPath& path);
float ReadFloat(const boost::json::value& v, const JsonPath& path);
void ReadString(const boost::json::value& v, std::string& out, const JsonPath& path);
DateTime ReadDateTime(const boost::json::value& v, const JsonPath& path);
const boost::json::object& ExpectObject(const boost::json::value& v, const JsonPath& path);
const boost::json::object* ExpectObjectOrNull(const boost::json::value& v, const JsonPath& path);
const boost::json::array* ExpectArrayOrNull(const boost::json::value& v, const JsonPath& path);
std::int64_t ParseSignedKey(std::string_view key, const JsonPath& path, std::int64_t lo, std::int64_t hi);
std::uint64_t ParseUnsignedKey(std::string_view key, const JsonPath& path, std::uint64_t hi);
[[noreturn]] void FailEnumText(const JsonPath& path, std::string_view text);
void WithParsed(std::string_view text, void (*read)(const boost::json::value&, void*), void* target);
// For parser handlers: the double of a number whose earlier parts were
// collected in `parts` (emptied) and whose last part is `last`, read again
// exactly; `parsed` (Boost's value) when the digits do not read.
double ExactDouble(std::string& parts, std::string_view last, double parsed);

}  // namespace detail
}  // namespace json

// Reaches the private members declared by ENGINE_JSON_RECORD.
struct JsonAccess {
  template <class T>
  static constexpr bool IsRecord = requires { typename T::EngineJsonSelf_; };

  template <class T>
  static constexpr void CheckDeclared() {
    static_assert(std::is_same_v<typename T::EngineJsonSelf_, T>,
                  "this record derives from a JSON record but lacks its own ENGINE_JSON_RECORD");
  }
  template <class T>
  static void Write(JsonWriter& w, const T& v) {
    CheckDeclared<T>();
    w.BeginObject();
    v.EngineJsonWriteFields_(w);
    w.EndObject();
  }
  template <class T>
  static void Read(const boost::json::value& v, T& out, const JsonPath& path) {
    CheckDeclared<T>();
    if (path.IsRoot()) {
      const JsonPath named(nullptr, T::EngineJsonName_());
      out.EngineJsonReadFields_(json::detail::ExpectObject(v, named), named);
    } else {
      out.EngineJsonReadFields_(json::detail::ExpectObject(v, path), path);
    }
  }
  template <class Base, class Derived>
  static void WriteBaseFields(JsonWriter& w, const Derived& d) {
    static_assert(std::is_base_of_v<Base, Derived>, "ENGINE_JSON_DEFINE_DERIVED: not a base of the record");
    CheckDeclared<Base>();
    static_cast<const Base&>(d).EngineJsonWriteFields_(w);
  }
  template <class Base, class Derived>
  static void ReadBaseFields(const boost::json::object& o, const JsonPath& path, Derived& d) {
    static_assert(std::is_base_of_v<Base, Derived>, "ENGINE_JSON_DEFINE_DERIVED: not a base of the record");
    static_cast<Base&>(d).EngineJsonReadFields_(o, path);
  }
};

namespace json::detail {

template <class T>
void Write(JsonWriter& w, const T& v);
template <class T>
void Read(const boost::json::value& v, T& out, const JsonPath& path);

template <class K>
void WriteKey(JsonWriter& w, const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    w.Key(key);
  } else if constexpr (std::is_enum_v<K>) {
    char buf[24];
    w.Key(enum_detail::NameOrNumber(key, buf));
  } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, key);
    w.Key(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
  } else {
    static_assert(kAlwaysFalse<K>, "map keys must be std::string, an integer or an enum");
  }
}

template <class K>
K ReadKey(std::string_view text, const JsonPath& path) {
  if constexpr (std::is_same_v<K, std::string>) {
    return K(text);
  } else if constexpr (std::is_enum_v<K>) {
    if (auto e = TryParseEnum<K>(text)) return *e;
    FailEnumText(path, text);
  } else if constexpr (std::is_integral_v<K> && std::is_signed_v<K>) {
    return static_cast<K>(ParseSignedKey(text, path, std::numeric_limits<K>::min(), std::numeric_limits<K>::max()));
  } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
    return static_cast<K>(ParseUnsignedKey(text, path, std::numeric_limits<K>::max()));
  } else {
    static_assert(kAlwaysFalse<K>, "map keys must be std::string, an integer or an enum");
  }
}

template <class T>
void ReadInteger(const boost::json::value& v, T& out, const JsonPath& path) {
  if constexpr (std::is_signed_v<T>) {
    out = static_cast<T>(ReadSigned(v, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else {
    out = static_cast<T>(ReadUnsigned(v, path, std::numeric_limits<T>::max()));
  }
}

template <class T>
void Write(JsonWriter& w, const T& v) {
  if constexpr (CustomCodec<T>) {
    EngineJsonWrite(w, v);
  } else if constexpr (JsonAccess::IsRecord<T>) {
    JsonAccess::Write(w, v);
  } else if constexpr (std::is_same_v<T, bool>) {
    w.Bool(v);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    static_assert(!std::is_same_v<U, bool>, "enums over bool are not supported");
    if constexpr (std::is_signed_v<U>) {
      w.Int(static_cast<std::int64_t>(v));
    } else {
      w.UInt(static_cast<std::uint64_t>(v));
    }
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      w.Int(v);
    } else {
      w.UInt(v);
    }
  } else if constexpr (std::is_same_v<T, float>) {
    w.Float(v);
  } else if constexpr (std::is_same_v<T, double>) {
    w.Double(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.String(v);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    w.DateTime(v);
  } else if constexpr (JsonTree<T>) {
    w.Value(v);
  } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    if (v) {
      Write(w, *v);
    } else {
      w.Null();
    }
  } else if constexpr (IsVector<T>::value) {
    w.BeginArray();
    for (const auto& item : v) Write(w, static_cast<const typename T::value_type&>(item));
    w.EndArray();
  } else if constexpr (MapLike<T>) {
    w.BeginObject();
    for (const auto& [key, item] : v) {
      WriteKey(w, key);
      Write(w, item);
    }
    w.EndObject();
  } else {
    static_assert(kAlwaysFalse<T>, "this type has no JSON form (see Engine/Json.h for the supported kinds)");
  }
}

template <class T>
void Read(const boost::json::value& v, T& out, const JsonPath& path) {
  if constexpr (CustomCodec<T>) {
    EngineJsonRead(v, out, path);
  } else if constexpr (JsonAccess::IsRecord<T>) {
    JsonAccess::Read(v, out, path);
  } else if constexpr (std::is_same_v<T, bool>) {
    out = ReadBool(v, path);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    static_assert(!std::is_same_v<U, bool>, "enums over bool are not supported");
    if (v.is_string() && NamedEnum<T>) {
      const auto& s = v.get_string();
      const std::string_view text(s.data(), s.size());
      if (auto e = TryParseEnum<T>(text)) {
        out = *e;
      } else {
        FailEnumText(path, text);
      }
    } else {
      U raw{};
      ReadInteger(v, raw, path);
      out = static_cast<T>(raw);
    }
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(v, out, path);
  } else if constexpr (std::is_same_v<T, float>) {
    out = ReadFloat(v, path);
  } else if constexpr (std::is_same_v<T, double>) {
    out = ReadDouble(v, path);
  } else if constexpr (std::is_same_v<T, std::string>) {
    ReadString(v, out, path);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    out = ReadDateTime(v, path);
  } else if constexpr (std::is_same_v<T, boost::json::value>) {
    out = v;
  } else if constexpr (std::is_same_v<T, boost::json::object>) {
    if (const auto* o = ExpectObjectOrNull(v, path)) {
      out = *o;
    } else {
      out.clear();
    }
  } else if constexpr (std::is_same_v<T, boost::json::array>) {
    if (const auto* a = ExpectArrayOrNull(v, path)) {
      out = *a;
    } else {
      out.clear();
    }
  } else if constexpr (IsOptional<T>::value) {
    if (v.is_null()) {
      out.reset();
    } else {
      out.emplace();
      Read(v, *out, path);
    }
  } else if constexpr (IsSharedPtr<T>::value) {
    if (v.is_null()) {
      out.reset();
    } else {
      auto fresh = std::make_shared<std::remove_const_t<typename T::element_type>>();
      Read(v, *fresh, path);
      out = std::move(fresh);
    }
  } else if constexpr (IsVector<T>::value) {
    using Item = typename T::value_type;
    const boost::json::array* a = ExpectArrayOrNull(v, path);
    out.clear();
    if (!a) return;
    out.reserve(a->size());
    for (std::size_t i = 0; i < a->size(); ++i) {
      const JsonPath at(&path, i);
      if constexpr (std::is_same_v<Item, bool>) {
        out.push_back(ReadBool((*a)[i], at));
      } else {
        out.emplace_back();
        Read((*a)[i], out.back(), at);
      }
    }
  } else if constexpr (MapLike<T>) {
    using K = typename T::key_type;
    const boost::json::object* o = ExpectObjectOrNull(v, path);
    out.clear();
    if (!o) return;
    if constexpr (requires { out.reserve(o->size()); }) out.reserve(o->size());
    for (const auto& member : *o) {
      const std::string_view key(member.key().data(), member.key().size());
      const JsonPath at(&path, key);
      Read(member.value(), out[ReadKey<K>(key, at)], at);
    }
  } else {
    static_assert(kAlwaysFalse<T>, "this type has no JSON form (see Engine/Json.h for the supported kinds)");
  }
}

template <class T>
void ReadRoot(const boost::json::value& v, void* target) {
  Read(v, *static_cast<T*>(target), JsonPath{});
}

}  // namespace json::detail

template <class T>
std::string ToJson(const T& value) {
  // Large texts of one type tend to be alike in length (the answers of one
  // request): room for the last one's size saves growing the text step by
  // step.
  static thread_local std::size_t lastLargeSize = 0;
  JsonWriter w;
  w.Reserve(lastLargeSize);
  json::detail::Write(w, value);
  std::string text = w.Take();
  lastLargeSize = text.size() >= kLargeJsonText ? text.size() + text.size() / 8 : 0;
  return text;
}

template <class T>
void FromJson(std::string_view text, T& into) {
  json::detail::WithParsed(text, &json::detail::ReadRoot<T>, &into);
}

template <class T>
T FromJson(std::string_view text) {
  T value{};
  FromJson(text, value);
  return value;
}

template <class T>
boost::json::value ToJsonTree(const T& value) {
  return ParseJsonTree(ToJson(value));
}

template <class T>
void FromJsonTree(const boost::json::value& tree, T& into) {
  json::detail::Read(tree, into, JsonPath{});
}

template <class T>
T FromJsonTree(const boost::json::value& tree) {
  T value{};
  json::detail::Read(tree, value, JsonPath{});
  return value;
}

namespace json {

template <class T>
void Write(JsonWriter& w, const T& value) {
  detail::Write(w, value);
}

template <class T>
void Read(const boost::json::value& tree, T& into, const JsonPath& path) {
  detail::Read(tree, into, path);
}

}  // namespace json
}  // namespace engine

// ---- Field-list macros (see the top of this header) -------------------------

#define ENGINE_JSON_W_FIELD_(f) ENGINE_PP_CAT(ENGINE_JSON_W_, ENGINE_PP_IS_PAREN(f))(f)
#define ENGINE_JSON_W_0(f)          \
  json_w_.RawKey("\"" #f "\":"); \
  ::engine::json::detail::Write(json_w_, this->f);
#define ENGINE_JSON_W_1(f) ENGINE_JSON_W_KEYED_ f
#define ENGINE_JSON_W_KEYED_(f, key) \
  json_w_.Key(key);                  \
  ::engine::json::detail::Write(json_w_, this->f);

#define ENGINE_JSON_R_FIELD_(f) ENGINE_PP_CAT(ENGINE_JSON_R_, ENGINE_PP_IS_PAREN(f))(f)
#define ENGINE_JSON_R_0(f) ENGINE_JSON_R_KEYED_(f, #f)
#define ENGINE_JSON_R_1(f) ENGINE_JSON_R_KEYED_ f
#define ENGINE_JSON_R_KEYED_(f, key)                                                 \
  if (const ::boost::json::value* json_v_ = json_o_.if_contains(key)) {              \
    ::engine::json::detail::Read(*json_v_, this->f, ::engine::JsonPath(&json_p_, key)); \
  }

// Defines the JSON members of Type (declared by ENGINE_JSON_RECORD) from its
// field list.
#define ENGINE_JSON_DEFINE(Type, ...)                                                                 \
  void Type::EngineJsonWriteFields_(::engine::JsonWriter& json_w_) const {                           \
    (void)json_w_;                                                                                    \
    ENGINE_PP_FOR_EACH(ENGINE_JSON_W_FIELD_, __VA_ARGS__)                                             \
  }                                                                                                   \
  void Type::EngineJsonReadFields_(const ::boost::json::object& json_o_, const ::engine::JsonPath& json_p_) { \
    (void)json_o_;                                                                                    \
    (void)json_p_;                                                                                    \
    ENGINE_PP_FOR_EACH(ENGINE_JSON_R_FIELD_, __VA_ARGS__)                                             \
  }

// The same for a record derived from the JSON record Base: Base's fields
// come first, then the ones listed here.
#define ENGINE_JSON_DEFINE_DERIVED(Type, Base, ...)                                                   \
  void Type::EngineJsonWriteFields_(::engine::JsonWriter& json_w_) const {                           \
    ::engine::JsonAccess::WriteBaseFields<Base>(json_w_, *this);                                      \
    ENGINE_PP_FOR_EACH(ENGINE_JSON_W_FIELD_, __VA_ARGS__)                                             \
  }                                                                                                   \
  void Type::EngineJsonReadFields_(const ::boost::json::object& json_o_, const ::engine::JsonPath& json_p_) { \
    ::engine::JsonAccess::ReadBaseFields<Base>(json_o_, json_p_, *this);                              \
    ENGINE_PP_FOR_EACH(ENGINE_JSON_R_FIELD_, __VA_ARGS__)                                             \
  }
