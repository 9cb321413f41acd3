/*
 * Reduces the key setting to one canonical form, SubjectPublicKeyInfo bytes, on which both checks
 * rest: one compares them with the key inside a certificate, the other hashes them into a pin. The
 * setters store their text unexamined, and the key is decoded again on each use, so a bad setting
 * shows up only as a refused certificate or an empty pin.
 */
#include "BaseGame/Network/PelkoCertificateHandler.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>
#include <utility>

#include "BaseGame/Network/Base64.h"
#include "BaseGame/Network/Hex.h"

namespace {

std::string& ExpectedKey() {
  static std::string key;
  return key;
}

std::string& CaFileSetting() {
  static std::string path;
  return path;
}

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

// The SubjectPublicKeyInfo DER of a key.
std::string InfoOf(EVP_PKEY* key) {
  // With a null output pointer OpenSSL allocates the buffer itself, and it must go back through
  // OPENSSL_free.
  unsigned char* der = nullptr;
  const int size = i2d_PUBKEY(key, &der);
  if (size <= 0) return {};
  std::string out(reinterpret_cast<const char*>(der), static_cast<size_t>(size));
  OPENSSL_free(der);
  return out;
}

// The expected key as SubjectPublicKeyInfo DER; empty when it is none.
std::string ExpectedInfo() {
  const std::optional<std::string> der = Hex::Decode(ExpectedKey());
  if (!der || der->empty()) return {};
  const auto* p = reinterpret_cast<const unsigned char*>(der->data());
  Key key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size())));
  // Decoding moves p past what it read, so p short of the end means trailing bytes. The second
  // attempt must therefore start from a reset p.
  if (!key || p != reinterpret_cast<const unsigned char*>(der->data() + der->size())) {
    p = reinterpret_cast<const unsigned char*>(der->data());
    key.reset(d2i_PublicKey(EVP_PKEY_RSA, nullptr, &p, static_cast<long>(der->size())));
    if (!key || p != reinterpret_cast<const unsigned char*>(der->data() + der->size())) return {};
  }
  return InfoOf(key.get());
}

}  // namespace

const std::string& PelkoCertificateHandler::expectedPublicKey() { return ExpectedKey(); }

void PelkoCertificateHandler::SetExpectedPublicKey(std::string hex) { ExpectedKey() = std::move(hex); }

const std::string& PelkoCertificateHandler::caFile() { return CaFileSetting(); }

void PelkoCertificateHandler::SetCaFile(std::string path) { CaFileSetting() = std::move(path); }

bool PelkoCertificateHandler::ValidateCertificate(std::string_view certificateDer) {
  const auto* p = reinterpret_cast<const unsigned char*>(certificateDer.data());
  X509* certificate = d2i_X509(nullptr, &p, static_cast<long>(certificateDer.size()));
  if (!certificate) return false;
  // The key is borrowed from the certificate, so its bytes are copied out before X509_free.
  const std::string info = InfoOf(X509_get0_pubkey(certificate));
  X509_free(certificate);
  const std::string expected = ExpectedInfo();
  // Without the empty test, an unreadable setting would equal an unreadable certificate key.
  return !expected.empty() && info == expected;
}

std::string PelkoCertificateHandler::PinnedPublicKey() {
  const std::string info = ExpectedInfo();
  if (info.empty()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(info.data(), info.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  return "sha256//" + Base64::Encode(std::string_view(reinterpret_cast<const char*>(digest), size));
}
