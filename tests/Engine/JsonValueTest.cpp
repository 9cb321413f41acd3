// Value kinds of the JSON layer: round trips, other accepted inputs, errors,
// string escaping, number precision, the dynamic tree and enum name tables.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Json.h"

namespace {

using engine::DateTime;
using engine::JsonError;
using engine::OrderedMap;

// The value 3 is left out on purpose for the tests below, which use StatKind{3} as a valid value
// without a name.
enum class StatKind : std::int32_t { ATK = 0, HP = 1, DEF = 2, ATK_SPD = 4 };
ENGINE_ENUM_NAMES(StatKind, ATK, HP, DEF, ATK_SPD)

enum class Plain : std::uint64_t { Zero = 0, Huge = 0xFFFF'FFFF'FFFF'FFF0ull };  // no name table
// The 8-bit underlying type sets the accepted range, so 128 and 200 are refused even though they
// fit an int.
enum Tiny : std::int8_t { TinyLow = -3, TinyHigh = 100 };
ENGINE_ENUM_NAMES(Tiny, TinyLow, TinyHigh)

struct Item {
  std::int32_t Id = 0;
  std::string Name;
  bool operator==(const Item&) const = default;
  ENGINE_JSON_RECORD(Item)
};
ENGINE_JSON_DEFINE(Item, Id, Name)

// Equality that looks through pointers and optionals and tells -0.0 from 0.0.
template <class T>
bool DeepEq(const T& a, const T& b) {
  namespace d = engine::json::detail;
  if constexpr (d::IsSharedPtr<T>::value) {
    // Two nulls are equal, and a null never equals a pointer to something. Otherwise the contents
    // are compared, not the addresses, since reading makes new objects.
    return a == nullptr ? b == nullptr : (b != nullptr && DeepEq(*a, *b));
  } else if constexpr (d::IsOptional<T>::value) {
    // Once both sides agree on has_value, an empty a means b is empty too, so neither is
    // dereferenced.
    return a.has_value() == b.has_value() && (!a || DeepEq(*a, *b));
  } else if constexpr (d::IsVector<T>::value) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The element type is named because operator[] of std::vector<bool> may return a proxy,
      // which would otherwise be deduced as T.
      if (!DeepEq<typename T::value_type>(a[i], b[i])) return false;
    }
    return true;
  } else if constexpr (std::is_same_v<T, double>) {
    // Comparing bits also makes a NaN equal to one with the same bits, which == never does. The
    // case that reads null as a NaN depends on this.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  } else if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  } else {
    // Maps and records end up here and use their own ==, so the pointer and float rules above do
    // not reach inside them.
    return a == b;
  }
}

// One named check with its type hidden behind std::function, so that a single parameterized suite
// can hold cases for many value types.
struct Case {
  // Becomes part of the test's name, so within a suite it must be unique and made of letters,
  // digits or underscores.
  std::string name;
  std::function<void()> check;
};
// GoogleTest finds this by argument type and prints the case name in its output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// value -> text is exactly `text`, and text -> value gives the value back.
template <class T>
Case RoundTrip(std::string name, T value, std::string text) {
  // The value and text are captured by copy because the check runs long after this function has
  // returned.
  return {std::move(name), [value, text] {
            EXPECT_EQ(engine::ToJson(value), text);
            const T back = engine::FromJson<T>(text);
            // Writing the result back as JSON gives a readable message for types GoogleTest cannot
            // print.
            EXPECT_TRUE(DeepEq(back, value)) << "read back as " << engine::ToJson(back);
          }};
}

// text -> value (an input form the writer itself does not produce).
template <class T>
Case Reads(std::string name, std::string text, T expected) {
  return {std::move(name), [text, expected] {
            const T back = engine::FromJson<T>(text);
            EXPECT_TRUE(DeepEq(back, expected)) << "read as " << engine::ToJson(back);
          }};
}

