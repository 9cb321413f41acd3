/*
 * Turns text into boost::json trees, trees into text, and single tree nodes into checked C++
 * values, with the enum name lookup and error paths these need. Run drives a Boost parser whose
 * handler pushes finished pieces on a value_stack: TreeHandler builds the whole tree, while
 * MembersHandler forwards only the chosen members to a TreeHandler. The Read functions each check
 * the kind and range of a node and hand failures to Fail, which puts the JsonPath before the
 * message. JsonWriter appends to a buffer where len_ counts the bytes written and the rest is
 * spare room. Each parse makes its own parser and handler.
 */
#include "Engine/Json.h"

#include <algorithm>
#include <array>
#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value_stack.hpp>
#include <charconv>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// ---- JsonPath -----------------------------------------------------------------

std::string JsonPath::ToString() const {
  const JsonPath* frames[64];
  std::size_t n = 0;
  std::size_t skipped = 0;  // frames beyond the first 64 from the leaf are shown as "..."
  // The chain leads from the leaf up to the root but is printed from the root down, so the frames
  // are collected first and walked backwards below.
  for (const JsonPath* p = this; p != nullptr; p = p->parent) {
    // The root frame has neither key nor index and prints nothing. A member whose key is the empty
    // text is skipped in the same way.
    if (p->key.empty() && p->index == kNoIndex) continue;
    if (n < std::size(frames)) {
      frames[n++] = p;
    } else {
      ++skipped;
    }
  }
  std::string out;
  if (skipped) out = "...";
  for (std::size_t i = n; i-- > 0;) {
    const JsonPath* p = frames[i];
    if (p->index != kNoIndex) {
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof buf, p->index);
      out.push_back('[');
      out.append(buf, r.ptr);
      out.push_back(']');
    } else {
      if (!out.empty()) out.push_back('.');
      out.append(p->key);
    }
  }
  return out;
}

// ---- EnumNameTable ------------------------------------------------------------

EnumNameTable::EnumNameTable(std::initializer_list<EnumNameEntry> entries)
    : byValue_(entries), byName_(entries) {
  // Two sorted copies let both directions use binary search. The sorts are stable, so when two
  // names share a value, the one listed first is the one NameOf returns, while ValueOf still finds
  // both.
  std::stable_sort(byValue_.begin(), byValue_.end(),
                   [](const EnumNameEntry& a, const EnumNameEntry& b) { return a.value < b.value; });
  std::stable_sort(byName_.begin(), byName_.end(),
                   [](const EnumNameEntry& a, const EnumNameEntry& b) { return a.name < b.name; });
}

// An unknown value gives an empty view, not an error, so a caller must test for it before using
// the name.
std::string_view EnumNameTable::NameOf(std::int64_t value) const noexcept {
  auto it = std::lower_bound(byValue_.begin(), byValue_.end(), value,
                             [](const EnumNameEntry& e, std::int64_t v) { return e.value < v; });
  return it != byValue_.end() && it->value == value ? it->name : std::string_view();
}

std::optional<std::int64_t> EnumNameTable::ValueOf(std::string_view name) const noexcept {
  auto it = std::lower_bound(byName_.begin(), byName_.end(), name,
                             [](const EnumNameEntry& e, std::string_view n) { return e.name < n; });
  if (it != byName_.end() && it->name == name) return it->value;
  return std::nullopt;
}

namespace enum_detail {
// Throws std::invalid_argument, which a handler for JsonError does not catch; FailEnumText is the
// counterpart for reading JSON. At most 64 bytes of the text are quoted, to keep the message
// short.
void ThrowBadEnumText(std::string_view text) {
  throw std::invalid_argument("not a name or number of the enumeration: \"" + std::string(text.substr(0, 64)) +
                              "\"");
}
}  // namespace enum_detail

// ---- JsonWriter ---------------------------------------------------------------

