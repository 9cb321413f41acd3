// The JSON token reader: token kinds and values, the integer widths, and
// malformed text read up to its fault.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "Engine/Json.h"
#include "Engine/JsonTokenReader.h"

namespace {

using engine::JsonToken;
using engine::JsonTokenReader;

// The prefixes i, l and d make the number kind visible, so a test can tell a 32-bit 5 from a
// 64-bit one.
std::string Show(const JsonTokenReader& r) {
  switch (r.token()) {
    case JsonToken::None: return "none";
    case JsonToken::StartObject: return "{";
    case JsonToken::EndObject: return "}";
    case JsonToken::StartArray: return "[";
    case JsonToken::EndArray: return "]";
    case JsonToken::PropertyName: return std::string(r.text()) + ":";
    case JsonToken::Null: return "null";
    case JsonToken::Boolean: return r.boolValue() ? "true" : "false";
    case JsonToken::Integer: return "i" + std::to_string(r.intValue());
    case JsonToken::Long: return "l" + std::to_string(r.longValue());
    case JsonToken::Double: {
      char buf[32];
      // to_chars writes the shortest text that reads back to the same double and adds no
      // terminating zero, so the string is built up to res.ptr. 2^64 comes out in full because its
      // 20 digits are shorter than the exponent form.
      auto res = std::to_chars(buf, buf + sizeof buf, r.doubleValue());
      return "d" + std::string(buf, res.ptr);
    }
    case JsonToken::String: return "'" + std::string(r.text()) + "'";
  }
  return "?";
}

// The tokens of a text joined by spaces; a fault ends the list with "!".
std::string Tokens(std::string_view text, std::size_t maxDepth = JsonTokenReader::kDefaultMaxDepth) {
  JsonTokenReader r(text, maxDepth);
  std::string out;
  try {
    while (r.Read()) out += (out.empty() ? "" : " ") + Show(r);
  } catch (const engine::JsonError&) {
    // Tokens gathered before the throw stay in out, which lets the tests check how far the reader
    // got.
    out += out.empty() ? "!" : " !";
  }
  return out;
}

TEST(JsonTokenReader, TokensOfWellFormedAndMalformedTexts) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  const Case cases[] = {
      {R"({"a":1,"b":"x","c":[true,false,null],"d":{}})",
       "{ a: i1 b: 'x' c: [ true false null ] d: { } }"},
      // 32-bit when it fits, then 64-bit, then a double.
      {"[2147483647,-2147483648,2147483648,-2147483649,9223372036854775807,18446744073709551615]",
       "[ i2147483647 i-2147483648 l2147483648 l-2147483649 l9223372036854775807 d18446744073709551616 ]"},
      {"[1.5,1e2,0.1,-0.0]", "[ d1.5 d100 d0.1 d-0 ]"},
      {R"({"\u00e9t\u00e9":"a\"b\\c\n"})", "{ été: 'a\"b\\c\n' }"},
      {"42", "i42"},
      {"", "!"},
      // Tokens before the fault come first.
      {R"({"a":1,"b":)", "{ a: i1 b: !"},
      {R"({"a":1} x)", "{ a: i1 } !"},
      {R"([1,2,)", "[ i1 i2 !"},
      {R"({"a":tru})", "{ a: !"},
      {"[\"\xff\"]", "[ !"},
  };
  // 2147483648 is one past the 32-bit range and becomes a Long. 18446744073709551615 passes the
  // signed 64-bit range and becomes a double, which rounds it to ...616.
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(JsonTokenReader, NestingBeyondTheDepthLimitIsAFault) {
  EXPECT_EQ(Tokens("[[[1]]]", 3), "[ [ [ i1 ] ] ]");
  EXPECT_EQ(Tokens("[[[[1]]]]", 3), "[ [ [ !");
  // Far more brackets than the limit allows. Each level yields one token, so the count of starts
  // equals the default limit when the next Read throws.
  const std::string deep(100000, '[');
  JsonTokenReader r(deep);
  int starts = 0;
  EXPECT_THROW(
      while (r.Read()) ++starts, engine::JsonError);
  EXPECT_EQ(starts, static_cast<int>(JsonTokenReader::kDefaultMaxDepth));
}

TEST(JsonTokenReader, ValuesOfAnotherKindAreZeroAndTheEndIsNone) {
  JsonTokenReader r(R"(["s",5000000000])");
  ASSERT_TRUE(r.Read());
  EXPECT_EQ(r.intValue(), 0);
  EXPECT_TRUE(r.text().empty());
  ASSERT_TRUE(r.Read());
  EXPECT_EQ(r.text(), "s");
  EXPECT_EQ(r.longValue(), 0);
  ASSERT_TRUE(r.Read());
  // A Long is not cut down to 32 bits or turned into a double: the getters of other kinds give
  // zero.
  EXPECT_EQ(r.intValue(), 0);
  EXPECT_EQ(r.longValue(), 5000000000);
  EXPECT_EQ(r.doubleValue(), 0.0);
  ASSERT_TRUE(r.Read());
  EXPECT_FALSE(r.Read());
  EXPECT_EQ(r.token(), JsonToken::None);
  // Reading again after the end stays false and does not throw.
  EXPECT_FALSE(r.Read());
}

}  // namespace
