#pragma once
// The transport form of a JSON text and back: UTF-8 bytes, the wrap block
// (Lz4Wrap), AES (PelkoAes) when asked, then Base64.
//
//   std::string iv = PelkoAes::NewIV();
//   std::string body = ReadText::Encode(json, iv, true);
//   std::optional<std::string> again = ReadText::Decode(body, iv, true);
//
// Failures throw ReadText::Error with a fixed message. With decryption, every
// failure after the Base64 step (wrong key or vector, bad padding, a block
// that does not unwrap) gives the same message, so an answer tells nothing
// about which part of a forged body was wrong.
//
// Main thread only.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class ReadText {
 public:
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static constexpr std::string_view EncryptionFailed = "The request body could not be encrypted.";
  static constexpr std::string_view DecryptionFailed = "The answer could not be decrypted.";
  static constexpr std::string_view NotBase64 = "The answer is not Base64.";

  static std::string Encode(std::string_view text, std::string_view ivBase64, bool encrypt);
  // The text of a body; null for an empty one. Surrounding white space is
  // ignored, as IsBase64 ignores it.
  static std::optional<std::string> Decode(std::string_view text, std::string_view ivBase64, bool decrypt);
  // The text, without surrounding white space, is Base64 (Base64::IsValid).
  static bool IsBase64(std::string_view text);
};
