// The loose JSON object: what a text reads into, where reading stops, and
// the typed getters.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "BaseGame/JSON/JSONObject.h"

namespace {

// Declared ahead because the two functions call each other: a table shows its values, and a value
// may hold an object with a table of its own.
std::string Show(const JSONValue& v);

std::string Show(const JSONTable& table) {
  std::string out = "{";
  // out starts as "{", so a size above 1 means a member is already there and a space is due. The
  // members appear in the table's own order, which the expected texts rely on: "o" comes before
  // "after", as in the source.
  for (const auto& [key, value] : table) out += (out.size() > 1 ? " " : "") + key + "=" + Show(value);
  return out + "}";
}

template <class T>
std::string ShowList(const std::vector<T>& list) {
  std::string out = "[";
  // The conversion to T matters for vector<bool>, whose elements are proxies and not bool. As a
  // real bool, the element selects the right alternative of JSONValue.
  for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + Show(JSONValue(T(list[i])));
  return out + "]";
}

// The prefixes make the stored type visible: i for 32-bit, l for 64-bit, d for double. A 1 read as
// the wrong number type would otherwise look the same in the output.
std::string Show(const JSONValue& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int32_t i) const { return "i" + std::to_string(i); }
    std::string operator()(int64_t l) const { return "l" + std::to_string(l); }
    std::string operator()(double d) const {
      char buf[32];
      // to_chars without a format writes the shortest text that reads back as the same double, so
      // 2.0 shows as "d2". That text fits in 32 characters.
      return "d" + std::string(buf, std::to_chars(buf, buf + sizeof buf, d).ptr);
    }
    std::string operator()(const std::string& s) const { return "'" + s + "'"; }
    std::string operator()(const std::shared_ptr<JSONObject>& o) const {
      // A "?" marks an inner object that is not flagged as nested. No expected text contains one,
      // so a missing flag makes the case fail.
      return (o->IsNested() ? "" : "?") + Show(o->values());
    }
    std::string operator()(const std::vector<bool>& a) const { return ShowList(a); }
    std::string operator()(const std::vector<int32_t>& a) const { return ShowList(a); }
    std::string operator()(const std::vector<int64_t>& a) const { return ShowList(a); }
    std::string operator()(const std::vector<double>& a) const { return ShowList(a); }
    std::string operator()(const std::vector<std::string>& a) const { return ShowList(a); }
    std::string operator()(const std::vector<std::shared_ptr<JSONObject>>& a) const { return ShowList(a); }
  };
  return std::visit(Visitor{}, v);
}

TEST(JSONObject, WhatTextsReadInto) {
  // A whole number is stored in 32 bits if it fits and otherwise in 64, as 5000000000 is beyond
  // 2147483647. A list takes its type from its first element, and an element of another type ends
  // the reading: with "m":[1,"x"] both m and the later c are lost, while a stays. The same happens
  // with [1,5000000000], as the two numbers differ in width, and with a null in a list.
  struct Case {
    const char* text;
    const char* members;
  };
  // A repeated key also ends the reading: the first a keeps its 1 and c is not reached. An inner
  // object cut off before its closing brace is dropped whole.
  const Case cases[] = {
      {R"({"b":true,"i":-7,"l":5000000000,"d":1.5,"s":"x","n":null})",
       "{b=true i=i-7 l=l5000000000 d=d1.5 s='x' n=none}"},
      {R"({"o":{"k":1,"p":{"q":"r"}},"after":2})", "{o={k=i1 p={q='r'}} after=i2}"},
      {R"({"ints":[1,2],"longs":[5000000000],"texts":["a","b"],"flags":[false],"ds":[0.5,2.0]})",
       "{ints=[i1,i2] longs=[l5000000000] texts=['a','b'] flags=[false] ds=[d0.5,d2]}"},
      {R"({"pets":[{"id":1},{"id":2}],"n":0})", "{pets=[{id=i1},{id=i2}] n=i0}"},
      // An empty array stores nothing; the next member still reads.
      {R"({"a":[],"b":1})", "{b=i1}"},
      // Arrays inside arrays go into the list of the array they end in.
      {R"({"a":[1,[2,3]],"b":1})", "{a=[i1,i2,i3] b=i1}"},
      // Reading stops and keeps what it read.
      {R"({"a":1,"b":2,"a":3,"c":4})", "{a=i1 b=i2}"},
      {R"({"a":1,"m":[1,"x"],"c":2})", "{a=i1}"},
      {R"({"a":1,"m":[1,5000000000],"c":2})", "{a=i1}"},
      {R"({"a":1,"m":[null,1],"c":2})", "{a=i1}"},
      {R"({"a":1,"m":["x",null],"c":2})", "{a=i1}"},
      {R"({"a":1,"b":tru})", "{a=i1}"},
      {R"({"a":1,"o":{"x":1)", "{a=i1}"},
      {R"({"a":1} trailing)", "{a=i1}"},
      {"not json", "{}"},
      {"", "{}"},
  };
  for (const Case& c : cases) {
    const JSONObject o(c.text);
    EXPECT_EQ(Show(o.values()), c.members) << c.text;
    EXPECT_FALSE(o.IsNested());
  }
}