namespace {

// 0: copy as is; 1: escape.
constexpr auto kEscape = [] {
  // Bytes from 0x80 up stay 0, so UTF-8 sequences are copied unchanged and are not checked.
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = 1;
  t['"'] = 1;
  t['\\'] = 1;
  return t;
}();

// Shortest text of a float or double, with ".0" on whole values so that it
// reads back as a fraction; returns the end.
template <class F>
char* FormatFloating(char* b, F v) {
  char* e = std::to_chars(b, b + 32, v).ptr;
  // Without a '.' or an exponent the text would read back as an integer. So 3 becomes "3.0", while
  // 100000 is already "1e+05" in its shortest form and stays as it is.
  if (std::find_if(b, e, [](char c) { return c == '.' || c == 'e'; }) == e) {
    *e++ = '.';
    *e++ = '0';
  }
  return e;
}

}  // namespace

// Makes at least n bytes free behind len_ by doubling. With 256 bytes, 250 of them used, and n =
// 600, the size goes to 512 (262 free) and then 1024 (774 free). The resize can move the buffer,
// so pointers into it from before the call are no longer valid.
void JsonWriter::Grow(std::size_t n) {
  std::size_t size = std::max<std::size_t>(out_.size() * 2, 256);
  while (size - len_ < n) size *= 2;
  out_.resize(size);
}

// Writes just the quoted text: unlike Int or Double it neither calls Separate nor sets comma_,
// which is left to the caller.
void JsonWriter::WriteQuoted(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Most texts need no escaping: copied in one go.
  if (std::none_of(s.begin(), s.end(), [](char ch) { return kEscape[static_cast<unsigned char>(ch)]; })) {
    // Room for the text and its two quotes. An empty text takes this way too and gives just the
    // quotes.
    char* const o = Room(s.size() + 2);
    o[0] = '"';
    std::memcpy(o + 1, s.data(), s.size());
    o[s.size() + 1] = '"';
    len_ += s.size() + 2;
    return;
  }
  Put('"');
  // In pieces, each with room for its worst case (every byte as \u00XX).
  constexpr std::size_t kPiece = 512;
  // A piece may end in the middle of a UTF-8 sequence. That does no harm, since its bytes are
  // copied one by one and the next piece carries on right behind.
  for (std::size_t at = 0; at < s.size(); at += kPiece) {
    const std::string_view piece = s.substr(at, kPiece);
    // Asked for anew for each piece, because growing may move the buffer. A full piece reserves
    // 512 * 6 = 3072 bytes, and len_ later advances only by what was used.
    char* const start = Room(piece.size() * 6);
    char* o = start;
    for (const char ch : piece) {
      // A plain char can be negative, which would index kEscape outside its 256 entries.
      const auto c = static_cast<unsigned char>(ch);
      if (!kEscape[c]) {
        *o++ = ch;
        continue;
      }
      *o++ = '\\';
      switch (c) {
        case '"': *o++ = '"'; break;
        case '\\': *o++ = '\\'; break;
        case '\b': *o++ = 'b'; break;
        case '\f': *o++ = 'f'; break;
        case '\n': *o++ = 'n'; break;
        case '\r': *o++ = 'r'; break;
        case '\t': *o++ = 't'; break;
        default:
          *o++ = 'u';
          *o++ = '0';
          *o++ = '0';
          *o++ = kHex[c >> 4];
          *o++ = kHex[c & 15];
      }
    }
    len_ += static_cast<std::size_t>(o - start);
  }
  Put('"');
}

void JsonWriter::Int(std::int64_t v) {
  Separate();
  // A 64-bit integer takes at most 20 characters, sign included, so to_chars cannot run out of
  // room here.
  char* b = Room(24);
  len_ += static_cast<std::size_t>(std::to_chars(b, b + 24, v).ptr - b);
  comma_ = true;
}

void JsonWriter::UInt(std::uint64_t v) {
  Separate();
  char* b = Room(24);
  len_ += static_cast<std::size_t>(std::to_chars(b, b + 24, v).ptr - b);
  comma_ = true;
}

