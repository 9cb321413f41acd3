#pragma once
// A forward-only reader of the tokens of one JSON text, for code that reads
// JSON without a record type or a tree.
//
//   engine::JsonTokenReader reader(text);
//   while (reader.Read()) {
//     switch (reader.token()) {
//       case engine::JsonToken::PropertyName: ... reader.text() ...
//       case engine::JsonToken::Integer:      ... reader.intValue() ...
//       ...
//     }
//   }
//
// Tokens come in document order. A whole number is an Integer when it fits
// 32 bits, else a Long when it fits 64 bits; a larger one, and every number
// with a fraction or an exponent, is a Double (read exactly, as
// ParseJsonTree reads it). Texts and member names are UTF-8, unescaped.
//
// Malformed text (Boost.JSON's rules, nesting deeper than maxDepth) is read up
// to the fault: every token before it is delivered, then Read throws
// JsonError with the parser's message and its offset. Read answers false at
// the end of a well-formed text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class JsonToken : uint8_t {
  None,  // before the first Read and after the last
  StartObject,
  PropertyName,
  EndObject,
  StartArray,
  EndArray,
  Null,
  Boolean,
  Integer,  // 32-bit
  Long,     // 64-bit, beyond 32 bits
  Double,
  String,
};

class JsonTokenReader {
 public:
  static constexpr std::size_t kDefaultMaxDepth = 64;

  explicit JsonTokenReader(std::string_view text, std::size_t maxDepth = kDefaultMaxDepth);

  // Moves to the next token: false at the end of the text. Throws JsonError
  // where the text stops being JSON.
  bool Read();

  JsonToken token() const { return current_.kind; }
  // The value of the current token; each answers its zero value for a token
  // of another kind.
  bool boolValue() const { return current_.kind == JsonToken::Boolean && current_.integer != 0; }
  int32_t intValue() const { return current_.kind == JsonToken::Integer ? static_cast<int32_t>(current_.integer) : 0; }
  int64_t longValue() const {
    return current_.kind == JsonToken::Integer || current_.kind == JsonToken::Long ? current_.integer : 0;
  }
  double doubleValue() const { return current_.kind == JsonToken::Double ? current_.number : 0.0; }
  // PropertyName and String: the text; empty for other tokens.
  std::string_view text() const;

 private:
  struct Token {
    JsonToken kind = JsonToken::None;
    int64_t integer = 0;
    double number = 0;
    std::size_t textBegin = 0;
    std::size_t textSize = 0;
  };
  friend class JsonTokenHandler;

  std::vector<Token> tokens_;
  std::string texts_;  // every text and name, one after the other
  std::string error_;  // empty for a well-formed text
  std::size_t next_ = 0;
  Token current_;
};

}  // namespace engine