TEST(JSONObject, Getters) {
  JSONObject o(R"({"i":3,"l":5000000000,"d":2.5,"s":"t","b":true,"o":{"x":1},"ia":[1,2],"sa":["p"]})");
  EXPECT_EQ(o.GetInt("i"), 3);
  EXPECT_EQ(o.GetInt("l"), 0);  // beyond 32 bits
  EXPECT_EQ(o.GetLong("l"), 5000000000);
  // GetLong widens a 32-bit value but does not convert a double, so "d" gives the same 0 as an
  // absent key.
  EXPECT_EQ(o.GetLong("i"), 3);
  EXPECT_EQ(o.GetLong("d"), 0);
  EXPECT_EQ(o.GetLong("absent"), 0);
  EXPECT_EQ(o.GetDouble("d"), 2.5);
  EXPECT_EQ(o.GetDouble("i"), 3.0);
  // GetDouble takes a 32-bit integer but not a 64-bit one. Its answer for no usable value is -1,
  // where the integer getters give 0.
  EXPECT_EQ(o.GetDouble("l"), -1.0);
  EXPECT_EQ(o.GetDouble("absent"), -1.0);
  EXPECT_EQ(o.GetString("s"), "t");
  EXPECT_EQ(o.GetString("i"), "");
  EXPECT_TRUE(o.GetBool("b"));
  EXPECT_FALSE(o.GetBool("s"));
  ASSERT_NE(o.GetObject("o"), nullptr);
  EXPECT_TRUE(o.GetObject("o")->IsNested());
  EXPECT_EQ(o.GetObject("o")->GetInt("x"), 1);
  EXPECT_EQ(o.GetObject("o")->ToString(), "JSONObject");
  EXPECT_EQ(o.GetObject("s"), nullptr);
  EXPECT_EQ(o.GetIntArray("ia"), (std::vector<int32_t>{1, 2}));
  // List getters want the exact element type: a 32-bit list is not widened, and the mismatch gives
  // an empty list.
  EXPECT_TRUE(o.GetLongArray("ia").empty());
  EXPECT_EQ(o.GetStringArray("sa"), (std::vector<std::string>{"p"}));
  EXPECT_EQ(o.GetValue("absent"), nullptr);
  ASSERT_NE(o.GetValue("i"), nullptr);
  // After parsing, ToString gives back the source text unchanged. The nested object above gave the
  // class name instead, and so does this one once it has parsed an empty text.
  EXPECT_EQ(o.ToString(), R"({"i":3,"l":5000000000,"d":2.5,"s":"t","b":true,"o":{"x":1},"ia":[1,2],"sa":["p"]})");

  // Parse replaces the members and does not merge them: of the eight from the constructor none is
  // left beside z.
  o.Parse(R"({"z":1})");
  EXPECT_EQ(o.values().size(), 1u);
  o.Parse("");
  EXPECT_TRUE(o.values().empty());
  EXPECT_EQ(o.ToString(), "JSONObject");
}

}  // namespace
