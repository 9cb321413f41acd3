// libFuzzer target: the client's reading of remote answers (README.md in
// this folder). Each input is taken, whole, as
//   - a wrap block: Unwrap refuses it or gives exactly the length of its
//     header, and wrapping that again unwraps to the same bytes; the bytes
//     are then read as loose JSON;
//   - a loose JSON text: reading never fails, and every stored value is one
//     of the kinds the object holds;
//   - a Base64 text: the strict decoder refuses it or encodes back to it;
//   - an answer's data member: ReadText::Decode with and without decryption
//     gives a text or throws ReadText::Error, nothing else.
// Besides what the sanitizers catch, a broken check prints what it saw and
// traps, so libFuzzer keeps the input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

#include "BaseGame/JSON/JSONObject.h"
#include "BaseGame/Network/Base64.h"
#include "BaseGame/Network/Lz4Wrap.h"
#include "BaseGame/Network/ReadText.h"

namespace {

// A smaller limit than the game's: larger claims are refused alike, and
// inputs stay fast.
constexpr size_t kMaxUncompressed = 1u << 20;
// A fixed vector: the cipher of a fuzzed body is random bytes either way.
constexpr std::string_view kIv = "AAECAwQFBgcICQoLDA0ODw==";

[[noreturn]] void Fail(const char* check, std::string_view detail) {
  std::fprintf(stderr, "client_text_fuzzer: check failed: %s\n  %.*s\n", check,
               static_cast<int>(std::min<size_t>(detail.size(), 2000)), detail.data());
  __builtin_trap();
}

uint32_t HeaderLength(std::string_view block) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(block[i])) << (8 * i);
  return v;
}

// Walks every value, nested objects and their arrays included.
size_t Walk(const JSONObject& object, int depth) {
  if (depth > 200) Fail("nesting deeper than the reader allows", object.ToString());
  size_t count = 0;
  for (const auto& [key, value] : object.values()) {
    ++count;
    if (const auto* nested = std::get_if<std::shared_ptr<JSONObject>>(&value)) {
      if (!*nested || !(*nested)->IsNested()) Fail("a nested object is missing or not marked nested", key);
      count += Walk(**nested, depth + 1);
    } else if (const auto* list = std::get_if<std::vector<std::shared_ptr<JSONObject>>>(&value)) {
      for (const auto& entry : *list) {
        if (!entry) Fail("an array holds a missing object", key);
        count += Walk(*entry, depth + 1);
      }
    }
  }
  return count;
}

void CheckUnwrap(std::string_view input) {
  std::string bytes;
  try {
    bytes = Lz4Wrap::Unwrap(input);
  } catch (const Lz4Wrap::Error&) {
    return;
  }
  if (bytes.size() != HeaderLength(input)) Fail("unwrapped bytes differ from the header's length", input);
  if (Lz4Wrap::Unwrap(Lz4Wrap::Wrap(bytes)) != bytes) Fail("wrap then unwrap changed the bytes", bytes);
  Walk(JSONObject(bytes), 0);
}

void CheckBase64(std::string_view input) {
  const auto bytes = Base64::Decode(input);
  if (bytes.has_value() != Base64::IsValid(input)) Fail("Decode and IsValid disagree", input);
  if (bytes && Base64::Encode(*bytes) != input) Fail("a decoded text encodes to another text", input);
}

void CheckDecode(std::string_view input) {
  for (const bool decrypt : {false, true}) {
    try {
      ReadText::Decode(input, kIv, decrypt);
    } catch (const ReadText::Error&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Lz4Wrap::SetMaxUncompressed(kMaxUncompressed);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckUnwrap(input);
  Walk(JSONObject(input), 0);
  CheckBase64(input);
  CheckDecode(input);
  return 0;
}
