/*
 * Chains the wrap block, the optional cipher and Base64 in one direction, and undoes them in
 * reverse order in the other. The encrypt and decrypt flags must agree on both sides, since the
 * body carries no mark of which form it has. Errors of the lower layers are turned into this
 * class's own.
 */
#include "BaseGame/Network/ReadText.h"

#include "BaseGame/Network/Base64.h"
#include "BaseGame/Network/Lz4Wrap.h"
#include "BaseGame/Network/PelkoAes.h"

namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const size_t begin = text.find_first_not_of(kSpace);
  if (begin == std::string_view::npos) return {};
  // For " QUJD\n" begin is 1 and the last kept index 4, so 4 - 1 + 1 = 4 characters remain.
  return text.substr(begin, text.find_last_not_of(kSpace) - begin + 1);
}

}  // namespace

std::string ReadText::Encode(std::string_view text, std::string_view ivBase64, bool encrypt) {
  std::string block;
  try {
    block = Lz4Wrap::Wrap(text);
  } catch (const Lz4Wrap::Error& e) {
    throw Error(e.what());
  }
  if (!encrypt) return Base64::Encode(block);
  std::string cipher;
  if (!PelkoAes::Encrypt(block, ivBase64, cipher)) throw Error(std::string(EncryptionFailed));
  return Base64::Encode(cipher);
}

std::optional<std::string> ReadText::Decode(std::string_view text, std::string_view ivBase64, bool decrypt) {
  // Tested before trimming: a body of white space alone is not null here but goes on to the Base64
  // decoder.
  if (text.empty()) return std::nullopt;
  std::optional<std::string> bytes = Base64::Decode(Trim(text));
  if (!bytes) throw Error(std::string(NotBase64));
  if (!decrypt) {
    try {
      return Lz4Wrap::Unwrap(*bytes);
    } catch (const Lz4Wrap::Error& e) {
      throw Error(e.what());
    }
  }
  std::string block;
  if (!PelkoAes::Decrypt(*bytes, ivBase64, block)) throw Error(std::string(DecryptionFailed));
  try {
    return Lz4Wrap::Unwrap(block);
  } catch (const Lz4Wrap::Error&) {
    throw Error(std::string(DecryptionFailed));
  }
}

bool ReadText::IsBase64(std::string_view text) { return Base64::IsValid(Trim(text)); }