void JsonWriter::Double(double v) {
  if (!std::isfinite(v)) return Null();
  Separate();
  char* b = Room(34);
  len_ += static_cast<std::size_t>(FormatFloating(b, v) - b);
  comma_ = true;
}

// Kept apart from Double because the shortest text depends on the type: 0.1f gives "0.1" here, but
// widened to double it would give "0.10000000149011612".
void JsonWriter::Float(float v) {
  if (!std::isfinite(v)) return Null();
  Separate();
  char* b = Room(34);
  len_ += static_cast<std::size_t>(FormatFloating(b, v) - b);
  comma_ = true;
}

void JsonWriter::DateTime(const engine::DateTime& t) {
  Separate();
  char* b = Room(engine::DateTime::IsoLength + 2);
  b[0] = '"';
  // FormatIso must fill exactly IsoLength characters, since the closing quote and len_ are placed
  // by that fixed length. The text goes out without any escaping.
  t.FormatIso(b + 1);
  b[engine::DateTime::IsoLength + 1] = '"';
  len_ += engine::DateTime::IsoLength + 2;
  comma_ = true;
}

// Recurses through the array and object overloads, so the stack used grows with the depth of the
// tree. Integers and doubles keep their kinds: a double 3 is written "3.0" and parses as a double
// again.
void JsonWriter::Value(const boost::json::value& v) {
  switch (v.kind()) {
    case boost::json::kind::null: Null(); break;
    case boost::json::kind::bool_: Bool(v.get_bool()); break;
    case boost::json::kind::int64: Int(v.get_int64()); break;
    case boost::json::kind::uint64: UInt(v.get_uint64()); break;
    case boost::json::kind::double_: Double(v.get_double()); break;
    case boost::json::kind::string: String(std::string_view(v.get_string().data(), v.get_string().size())); break;
    case boost::json::kind::array: Value(v.get_array()); break;
    case boost::json::kind::object: Value(v.get_object()); break;
  }
}

void JsonWriter::Value(const boost::json::object& o) {
  BeginObject();
  for (const auto& member : o) {
    Key(std::string_view(member.key().data(), member.key().size()));
    Value(member.value());
  }
  EndObject();
}

void JsonWriter::Value(const boost::json::array& a) {
  BeginArray();
  for (const auto& item : a) Value(item);
  EndArray();
}

// ---- Parsing --------------------------------------------------------------------

namespace {

// Builds the tree like boost::json::parser does, but reads doubles from their
// text with std::from_chars: Boost.JSON 1.81's own conversion is not always
// correctly rounded, and the shortest text written by JsonWriter must read
// back to the same double.
class TreeHandler {
 public:
  // basic_parser takes these limits from its handler and fails the parse when a text exceeds them.
  static constexpr std::size_t max_object_size = boost::json::object::max_size();
  static constexpr std::size_t max_array_size = boost::json::array::max_size();
  static constexpr std::size_t max_key_size = boost::json::string::max_size();
  static constexpr std::size_t max_string_size = boost::json::string::max_size();

  explicit TreeHandler(boost::json::storage_ptr sp) : st(std::move(sp)) {}

