// engine::JsonWriter: writes compact JSON text straight into a std::string.
//
//   JsonWriter w;
//   w.BeginObject();
//   w.Key("GID"); w.Int(42);
//   w.Key("Datas"); w.BeginArray(); w.String("a\n"); w.EndArray();
//   w.EndObject();
//   std::string text = w.Take();        // {"GID":42,"Datas":["a\n"]}
//
// Commas are placed by the writer; callers only keep keys and values paired.
// Strings are escaped as JSON requires (quote, backslash and the control
// characters below 0x20); all other bytes, UTF-8 included, pass through as
// they are. Numbers never go through the C locale. Doubles and floats are
// written in their shortest text that reads back to the same value, with
// ".0" added to whole values (1.0, not 1); NaN and infinities, which JSON
// cannot hold, are written as null.
#pragma once

#include <boost/json/fwd.hpp>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

class DateTime;

class JsonWriter {
 public:
  JsonWriter() = default;
  // Appends to existing text (the writer takes the string and gives it back in Take()).
  explicit JsonWriter(std::string buffer) : out_(std::move(buffer)), len_(out_.size()) {}

  void BeginObject() {
    Separate();
    Put('{');
  }
  void EndObject() {
    Put('}');
    comma_ = true;
  }
  void BeginArray() {
    Separate();
    Put('[');
  }
  void EndArray() {
    Put(']');
    comma_ = true;
  }
  // A member name; the value written next belongs to it.
  void Key(std::string_view key) {
    Separate();
    WriteQuoted(key);
    Put(':');
  }
  // A member name already quoted and followed by ':', known to need no
  // escaping (the field macros pass "\"Name\":").
  void RawKey(std::string_view quotedKeyWithColon) {
    Separate();
    Put(quotedKeyWithColon);
  }

  void Null() {
    Separate();
    Put(std::string_view("null", 4));
    comma_ = true;
  }
  void Bool(bool b) {
    Separate();
    Put(b ? std::string_view("true", 4) : std::string_view("false", 5));
    comma_ = true;
  }
  void Int(std::int64_t v);
  void UInt(std::uint64_t v);
  void Double(double v);
  void Float(float v);
  void String(std::string_view s) {
    Separate();
    WriteQuoted(s);
    comma_ = true;
  }
  void DateTime(const engine::DateTime& t);  // its ISO text
  // A dynamic tree, written with the same number rules as the rest.
  void Value(const boost::json::value& v);
  void Value(const boost::json::object& o);
  void Value(const boost::json::array& a);
  // Text that is already valid JSON, inserted as one value.
  void RawValue(std::string_view json) {
    Separate();
    Put(json);
    comma_ = true;
  }

  std::string_view Text() const noexcept { return std::string_view(out_.data(), len_); }
  std::string Take() {
    out_.resize(len_);
    len_ = 0;
    comma_ = false;
    return std::move(out_);
  }
  void Reserve(std::size_t n) {
    if (n > out_.size()) out_.resize(n);
  }

 private:
  // Room for n more characters at the end; returns where they go. The
  // string is kept at its full size and len_ marks the end of the text.
  char* Room(std::size_t n) {
    if (out_.size() - len_ < n) Grow(n);
    return out_.data() + len_;
  }
  void Put(char c) {
    *Room(1) = c;
    ++len_;
  }
  void Put(std::string_view s) {
    std::memcpy(Room(s.size()), s.data(), s.size());
    len_ += s.size();
  }
  void Separate() {
    if (comma_) Put(',');
    comma_ = false;
  }
  void Grow(std::size_t n);
  void WriteQuoted(std::string_view s);

  std::string out_;
  std::size_t len_ = 0;  // end of the text written so far
  bool comma_ = false;   // a value has just ended: the next item needs a comma
};

}  // namespace engine
