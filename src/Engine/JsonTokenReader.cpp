/*
 * Parses a whole JSON text in the constructor and then hands out its tokens one by one. The Boost
 * parser calls JsonTokenHandler, which appends to the reader's token list and puts the characters
 * of keys and strings in one shared buffer, where tokens refer to them by offset and size. A
 * syntax error is stored rather than thrown, so Read first delivers the tokens that came before it
 * and throws JsonError once they are used up.
 */
#include "Engine/JsonTokenReader.h"

#include <boost/json/basic_parser_impl.hpp>
#include <charconv>
#include <limits>
#include <string>

#include "Engine/Json.h"

namespace engine {

// Collects the parser's events as tokens of the reader.
class JsonTokenHandler {
 public:
  // basic_parser requires these four limits of its handler; the largest size_t leaves sizes
  // unrestricted here, while nesting is bounded by maxDepth.
  static constexpr std::size_t max_object_size = std::size_t(-1);
  static constexpr std::size_t max_array_size = std::size_t(-1);
  static constexpr std::size_t max_key_size = std::size_t(-1);
  static constexpr std::size_t max_string_size = std::size_t(-1);

  explicit JsonTokenHandler(JsonTokenReader& reader) : r_(reader) {}

  bool on_document_begin(boost::json::error_code&) { return true; }
  bool on_document_end(boost::json::error_code&) { return true; }
  bool on_object_begin(boost::json::error_code&) { return Push(JsonToken::StartObject); }
  bool on_object_end(std::size_t, boost::json::error_code&) { return Push(JsonToken::EndObject); }
  bool on_array_begin(boost::json::error_code&) { return Push(JsonToken::StartArray); }
  bool on_array_end(std::size_t, boost::json::error_code&) { return Push(JsonToken::EndArray); }
  bool on_key_part(boost::json::string_view s, std::size_t, boost::json::error_code&) { return Append(s); }
  bool on_key(boost::json::string_view s, std::size_t, boost::json::error_code&) {
    Append(s);
    return PushText(JsonToken::PropertyName);
  }
  bool on_string_part(boost::json::string_view s, std::size_t, boost::json::error_code&) { return Append(s); }
  bool on_string(boost::json::string_view s, std::size_t, boost::json::error_code&) {
    Append(s);
    return PushText(JsonToken::String);
  }
  bool on_number_part(boost::json::string_view s, boost::json::error_code&) {
    number_.append(s.data(), s.size());
    return true;
  }
  bool on_int64(std::int64_t i, boost::json::string_view, boost::json::error_code&) {
    // Digits collected by on_number_part are not needed for an integer, but left in place they
    // would be passed on with the next double.
    number_.clear();
    // 2147483647 becomes Integer and 2147483648 becomes Long; both keep their value in the same
    // field.
    const bool small = i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
    JsonTokenReader::Token t;
    t.kind = small ? JsonToken::Integer : JsonToken::Long;
    t.integer = i;
    r_.tokens_.push_back(t);
    return true;
  }
  bool on_uint64(std::uint64_t u, boost::json::string_view s, boost::json::error_code& ec) {
    // Only values beyond the signed 64-bit range come here.
    static_cast<void>(u);
    return on_double(static_cast<double>(u), s, ec);
  }
  bool on_double(double d, boost::json::string_view s, boost::json::error_code&) {
    // Boost 1.81 does not always round correctly; the digits are read again.
    JsonTokenReader::Token t;
    t.kind = JsonToken::Double;
    // A number may arrive in pieces: number_ holds the earlier ones and s the last.
    t.number = json::detail::ExactDouble(number_, std::string_view(s.data(), s.size()), d);
    r_.tokens_.push_back(t);
    return true;
  }
  bool on_bool(bool b, boost::json::error_code&) {
    JsonTokenReader::Token t;
    t.kind = JsonToken::Boolean;
    t.integer = b ? 1 : 0;
    r_.tokens_.push_back(t);
    return true;
  }
  bool on_null(boost::json::error_code&) { return Push(JsonToken::Null); }
  bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
  bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }

 private:
  bool Push(JsonToken kind) {
    JsonTokenReader::Token t;
    t.kind = kind;
    r_.tokens_.push_back(t);
    return true;
  }
  bool Append(boost::json::string_view s) {
    r_.texts_.append(s.data(), s.size());
    return true;
  }
  bool PushText(JsonToken kind) {
    JsonTokenReader::Token t;
    t.kind = kind;
    // Offsets stay valid when texts_ reallocates. For {"ab":"cde"} the key gets begin 0, size 2
    // and the value begin 2, size 3.
    t.textBegin = textBegin_;
    t.textSize = r_.texts_.size() - textBegin_;
    textBegin_ = r_.texts_.size();
    r_.tokens_.push_back(t);
    return true;
  }

  JsonTokenReader& r_;
  std::size_t textBegin_ = 0;
  std::string number_;
};

JsonTokenReader::JsonTokenReader(std::string_view text, std::size_t maxDepth) {
  boost::json::parse_options options;
  options.max_depth = maxDepth;
  boost::json::basic_parser<JsonTokenHandler> parser(options, *this);
  boost::json::error_code ec;
  const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
  // The parser stops after one complete document without an error, so leftover text is detected
  // here: "[]]" uses 2 of 3 characters.
  if (!ec && used < text.size()) ec = boost::json::error::extra_data;
  if (ec) {
    char offset[24];
    auto r = std::to_chars(offset, offset + sizeof offset, used);
    error_ = "invalid JSON at offset " + std::string(offset, r.ptr) + ": " + ec.message();
  }
}

bool JsonTokenReader::Read() {
  if (next_ < tokens_.size()) {
    current_ = tokens_[next_++];
    return true;
  }
  // next_ stays put at the end, so further calls repeat the same result: false, or the same
  // exception.
  current_ = Token{};
  if (!error_.empty()) throw JsonError(error_);
  return false;
}

std::string_view JsonTokenReader::text() const {
  // An empty JSON string also gives an empty view, so only the token kind tells it from a token
  // without text.
  if (current_.kind != JsonToken::PropertyName && current_.kind != JsonToken::String) return {};
  // The view points into texts_, which is filled during construction only, so later Read calls
  // leave it intact, but it must not outlive the reader.
  return std::string_view(texts_).substr(current_.textBegin, current_.textSize);
}

}  // namespace engine
