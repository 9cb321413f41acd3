// What a record's header needs to take part in the JSON layer: the
// ENGINE_JSON_RECORD declaration macro, with nothing heavy behind it.
//
//   struct GIDRequest {
//     int64_t GID = 0;
//     std::optional<std::string> token;
//     ENGINE_JSON_RECORD(GIDRequest)
//   };
//
// The fields themselves are listed once, in the record's .cpp, with
// ENGINE_JSON_DEFINE / ENGINE_JSON_DEFINE_DERIVED (see Engine/Json.h).
#pragma once

#include <boost/json/fwd.hpp>
#include <string_view>

namespace engine {

class JsonWriter;
struct JsonPath;
struct JsonAccess;

}  // namespace engine

// Declares, inside a record, the non-virtual member functions that the JSON
// layer calls. It may stand in any access section (private works: the layer
// is a friend) and leaves the section as it was. A derived record needs its
// own ENGINE_JSON_RECORD (the layer refuses to compile one that lacks it).
#define ENGINE_JSON_RECORD(Type)                                                 \
  friend struct ::engine::JsonAccess;                                            \
  using EngineJsonSelf_ = Type;                                                  \
  static constexpr std::string_view EngineJsonName_() noexcept { return #Type; } \
  void EngineJsonWriteFields_(::engine::JsonWriter& json_w_) const;              \
  void EngineJsonReadFields_(const ::boost::json::object& json_o_, const ::engine::JsonPath& json_p_);