  bool on_document_begin(boost::json::error_code&) { return true; }
  bool on_document_end(boost::json::error_code&) { return true; }
  bool on_object_begin(boost::json::error_code&) { return true; }
  // The n members already lie on the stack as keys and values; push_object replaces them with one
  // object. For {"a":[1,2]} the pushes are key a, 1, 2, array of 2, object of 1, which is why the
  // begin events need no work. Returning true lets the parser go on.
  bool on_object_end(std::size_t n, boost::json::error_code&) {
    st.push_object(n);
    return true;
  }
  bool on_array_begin(boost::json::error_code&) { return true; }
  bool on_array_end(std::size_t n, boost::json::error_code&) {
    st.push_array(n);
    return true;
  }
  // The stack holds these characters until push_key or push_string adds the last part and
  // completes the text.
  bool on_key_part(boost::json::string_view s, std::size_t, boost::json::error_code&) {
    st.push_chars(s);
    return true;
  }
  bool on_key(boost::json::string_view s, std::size_t, boost::json::error_code&) {
    st.push_key(s);
    return true;
  }
  bool on_string_part(boost::json::string_view s, std::size_t, boost::json::error_code&) {
    st.push_chars(s);
    return true;
  }
  bool on_string(boost::json::string_view s, std::size_t, boost::json::error_code&) {
    st.push_string(s);
    return true;
  }
  // Only a double needs the digits again, but the kind is not known until the number ends, so the
  // parts of every number are collected.
  bool on_number_part(boost::json::string_view s, boost::json::error_code&) {
    number_.append(s.data(), s.size());
    return true;
  }
  bool on_int64(std::int64_t i, boost::json::string_view, boost::json::error_code&) {
    // The digits of an integer are dropped here; left in place, they would be put in front of the
    // next double.
    number_.clear();
    st.push_int64(i);
    return true;
  }
  bool on_uint64(std::uint64_t u, boost::json::string_view, boost::json::error_code&) {
    number_.clear();
    st.push_uint64(u);
    return true;
  }
  bool on_double(double d, boost::json::string_view s, boost::json::error_code&) {
    // ExactDouble also empties number_, so the next number starts clean.
    st.push_double(json::detail::ExactDouble(number_, std::string_view(s.data(), s.size()), d));
    return true;
  }
  bool on_bool(bool b, boost::json::error_code&) {
    st.push_bool(b);
    return true;
  }
  bool on_null(boost::json::error_code&) {
    st.push_null();
    return true;
  }
  bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
  bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }

  boost::json::value_stack st;

 private:
  std::string number_;
};

// Builds, with a TreeHandler, only the named members of a top-level object
// (in their order in the text, a repeated name keeping its last value); the
// rest of the text is checked as JSON but builds nothing. A top-level value
// that is not an object gives a null tree.
class MembersHandler {
 public:
  static constexpr std::size_t max_object_size = TreeHandler::max_object_size;
  static constexpr std::size_t max_array_size = TreeHandler::max_array_size;
  static constexpr std::size_t max_key_size = TreeHandler::max_key_size;
  static constexpr std::size_t max_string_size = TreeHandler::max_string_size;

  MembersHandler(boost::json::storage_ptr sp, std::span<const std::string_view> names)
      : tree(std::move(sp)), names_(names) {}

