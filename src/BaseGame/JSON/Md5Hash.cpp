/*
 * Computes MD5 digests with OpenSSL's one-shot call and compares them as hexadecimal text.
 */
#include "BaseGame/JSON/Md5Hash.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "BaseGame/Network/Hex.h"

std::string Md5Hash::Hash(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // For MD5 the call sets size to 16, hence 32 digits; a failure throws, so no partial digest is
  // returned.
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("Md5Hash: the digest failed");
  return Hex::Encode(std::string_view(reinterpret_cast<const char*>(digest), size));
}

bool Md5Hash::Verify(std::string_view text, std::string_view digest) {
  const std::string hash = Hash(text);
  if (hash.size() != digest.size()) return false;
  for (size_t i = 0; i < hash.size(); ++i) {
    char c = digest[i];
    // Only the given digest needs folding, as Hash answers lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != hash[i]) return false;
  }
  return true;
}