// text -> JsonError whose message contains `message`.
template <class T>
Case Fails(std::string name, std::string text, std::string message) {
  return {std::move(name), [text, message] {
            try {
              (void)engine::FromJson<T>(text);
              // Reached only when the read succeeded, which is itself the failure.
              ADD_FAILURE() << "no error for " << text;
            } catch (const JsonError& e) {
              // The message may be found anywhere, as a path such as "[1]" or a type name can come
              // before it.
              EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            }
          }};
}

std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

class JsonKinds : public testing::TestWithParam<Case> {};
TEST_P(JsonKinds, Behaves) { GetParam().check(); }

using SV = std::shared_ptr<std::vector<std::int64_t>>;
using SI = std::shared_ptr<Item>;

// Whole floats keep ".0", so 1.0 does not turn into an integer in the text. Enum values are
// written as numbers, but enum keys as names where the table has one and as decimals where it does
// not, which gives "DEF", "3" and "ATK" in one map. std::map comes out sorted while OrderedMap
// keeps insertion order. The unordered map has a single entry because its iteration order is
// unspecified.
INSTANTIATE_TEST_SUITE_P(
    RoundTrips, JsonKinds,
    testing::Values(
        RoundTrip("BoolTrue", true, "true"), RoundTrip("BoolFalse", false, "false"),
        RoundTrip("Int8Min", std::int8_t{-128}, "-128"), RoundTrip("UInt8Max", std::uint8_t{255}, "255"),
        RoundTrip("Int16Min", std::int16_t{-32768}, "-32768"),
        RoundTrip("UInt16Max", std::uint16_t{65535}, "65535"),
        RoundTrip("Int32Min", std::numeric_limits<std::int32_t>::min(), "-2147483648"),
        RoundTrip("UInt32Max", std::numeric_limits<std::uint32_t>::max(), "4294967295"),
        RoundTrip("Int64Min", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"),
        RoundTrip("Int64Max", std::numeric_limits<std::int64_t>::max(), "9223372036854775807"),
        RoundTrip("UInt64Max", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"),
        RoundTrip("TwoPow53Plus1", std::int64_t{9007199254740993}, "9007199254740993"),
        RoundTrip("FloatTenth", 0.1f, "0.1"), RoundTrip("FloatWhole", 1.0f, "1.0"),
        RoundTrip("FloatMax", std::numeric_limits<float>::max(), "3.4028235e+38"),
        RoundTrip("DoubleTenth", 0.1, "0.1"), RoundTrip("DoubleWhole", 1.0, "1.0"),
        RoundTrip("DoubleNegZero", -0.0, "-0.0"), RoundTrip("DoubleBig", 1e300, "1e+300"),
        RoundTrip("DoubleTiny", 5e-324, "5e-324"),
        RoundTrip("DoubleMisroundedByBoost", 1065.8407894736843, "1065.8407894736843"),
        RoundTrip("EnumAsNumber", StatKind::HP, "1"), RoundTrip("EnumUnnamedValue", StatKind{3}, "3"),
        RoundTrip("EnumUnsigned64", Plain::Huge, "18446744073709551600"),
        RoundTrip("EnumInt8", TinyLow, "-3"), RoundTrip("String", std::string("cat"), "\"cat\""),
        RoundTrip("StringEmpty", std::string(), "\"\""),
        RoundTrip("OptionalStringNull", std::optional<std::string>(), "null"),
        RoundTrip("OptionalStringEmpty", std::optional<std::string>(""), "\"\""),
        RoundTrip("OptionalIntZero", std::optional<std::int32_t>(0), "0"),
        RoundTrip("SharedVectorNull", SV(), "null"),
        RoundTrip("SharedVectorEmpty", std::make_shared<std::vector<std::int64_t>>(), "[]"),
        RoundTrip("SharedRecordNull", SI(), "null"),
        RoundTrip("SharedRecord", std::make_shared<Item>(Item{7, "hat"}), R"({"Id":7,"Name":"hat"})"),
        RoundTrip("VectorBool", std::vector<bool>{true, false}, "[true,false]"),
        RoundTrip("VectorRecords", std::vector<Item>{{1, "a"}, {2, ""}}, R"([{"Id":1,"Name":"a"},{"Id":2,"Name":""}])"),
        RoundTrip("SharedVectorOfSharedRecords",
                  std::make_shared<std::vector<SI>>(std::vector<SI>{nullptr, std::make_shared<Item>(Item{3, "x"})}),
                  R"([null,{"Id":3,"Name":"x"}])"),
        RoundTrip("OrderedMapStringKeysKeepOrder",
                  OrderedMap<std::string, std::vector<std::int64_t>>{{"z", {1, 2}}, {"a", {}}, {"m", {-1}}},
                  R"({"z":[1,2],"a":[],"m":[-1]})"),
        RoundTrip("OrderedMapIntKeys", OrderedMap<std::int32_t, std::string>{{7, "y"}, {-5, "x"}},
                  R"({"7":"y","-5":"x"})"),
        RoundTrip("OrderedMapUInt64Keys", OrderedMap<std::uint64_t, bool>{{18446744073709551615ull, true}},
                  R"({"18446744073709551615":true})"),
        RoundTrip("OrderedMapEnumKeysByName",
                  OrderedMap<StatKind, std::int64_t>{{StatKind::DEF, 5}, {StatKind{3}, 6}, {StatKind::ATK, 7}},
                  R"({"DEF":5,"3":6,"ATK":7})"),
        RoundTrip("OrderedMapUnnamedEnumKeys", OrderedMap<Plain, std::int32_t>{{Plain::Zero, 1}},
                  R"({"0":1})"),
        RoundTrip("OptionalMapNull", std::optional<OrderedMap<std::string, std::int32_t>>(), "null"),
        RoundTrip("OptionalMapEmpty",
                  std::optional<OrderedMap<std::string, std::int32_t>>(OrderedMap<std::string, std::int32_t>()),
                  "{}"),
        RoundTrip("StdMap", std::map<std::string, std::int32_t>{{"b", 2}, {"a", 1}}, R"({"a":1,"b":2})"),
        RoundTrip("StdUnorderedMap", std::unordered_map<std::int64_t, Item>{{9, Item{1, "q"}}},
                  R"({"9":{"Id":1,"Name":"q"}})"),
        RoundTrip("DateTimeMin", DateTime::MinValue, "\"0001-01-01T00:00:00.0000000Z\""),
        RoundTrip("DateTimeMax", DateTime::MaxValue, "\"9999-12-31T23:59:59.9999999Z\""),
        RoundTrip("TreeAsIs", boost::json::value{{"a", {1, 2.5, nullptr}}, {"b", "c"}},
                  R"({"a":[1,2.5,null],"b":"c"})"),
        RoundTrip("TreeObject", boost::json::object{{"k", true}}, R"({"k":true})"),
        RoundTrip("TreeArray", boost::json::array{1, "x"}, R"([1,"x"])")),
    CaseName);

// A number written with a fraction or exponent is accepted for an integer when its value is whole:
// 3.0 is 3 and 1e2 is 100. 1.8e19 fits an unsigned 64-bit integer but not a signed one. The keys
// "1" and "01" differ as text yet both convert to 1, so they share one entry and the later value 2
// wins.
INSTANTIATE_TEST_SUITE_P(
    OtherInputs, JsonKinds,
    testing::Values(
        Reads("IntegralFractionToInt", "3.0", std::int32_t{3}), Reads("ExponentToInt64", "1e2", std::int64_t{100}),
        Reads("IntegralFractionToUInt64", "1.8e19", std::uint64_t{18000000000000000000ull}),
        Reads("IntegerToDouble", "5", 5.0), Reads("NullToDoubleIsNaN", "null", std::nan("")),
        Reads("EnumByName", "\"DEF\"", StatKind::DEF), Reads("EnumByDecimalText", "\"3\"", StatKind{3}),
        Reads("EnumKeyByDecimalText", R"({"2":1})", OrderedMap<StatKind, std::int32_t>{{StatKind::DEF, 1}}),
        Reads("NullToString", "null", std::string()), Reads("NullToVector", "null", std::vector<std::int32_t>()),
        Reads("NullToMap", "null", OrderedMap<std::string, std::int32_t>()),
        Reads("DuplicateIntKeysMerge", R"({"1":1,"01":2})", OrderedMap<std::int32_t, std::int32_t>{{1, 2}})),
    CaseName);

// A value is checked against the exact range of its target: 18446744073709551616 is 2^64, one past
// the unsigned maximum, and 1e19 is above the signed maximum of about 9.22e18. Text that is not
// JSON is refused before types matter, so the object meant for an int32 reports the syntax error
// at offset 5, where the brace stands in place of a value. In "1 2" the first number is complete,
// and the second is reported as extra data at offset 2.
INSTANTIATE_TEST_SUITE_P(
    Errors, JsonKinds,
    testing::Values(
        Fails<std::int32_t>("StringForInt", "\"7\"", "expected an integer, got a string"),
        Fails<std::int8_t>("Int8TooBig", "128", "128 is out of range [-128, 127]"),
        Fails<std::uint32_t>("NegativeForUnsigned", "-1", "-1 is out of range [0, 4294967295]"),
        Fails<std::uint64_t>("BeyondUInt64", "18446744073709551616", "out of range"),
        Fails<std::int64_t>("FractionForInt", "1.5", "expected an integer, got a fraction"),
        Fails<std::int64_t>("HugeDoubleForInt64", "1e19", "out of range"),
        Fails<float>("BeyondFloat", "1e39", "out of range"),
        Fails<bool>("NumberForBool", "1", "expected a boolean, got an integer"),
        Fails<double>("StringForDouble", "\"1\"", "expected a number, got a string"),
        Fails<Plain>("NameForEnumWithoutTable", "\"Zero\"", "expected an integer, got a string"),
        Fails<StatKind>("UnknownEnumName", "\"SPEED\"", "\"SPEED\" is not a name or number"),
        Fails<Tiny>("EnumOutOfUnderlyingRange", "200", "out of range [-128, 127]"),
        Fails<std::vector<std::int32_t>>("ObjectForVector", "{}", "expected an array, got an object"),
        Fails<std::vector<std::int32_t>>("BadElementNamesIndex", "[1,\"a\"]", "[1]: expected an integer"),
        Fails<OrderedMap<std::string, std::int32_t>>("ArrayForMap", "[]", "expected an object, got an array"),
        Fails<OrderedMap<std::int32_t, std::int32_t>>("NonIntegerKey", R"({"x1":1})", "x1: key is not an integer"),
        Fails<OrderedMap<std::int8_t, std::int32_t>>("KeyOutOfRange", R"({"300":1})", "key 300 is out of range"),
        Fails<OrderedMap<StatKind, std::int32_t>>("UnknownEnumKey", R"({"SPEED":1})", "SPEED: \"SPEED\" is not"),
        Fails<std::string>("NumberForString", "5", "expected a string, got an integer"),
        Fails<DateTime>("BadDateTime", "\"2023-02-29T00:00:00Z\"", "not an ISO date-time"),
        Fails<DateTime>("NumberForDateTime", "0", "expected a date-time string"),
        Fails<Item>("ArrayForRecord", "[]", "Item: expected an object, got an array"),
        Fails<boost::json::object>("ArrayForTreeObject", "[]", "expected an object"),
        Fails<std::int32_t>("NotJson", "{\"a\":}", "invalid JSON at offset 5: syntax error"),
        Fails<std::int32_t>("EmptyText", "", "invalid JSON at offset 0"),
        Fails<std::int32_t>("TrailingText", "1 2", "invalid JSON at offset 2: extra data")),
    CaseName);

TEST(JsonString, EscapesControlCharactersQuotesAndBackslashes) {
  struct {
    // A std::string and not a const char*, because one value starts with a zero byte; its length
    // of 3 is passed explicitly for the same reason.
    std::string value;
    std::string text;
  } const cases[] = {
      {"say \"hi\"", R"("say \"hi\"")"},
      {"a\\b", R"("a\\b")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x7f/", "\"\x7f/\""},                               // DEL and slash need no escape
      {"m\xC3\xA8o \xE7\x8C\xAB \xF0\x9F\x90\x88", "\"m\xC3\xA8o \xE7\x8C\xAB \xF0\x9F\x90\x88\""},  // UTF-8 as is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::ToJson(c.value), c.text);
    EXPECT_EQ(engine::FromJson<std::string>(c.text), c.value);
  }
  // Every control character survives a trip through text.
  std::string all;
  // Covers 0x00 to 0x1F, including those without a short escape such as \n.
  for (int ch = 0; ch < 0x20; ++ch) all.push_back(static_cast<char>(ch));
  EXPECT_EQ(engine::FromJson<std::string>(engine::ToJson(all)), all);
  // \u escapes written by others are decoded to UTF-8.
  EXPECT_EQ(engine::FromJson<std::string>(R"("\u732b")"), "\xE7\x8C\xAB");
}

TEST(JsonNumbers, DoublesAndFloatsSurviveTextExactly) {
  // A fixed seed makes a failure repeatable.
  std::mt19937_64 rng(20240229);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_int_distribution<std::int64_t> small(-1'000'000'000, 1'000'000'000);
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    // Half arbitrary bit patterns, half game-like values with a few decimals.
    const double d = i % 2 ? std::bit_cast<double>(bits(rng)) : static_cast<double>(small(rng)) / 1000.0;
    // Infinities and NaNs are written as null, so they cannot come back and are left out.
    if (!std::isfinite(d)) continue;
    ++checked;
    const std::string text = engine::ToJson(d);
    ASSERT_TRUE(DeepEq(engine::FromJson<double>(text), d)) << text;
    const auto f = static_cast<float>(d);
    // A large double such as 1e300 has no finite float, and a non-finite float would be written as
    // null.
    if (std::isfinite(f)) {
      ASSERT_TRUE(DeepEq(engine::FromJson<float>(engine::ToJson(f)), f)) << engine::ToJson(f);
    }
  }
  // Guards against the loop skipping nearly everything. The 10000 decimal values are finite, and
  // of the random patterns only about one in 2048 has the exponent of an infinity or NaN.
  EXPECT_GT(checked, 19000);
}

TEST(JsonNumbers, NonFiniteWritesNull) {
  // The text cannot tell an infinity from a NaN, so reading this null into a double gives a NaN.
  EXPECT_EQ(engine::ToJson(std::numeric_limits<double>::infinity()), "null");
  EXPECT_EQ(engine::ToJson(std::vector<float>{std::nanf(""), 2.5f}), "[null,2.5]");
}

TEST(JsonTree, ParseWriteAndConvert) {
  const boost::json::value tree = engine::ParseJsonTree(R"({"b":[1,9223372036854775807,18446744073709551615],"a":0.1})");
  // The largest signed value is kept as int64. The next element is too big for that and is kept as
  // uint64, not rounded to a double.
  EXPECT_EQ(tree.at("b").at(1).as_int64(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(tree.at("b").at(2).as_uint64(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(engine::WriteJsonTree(tree), R"({"b":[1,9223372036854775807,18446744073709551615],"a":0.1})");
  // The parsed value must equal the compiler's reading of the same digits to the last bit; the
  // comparison allows no tolerance.
  EXPECT_EQ(engine::ParseJsonTree("1065.8407894736843").as_double(), 1065.8407894736843);
  EXPECT_EQ(engine::WriteJsonTree(boost::json::value(2.0)), "2.0");

  const std::vector<Item> items{{1, "a"}, {2, "b"}};
  // Typed values convert to a tree and back without the test going through text, and the records
  // become objects with the same keys.
  const boost::json::value asTree = engine::ToJsonTree(items);
  EXPECT_EQ(asTree.at(1).at("Name").as_string(), "b");
  EXPECT_EQ(engine::FromJsonTree<std::vector<Item>>(asTree), items);

  try {
    (void)engine::ParseJsonTree("[1,");
    ADD_FAILURE() << "no error";
  } catch (const JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("invalid JSON at offset"), std::string::npos) << e.what();
  }
}

// The members kept are exactly those of the whole tree, and a text the tree
// parser refuses is refused with the same message.
TEST(JsonTree, ParseMembersKeepsTheNamedTopLevelMembersOnly) {
  // The names looked for. Several texts below repeat them at deeper levels, where they must not be
  // picked out on their own.
  static constexpr std::string_view kNames[] = {"Code", "Note"};
  const char* const texts[] = {
      R"({"Code":0})",
      R"({"Body":{"Code":7,"Note":[1,{"Code":2}]},"Note":"n","Code":3})",
      R"({"Code":{"Deep":[1,2,{"Note":null}],"x":"y"},"Other":[{"Code":1}]})",
      R"({"Code":1.5e300,"Note":[true,false,null,-1,18446744073709551615]})",
      R"({"Co\u0064e":"escaped key","Code2":1,"Cod":2})",
      R"({"Code":1,"Code":2})",
      R"({})",
      R"([{"Code":0}])",
      R"("Code")",
      "12",
      R"({"Code":0)",
      R"({"Code":0}x)",
      "",
      R"({"Code":01})",
  };
  for (const char* text : texts) {
    std::string expectedError;
    boost::json::value expected;
    try {
      const boost::json::value whole = engine::ParseJsonTree(text);
      // For a top-level array, string or number expected stays null, and ParseJsonMembers has to
      // return null as well.
      if (whole.is_object()) {
        boost::json::object kept;
        for (const auto& member : whole.get_object())
          for (std::string_view name : kNames)
            if (std::string_view(member.key().data(), member.key().size()) == name)
              kept[member.key()] = member.value();
        // An object with none of the names gives an empty object, not null.
        expected = std::move(kept);
      }
    } catch (const JsonError& e) {
      expectedError = e.what();
    }
    try {
      EXPECT_EQ(engine::ParseJsonMembers(text, kNames), expected) << text;
      // Catches a text that the full parser refused but ParseJsonMembers accepted.
      EXPECT_TRUE(expectedError.empty()) << text;
    } catch (const JsonError& e) {
      // Catches the reverse too: if only ParseJsonMembers throws, expectedError is empty and the
      // messages differ.
      EXPECT_EQ(e.what(), expectedError) << text;
    }
  }
}

// Turning a value into a name cannot fail, because a value outside the table comes out as its
// decimal number.
TEST(EnumNames, NamesNumbersAndParsing) {
  EXPECT_EQ(engine::EnumName(StatKind::ATK_SPD), "ATK_SPD");
  EXPECT_EQ(engine::EnumName(StatKind{3}), "3");
  EXPECT_EQ(engine::EnumName(Plain::Huge), "18446744073709551600");  // no table: decimal
  EXPECT_EQ(engine::EnumName(TinyLow), "TinyLow");

  struct {
    const char* text;
    std::optional<StatKind> value;
  } const cases[] = {
      {"HP", StatKind::HP},   {"4", StatKind::ATK_SPD}, {"3", StatKind{3}},   {"-7", StatKind{-7}},
      {"hp", std::nullopt},   {"", std::nullopt},       {"1x", std::nullopt}, {" 1", std::nullopt},
      {"99999999999", std::nullopt},  // beyond int32
  };
  // Any number within the underlying type is accepted, named or not, so "3" and "-7" succeed.
  // Names must match by case, and the whole text must be used up, which rules out "1x" and " 1".
  for (const auto& c : cases) EXPECT_EQ(engine::TryParseEnum<StatKind>(c.text), c.value) << c.text;

  EXPECT_EQ(engine::ParseEnum<Tiny>("TinyHigh"), TinyHigh);
  // One past the largest 8-bit value: the result is empty and does not wrap to -128.
  EXPECT_EQ(engine::TryParseEnum<Tiny>("128"), std::nullopt);
  EXPECT_EQ(engine::TryParseEnum<Plain>("Zero"), std::nullopt);  // names need a table
  // ParseEnum throws where TryParseEnum would return an empty optional.
  EXPECT_THROW((void)engine::ParseEnum<StatKind>("MOV_SPD"), std::invalid_argument);
}

}  // namespace