  bool on_document_begin(boost::json::error_code&) { return true; }
  bool on_document_end(boost::json::error_code&) {
    // release needs exactly one value on the stack, and nothing was captured from a top-level
    // array or scalar.
    if (!topObject_) tree.st.push_null();
    return true;
  }
  bool on_object_begin(boost::json::error_code&) {
    // Only an object opened at depth 0 is the top-level one. Inside a top-level array the depth is
    // already 1, so topObject_ stays false.
    if (depth_++ == 0) topObject_ = true;
    return true;
  }
  bool on_object_end(std::size_t n, boost::json::error_code& ec) {
    // The parser's n counts all members of the text, but only kept_ of them are on the stack. For
    // {"a":1,"b":[2],"c":3} with the names a and c, n is 3 and kept_ is 2; passing n would take
    // entries that were never pushed.
    if (--depth_ == 0) return tree.on_object_end(kept_, ec);
    if (capturing_) tree.on_object_end(n, ec);
    return Ended();
  }
  bool on_array_begin(boost::json::error_code&) {
    ++depth_;
    return true;
  }
  bool on_array_end(std::size_t n, boost::json::error_code& ec) {
    // Lowered before Ended, which must see depth 1 to know that a captured array is complete.
    --depth_;
    if (capturing_) tree.on_array_end(n, ec);
    return Ended();
  }
  bool on_key_part(boost::json::string_view s, std::size_t n, boost::json::error_code& ec) {
    if (depth_ == 1) {
      // Whether a top-level key is wanted is known only once it is whole, so its parts wait in
      // key_ instead of going to the tree.
      key_.append(s.data(), s.size());
    } else if (capturing_) {
      tree.on_key_part(s, n, ec);
    }
    return true;
  }
  bool on_key(boost::json::string_view s, std::size_t n, boost::json::error_code& ec) {
    if (depth_ != 1) {
      if (capturing_) tree.on_key(s, n, ec);
      return true;
    }
    key_.append(s.data(), s.size());
    // Decides for the whole member: until its value ends, all events inside it are either
    // forwarded or dropped. A repeated wanted name is captured again and counted again in kept_.
    capturing_ = std::find(names_.begin(), names_.end(), std::string_view(key_)) != names_.end();
    if (capturing_) tree.on_key(boost::json::string_view(key_.data(), key_.size()), n, ec);
    key_.clear();
    return true;
  }
  bool on_string_part(boost::json::string_view s, std::size_t n, boost::json::error_code& ec) {
    if (capturing_) tree.on_string_part(s, n, ec);
    return true;
  }
  bool on_string(boost::json::string_view s, std::size_t n, boost::json::error_code& ec) {
    if (capturing_) tree.on_string(s, n, ec);
    return Ended();
  }
  bool on_number_part(boost::json::string_view s, boost::json::error_code& ec) {
    if (capturing_) tree.on_number_part(s, ec);
    return true;
  }
  bool on_int64(std::int64_t i, boost::json::string_view s, boost::json::error_code& ec) {
    if (capturing_) tree.on_int64(i, s, ec);
    return Ended();
  }
  bool on_uint64(std::uint64_t u, boost::json::string_view s, boost::json::error_code& ec) {
    if (capturing_) tree.on_uint64(u, s, ec);
    return Ended();
  }
  bool on_double(double d, boost::json::string_view s, boost::json::error_code& ec) {
    if (capturing_) tree.on_double(d, s, ec);
    return Ended();
  }
  bool on_bool(bool b, boost::json::error_code& ec) {
    if (capturing_) tree.on_bool(b, ec);
    return Ended();
  }
  bool on_null(boost::json::error_code& ec) {
    if (capturing_) tree.on_null(ec);
    return Ended();
  }
  bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
  bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }

  TreeHandler tree;

 private:
  // A value has ended; back at depth 1, the captured member is complete.
  bool Ended() {
    // Values nested in a captured member end at a greater depth and do not stop the capture. In
    // "b":[2] the 2 ends at depth 2; only the closing bracket brings the depth back to 1.
    if (capturing_ && depth_ == 1) {
      capturing_ = false;
      ++kept_;
    }
    return true;
  }

  // A view of the caller's names, which must stay alive until the parse is done.
  std::span<const std::string_view> names_;
  std::string key_;
  // The number of objects and arrays now open; the members of the top-level object are at depth 1.
  int depth_ = 0;
  bool topObject_ = false;
  bool capturing_ = false;
  std::size_t kept_ = 0;
};

template <class Handler>
void Run(boost::json::basic_parser<Handler>& p, std::string_view text) {
  boost::json::error_code ec;
  // The false says that no more text follows, so a text that breaks off is an error and not a
  // pause.
  const std::size_t used = p.write_some(false, text.data(), text.size(), ec);
  // The parser stops after one complete value without complaint. This turns leftovers, as in "{}
  // x", into an error.
  if (!ec && used < text.size()) ec = boost::json::error::extra_data;
  if (ec) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, used);
    throw JsonError("invalid JSON at offset " + std::string(buf, r.ptr) + ": " + ec.message());
  }
}

boost::json::parse_options ParseOptions() {
  boost::json::parse_options opt;
  // Deeper nesting fails the parse. That also bounds the recursion of the code that later walks a
  // parsed tree.
  opt.max_depth = 256;
  return opt;
}

