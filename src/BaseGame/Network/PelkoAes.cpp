/*
 * Encrypts and decrypts bodies with AES-128 in CBC mode through OpenSSL, on raw bytes or on Base64
 * text. Every cipher step ends in Run, which checks the sizes and throws; EncryptBytes and
 * DecryptBytes let those exceptions out, while the other cipher methods go through TryRun, which
 * uses the installed key and answers false instead. The key lives in one process-wide holder,
 * filled with the default key on first use unless SetInstance came before.
 */
#include "BaseGame/Network/PelkoAes.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#include "BaseGame/Network/Base64.h"
#include "Engine/Log.h"

namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

void Require(std::string_view value, const char* name, size_t size = 0) {
  if (value.empty()) throw std::invalid_argument(std::string("PelkoAes: ") + name + " is missing");
  if (size != 0 && value.size() != size)
    throw std::invalid_argument(std::string("PelkoAes: ") + name + " must be " + std::to_string(size) + " bytes");
}

std::string Run(bool encrypt, std::string_view input, std::string_view key, std::string_view iv) {
  Require(input, encrypt ? "plain" : "cipher");
  Require(key, "key", PelkoAes::KeySize);
  Require(iv, "iv", PelkoAes::IvSize);
  // OpenSSL takes the length as an int, so the size must fit, with some room left for padding.
  if (input.size() > static_cast<size_t>(INT32_MAX - 32)) throw std::invalid_argument("PelkoAes: input too large");
  CipherContext ctx(EVP_CIPHER_CTX_new());
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
    throw std::runtime_error("PelkoAes: cipher set-up failed");
  // CBC padding adds 1 to 16 bytes: 20 bytes become 32, and 16 also become 32, as a full block of
  // padding is added.
  std::string out(input.size() + PelkoAes::IvSize, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int last = 0;
  // When decrypting, the final step fails if the input is not whole blocks or its padding is
  // wrong.
  if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1)
    throw std::runtime_error(encrypt ? "PelkoAes: encryption failed" : "PelkoAes: decryption failed");
  out.resize(static_cast<size_t>(written + last));
  return out;
}

std::optional<PelkoAes>& Installed() {
  static std::optional<PelkoAes> holder;
  return holder;
}

const PelkoAes& KeyInUse() {
  static bool warned = false;
  // Logged once per process, at the first cipher step whose vector decodes.
  if (!warned) {
    warned = true;
    engine::Log::Warning(
        "PelkoAes: the body key is built into every client; the body encryption adds no secrecy beyond TLS");
  }
  return PelkoAes::instance();
}

// Runs a cipher step with the key in use; false for any failure.
bool TryRun(bool encrypt, std::string_view input, std::string_view ivBase64, std::string& out) {
  // Emptied before the input is read, so out must not be the string that input or ivBase64 views.
  out.clear();
  const std::optional<std::string> iv = Base64::Decode(ivBase64);
  if (!iv) return false;
  try {
    out = Run(encrypt, input, KeyInUse().key(), *iv);
    return true;
  } catch (const std::exception&) {
    out.clear();
    return false;
  }
}

}  // namespace

PelkoAes::PelkoAes() : PelkoAes(*Base64::Decode(DefaultKey)) {}

PelkoAes::PelkoAes(std::string_view key) {
  // The check must come first: memcpy copies KeySize bytes whatever the view holds.
  if (key.size() != KeySize) throw std::invalid_argument("PelkoAes: the key must be 16 bytes");
  std::memcpy(key_.data(), key.data(), KeySize);
}

PelkoAes PelkoAes::FromBytes(std::string_view key) { return PelkoAes(key); }

PelkoAes PelkoAes::FromBase64(std::string_view key) {
  const std::optional<std::string> bytes = Base64::Decode(key);
  if (!bytes) throw std::invalid_argument("PelkoAes: the key is not Base64");
  return FromBytes(*bytes);
}

const PelkoAes& PelkoAes::instance() {
  std::optional<PelkoAes>& holder = Installed();
  if (!holder) holder.emplace();
  return *holder;
}

// The holder is assigned in place, so a reference from instance() shows the new key from then on.
void PelkoAes::SetInstance(const PelkoAes& holder) { Installed() = holder; }

std::string PelkoAes::NewIV() {
  unsigned char iv[IvSize];
  // A fresh vector for each call keeps equal texts from giving equal ciphers.
  if (RAND_bytes(iv, sizeof iv) != 1) throw std::runtime_error("PelkoAes: no random bytes for a vector");
  return Base64::Encode(std::string_view(reinterpret_cast<const char*>(iv), sizeof iv));
}

// An empty text counts as a failure too, since Run refuses it.
bool PelkoAes::Encrypt(std::string_view plain, std::string_view ivBase64, std::string& cipher) {
  return TryRun(true, plain, ivBase64, cipher);
}

bool PelkoAes::Decrypt(std::string_view cipher, std::string_view ivBase64, std::string& plain) {
  return TryRun(false, cipher, ivBase64, plain);
}

bool PelkoAes::EncryptString(std::string_view text, std::string_view ivBase64, std::string& out) {
  std::string cipher;
  if (!Encrypt(text, ivBase64, cipher)) {
    // On failure out gets the input back unchanged, so only the return value tells plain text from
    // cipher text.
    out.assign(text);
    return false;
  }
  out = Base64::Encode(cipher);
  return true;
}

bool PelkoAes::DecryptString(std::string_view cipherBase64, std::string_view ivBase64, std::string& out) {
  const std::optional<std::string> cipher = Base64::Decode(cipherBase64);
  std::string plain;
  if (!cipher || !Decrypt(*cipher, ivBase64, plain)) {
    out.assign(cipherBase64);
    return false;
  }
  out = std::move(plain);
  return true;
}

std::string PelkoAes::EncryptBytes(std::string_view plain, std::string_view key, std::string_view iv) {
  return Run(true, plain, key, iv);
}

std::string PelkoAes::DecryptBytes(std::string_view cipher, std::string_view key, std::string_view iv) {
  return Run(false, cipher, key, iv);
}
