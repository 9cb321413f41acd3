#pragma once
// AES-128 in CBC mode with PKCS#7 padding for the bodies of the HTTP
// transport, under one shared key and a fresh initialisation vector (16
// bytes, carried as Base64) per message. Cipher text is the plain length
// rounded up to the next multiple of 16, plus 16 when it already is one.
//
//   std::string iv = PelkoAes::NewIV();
//   std::string cipher;
//   if (PelkoAes::Encrypt(plain, iv, cipher)) ...
//
// The key is a setting shared with the remote server (the built-in default
// unless another key holder is installed). It is built into every client,
// so the layer hides nothing from anyone who has a client: the secrecy of
// the exchange rests on TLS alone, and the first use says so in the log.
//
// Every failure of Encrypt and Decrypt (bad vector, empty input, wrong key,
// bad padding) answers false with the output cleared; nothing tells one
// failure of decryption from another.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class PelkoAes {
 public:
  static constexpr size_t KeySize = 16;
  static constexpr size_t IvSize = 16;
  // The built-in key, Base64.
  static constexpr std::string_view DefaultKey = "UGVsa29DYXRzQm9keUtleQ==";

  // Key holders: the built-in key, 16 raw bytes, or their Base64 text.
  // Throw std::invalid_argument for a key of another length or bad Base64.
  PelkoAes();
  static PelkoAes FromBytes(std::string_view key);
  static PelkoAes FromBase64(std::string_view key);

  // The key holder the static operations use: the built-in one until
  // another is installed.
  static const PelkoAes& instance();
  static void SetInstance(const PelkoAes& holder);

  // A new random vector, Base64 (24 characters).
  static std::string NewIV();
  static bool Encrypt(std::string_view plain, std::string_view ivBase64, std::string& cipher);
  static bool Decrypt(std::string_view cipher, std::string_view ivBase64, std::string& plain);
  // Text forms: Base64 of the cipher of the text; the text of the decrypted
  // Base64. On failure the output is the input and the answer false.
  static bool EncryptString(std::string_view text, std::string_view ivBase64, std::string& out);
  static bool DecryptString(std::string_view cipherBase64, std::string_view ivBase64, std::string& out);

  // The raw steps. Throw std::invalid_argument naming an empty or wrongly
  // sized argument, std::runtime_error when the cipher fails (bad padding).
  static std::string EncryptBytes(std::string_view plain, std::string_view key, std::string_view iv);
  static std::string DecryptBytes(std::string_view cipher, std::string_view key, std::string_view iv);

  std::string_view key() const { return {reinterpret_cast<const char*>(key_.data()), key_.size()}; }

 private:
  explicit PelkoAes(std::string_view key);

  std::array<uint8_t, KeySize> key_{};
};