boost::json::value Parse(std::string_view text, boost::json::storage_ptr sp) {
  // The parser's scratch space uses the default resource; the tree uses sp.
  boost::json::basic_parser<TreeHandler> p(ParseOptions(), boost::json::storage_ptr());
  // Must come before Run, as it sets the memory the tree is built in. When sp points to an arena
  // that it does not own, the returned value must not outlive that arena.
  p.handler().st.reset(std::move(sp));
  Run(p, text);
  return p.handler().st.release();
}

}  // namespace

boost::json::value ParseJsonTree(std::string_view text) { return Parse(text, boost::json::storage_ptr()); }

boost::json::value ParseJsonTree(std::string_view text, boost::json::storage_ptr storage) {
  return Parse(text, std::move(storage));
}

boost::json::value ParseJsonMembers(std::string_view text, std::span<const std::string_view> names) {
  boost::json::basic_parser<MembersHandler> p(ParseOptions(), boost::json::storage_ptr(), names);
  // The result uses the default memory resource and holds no reference to text or names.
  p.handler().tree.st.reset();
  Run(p, text);
  return p.handler().tree.st.release();
}

std::string WriteJsonTree(const boost::json::value& tree) {
  JsonWriter w;
  w.Value(tree);
  return w.Take();
}

namespace json {

void Fail(const JsonPath& path, std::string_view message) { detail::Fail(path, message); }

namespace detail {

double ExactDouble(std::string& parts, std::string_view last, double parsed) {
  const char* b = last.data();
  const char* e = b + last.size();
  // A number that came in one part is read where it stands, without a copy. Otherwise "0." in
  // parts and "1" in last are joined and read as 0.1.
  if (!parts.empty()) {
    parts.append(last);
    b = parts.data();
    e = b + parts.size();
  }
  double exact = 0;
  const auto r = std::from_chars(b, e, exact);
  // Only after from_chars, because b and e may point into parts.
  parts.clear();
  // The exact value counts only if all the digits were used and fit a double; 1e400, for example,
  // is out of range and gives back parsed.
  return r.ec == std::errc() && r.ptr == e ? exact : parsed;
}

void WithParsed(std::string_view text, void (*read)(const boost::json::value&, void*), void* target) {
  // The tree lives only while it is mapped: one arena, released at once.
  unsigned char first[4096];
  // Small trees fit in the stack buffer; the arena turns to the heap once it is full.
  boost::json::monotonic_resource arena(first, sizeof first);
  // Declared after the arena and so destroyed before it, also when read throws. Whatever read
  // keeps must be copied out of the tree.
  const boost::json::value tree = Parse(text, boost::json::storage_ptr(&arena));
  read(tree, target);
}

// ---- Reading helpers ------------------------------------------------------------

namespace {

// The article is part of the text, so that it fits behind "got" in FailKind's message.
const char* KindName(const boost::json::value& v) {
  switch (v.kind()) {
    case boost::json::kind::null: return "null";
    case boost::json::kind::bool_: return "a boolean";
    case boost::json::kind::int64:
    case boost::json::kind::uint64: return "an integer";
    case boost::json::kind::double_: return "a fraction";
    case boost::json::kind::string: return "a string";
    case boost::json::kind::array: return "an array";
    case boost::json::kind::object: return "an object";
  }
  return "?";
}

template <class N>
std::string Text(N n) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

template <class N, class L, class H>
[[noreturn]] void FailRange(const JsonPath& path, N n, L lo, H hi) {
  // The value and the bounds have separate types because a double is reported against integer
  // bounds, as in "1e+10 is out of range [-2147483648, 2147483647]".
  Fail(path, Text(n) + " is out of range [" + Text(lo) + ", " + Text(hi) + "]");
}

// 2^63 and 2^64 as doubles (exact).
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

}  // namespace

void Fail(const JsonPath& path, std::string_view message) {
  // The path is turned into text before the throw, because its frames live on the stack that the
  // exception unwinds.
  std::string where = path.ToString();
  if (where.empty()) throw JsonError(std::string(message));
  where.append(": ");
  where.append(message);
  throw JsonError(where);
}

void FailKind(const JsonPath& path, const char* expected, const boost::json::value& got) {
  Fail(path, std::string("expected ") + expected + ", got " + KindName(got));
}

bool ReadBool(const boost::json::value& v, const JsonPath& path) {
  if (!v.is_bool()) FailKind(path, "a boolean", v);
  return v.get_bool();
}

// Takes an integer in any of the three number kinds and checks it against [lo, hi]. hi must not be
// negative, since the unsigned case converts it to uint64.
std::int64_t ReadSigned(const boost::json::value& v, const JsonPath& path, std::int64_t lo, std::int64_t hi) {
  switch (v.kind()) {
    case boost::json::kind::int64: {
      const std::int64_t n = v.get_int64();
      if (n < lo || n > hi) FailRange(path, n, lo, hi);
      return n;
    }
    case boost::json::kind::uint64: {
      const std::uint64_t n = v.get_uint64();
      if (n > static_cast<std::uint64_t>(hi)) FailRange(path, n, lo, hi);
      return static_cast<std::int64_t>(n);
    }
    case boost::json::kind::double_: {
      const double d = v.get_double();
      // 3.0 passes and 3.5 fails as "a fraction". NaN fails here too, as it is unequal to itself,
      // while an infinity goes on to the range check.
      if (std::trunc(d) != d) FailKind(path, "an integer", v);
      // Checked before the cast, which is undefined for a double outside the int64 range. The
      // upper bound is a strict 2^63 because 2^63 - 1 has no exact double.
      if (!(d >= -kTwo63 && d < kTwo63)) FailRange(path, d, lo, hi);
      const auto n = static_cast<std::int64_t>(d);
      // The bounds of the narrower type are compared as integers: 1e10 passes the check above but
      // fails here for a 32-bit field.
      if (n < lo || n > hi) FailRange(path, d, lo, hi);
      return n;
    }
    default: FailKind(path, "an integer", v);
  }
}

std::uint64_t ReadUnsigned(const boost::json::value& v, const JsonPath& path, std::uint64_t hi) {
  switch (v.kind()) {
    case boost::json::kind::int64: {
      const std::int64_t n = v.get_int64();
      // The sign is tested first, since -1 cast to unsigned would become 2^64 - 1 and could pass
      // as a large value.
      if (n < 0 || static_cast<std::uint64_t>(n) > hi) FailRange(path, n, 0, hi);
      return static_cast<std::uint64_t>(n);
    }
    case boost::json::kind::uint64: {
      const std::uint64_t n = v.get_uint64();
      if (n > hi) FailRange(path, n, 0, hi);
      return n;
    }
    case boost::json::kind::double_: {
      const double d = v.get_double();
      if (std::trunc(d) != d) FailKind(path, "an integer", v);
      // Same order as in ReadSigned: the range check keeps the cast defined. -0.0 passes and gives
      // 0.
      if (!(d >= 0 && d < kTwo64)) FailRange(path, d, 0, hi);
      const auto n = static_cast<std::uint64_t>(d);
      if (n > hi) FailRange(path, d, 0, hi);
      return n;
    }
    default: FailKind(path, "an integer", v);
  }
}

double ReadDouble(const boost::json::value& v, const JsonPath& path) {
  switch (v.kind()) {
    case boost::json::kind::double_: return v.get_double();
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    case boost::json::kind::int64: return static_cast<double>(v.get_int64());
    case boost::json::kind::uint64: return static_cast<double>(v.get_uint64());
    // The counterpart of JsonWriter::Double and Float, which write NaN and infinities as null. An
    // infinity therefore comes back as NaN.
    case boost::json::kind::null: return std::numeric_limits<double>::quiet_NaN();
    default: FailKind(path, "a number", v);
  }
}

float ReadFloat(const boost::json::value& v, const JsonPath& path) {
  const double d = ReadDouble(v, path);
  const auto f = static_cast<float>(d);
  // A finite number too large for a float, such as 1e39, is an error and does not turn into
  // infinity. NaN passes, so null still reads as NaN.
  if (std::isinf(f) && std::isfinite(d)) FailRange(path, d, -std::numeric_limits<float>::max(),
                                                    std::numeric_limits<float>::max());
  return f;
}

void ReadString(const boost::json::value& v, std::string& out, const JsonPath& path) {
  if (v.is_string()) {
    out.assign(v.get_string().data(), v.get_string().size());
  } else if (v.is_null()) {
    out.clear();
  } else {
    FailKind(path, "a string", v);
  }
}

DateTime ReadDateTime(const boost::json::value& v, const JsonPath& path) {
  // Unlike ReadString, this refuses null, as a date-time has no empty form to fall back on.
  if (!v.is_string()) FailKind(path, "a date-time string", v);
  const std::string_view text(v.get_string().data(), v.get_string().size());
  if (auto t = DateTime::TryParse(text)) return *t;
  Fail(path, "not an ISO date-time (yyyy-MM-ddTHH:mm:ss.fffffffZ): \"" + std::string(text.substr(0, 64)) + "\"");
}

// Used for records, where null is an error. The reference points into v and is valid only as long
// as v is.
const boost::json::object& ExpectObject(const boost::json::value& v, const JsonPath& path) {
  if (!v.is_object()) FailKind(path, "an object", v);
  return v.get_object();
}

// A null pointer stands for a JSON null, on which the container readers leave their target empty;
// other kinds throw. ExpectArrayOrNull works the same way.
const boost::json::object* ExpectObjectOrNull(const boost::json::value& v, const JsonPath& path) {
  if (v.is_object()) return &v.get_object();
  if (!v.is_null()) FailKind(path, "an object", v);
  return nullptr;
}

const boost::json::array* ExpectArrayOrNull(const boost::json::value& v, const JsonPath& path) {
  if (v.is_array()) return &v.get_array();
  if (!v.is_null()) FailKind(path, "an array", v);
  return nullptr;
}

std::int64_t ParseSignedKey(std::string_view key, const JsonPath& path, std::int64_t lo, std::int64_t hi) {
  std::int64_t n = 0;
  const char* end = key.data() + key.size();
  auto r = std::from_chars(key.data(), end, n);
  // The whole key must be digits with an optional minus: "12a" stops before the end, and
  // from_chars takes no leading plus or space. An overflow is let through here, so that it is
  // reported as a range error below.
  if (key.empty() || r.ptr != end || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) {
    Fail(path, "key is not an integer");
  }
  // On overflow from_chars leaves n at 0, which could lie within the bounds, so the error code has
  // to be tested as well.
  if (r.ec == std::errc::result_out_of_range || n < lo || n > hi) {
    Fail(path, "key " + std::string(key) + " is out of range [" + Text(lo) + ", " + Text(hi) + "]");
  }
  return n;
}

// from_chars accepts no minus for an unsigned type, so the key "-1" is reported as not an unsigned
// integer, where ReadUnsigned calls the value -1 out of range.
std::uint64_t ParseUnsignedKey(std::string_view key, const JsonPath& path, std::uint64_t hi) {
  std::uint64_t n = 0;
  const char* end = key.data() + key.size();
  auto r = std::from_chars(key.data(), end, n);
  if (key.empty() || r.ptr != end || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) {
    Fail(path, "key is not an unsigned integer");
  }
  if (r.ec == std::errc::result_out_of_range || n > hi) {
    Fail(path, "key " + std::string(key) + " is out of range [0, " + Text(hi) + "]");
  }
  return n;
}

// Raises a JsonError with the path, for enum values and for enum map keys alike.
void FailEnumText(const JsonPath& path, std::string_view text) {
  Fail(path, "\"" + std::string(text.substr(0, 64)) + "\" is not a name or number of the enumeration");
}

}  // namespace detail
}  // namespace json
}  // namespace engine
