// Name tables for enumerations.
//
//   enum class StatKind : int32_t { ATK = 0, HP = 1, DEF = 2, ATK_SPD = 4 };
//   ENGINE_ENUM_NAMES(StatKind, ATK, HP, DEF, ATK_SPD)   // namespace scope, same header
//
//   engine::EnumName(StatKind::HP)                  -> "HP"
//   engine::EnumName(static_cast<StatKind>(3))      -> "3"   (no name: decimal text)
//   engine::ParseEnum<StatKind>("DEF")              -> StatKind::DEF
//   engine::ParseEnum<StatKind>("3")                -> StatKind(3)
//   engine::TryParseEnum<StatKind>("nope")          -> std::nullopt
//
// A table may name only some values. Put the macro right after the enum, in
// the enum's header, so that every user sees the same table: the JSON layer
// writes map keys of a named enum by name and reads names back. Works for
// enum and enum class, also for an enum nested in a class (write the
// qualified name: ENGINE_ENUM_NAMES(Outer::Kind, A, B)). Lookups are binary
// searches over tables built once, on first use.
#pragma once

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/JsonForEach.h"

namespace engine {

struct EnumNameEntry {
  std::int64_t value;  // the enumerator's value (unsigned values are stored by their bits)
  std::string_view name;
};

class EnumNameTable {
 public:
  EnumNameTable(std::initializer_list<EnumNameEntry> entries);

  // The first name declared for the value, or empty.
  std::string_view NameOf(std::int64_t value) const noexcept;
  std::optional<std::int64_t> ValueOf(std::string_view name) const noexcept;

 private:
  std::vector<EnumNameEntry> byValue_;
  std::vector<EnumNameEntry> byName_;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EngineEnumNames_(static_cast<E*>(nullptr)); };

template <class E>
  requires std::is_enum_v<E>
const EnumNameTable* EnumNames() noexcept {
  if constexpr (NamedEnum<E>) {
    return &EngineEnumNames_(static_cast<E*>(nullptr));
  } else {
    return nullptr;
  }
}

namespace enum_detail {

// Writes the name of e, or its decimal text, into buf; the result points to
// the table or into buf.
template <class E>
std::string_view NameOrNumber(E e, char (&buf)[24]) noexcept {
  using U = std::underlying_type_t<E>;
  const U raw = static_cast<U>(e);
  if (const EnumNameTable* table = EnumNames<E>()) {
    std::string_view name = table->NameOf(static_cast<std::int64_t>(raw));
    if (!name.empty()) return name;
  }
  if constexpr (std::is_same_v<U, bool>) {
    buf[0] = raw ? '1' : '0';
    return std::string_view(buf, 1);
  } else {
    auto r = std::to_chars(buf, buf + sizeof buf, raw);
    return std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
  }
}

}  // namespace enum_detail

template <class E>
  requires std::is_enum_v<E>
std::string EnumName(E e) {
  char buf[24];
  return std::string(enum_detail::NameOrNumber(e, buf));
}

// A name of the table, or decimal text in the range of the underlying type.
template <class E>
  requires std::is_enum_v<E>
std::optional<E> TryParseEnum(std::string_view text) noexcept {
  using U = std::underlying_type_t<E>;
  if (const EnumNameTable* table = EnumNames<E>()) {
    if (auto v = table->ValueOf(text)) return static_cast<E>(static_cast<U>(*v));
  }
  if constexpr (!std::is_same_v<U, bool>) {
    U raw{};
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, raw);
    if (!text.empty() && r.ec == std::errc() && r.ptr == end) return static_cast<E>(raw);
  }
  return std::nullopt;
}

namespace enum_detail {
[[noreturn]] void ThrowBadEnumText(std::string_view text);
}

// Throws std::invalid_argument for text that is neither a name nor a number.
template <class E>
  requires std::is_enum_v<E>
E ParseEnum(std::string_view text) {
  if (auto v = TryParseEnum<E>(text)) return *v;
  enum_detail::ThrowBadEnumText(text);
}

}  // namespace engine

#define ENGINE_ENUM_NAME_ENTRY_(name) \
  ::engine::EnumNameEntry{static_cast<std::int64_t>(EngineEnumType_::name), #name},

// Declares the name table of enumeration E (see the top of this header).
#define ENGINE_ENUM_NAMES(E, ...)                                                   \
  [[maybe_unused]] inline const ::engine::EnumNameTable& EngineEnumNames_(E*) {     \
    using EngineEnumType_ = E;                                                       \
    static const ::engine::EnumNameTable table{ENGINE_PP_FOR_EACH(ENGINE_ENUM_NAME_ENTRY_, __VA_ARGS__)}; \
    return table;                                                                    \
  }
