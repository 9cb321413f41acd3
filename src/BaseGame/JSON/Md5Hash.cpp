#include "BaseGame/JSON/Md5Hash.h"

#include <openssl/evp.h>

#include <stdexcept>

std::string Md5Hash::Hash(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("Md5Hash: the digest failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

bool Md5Hash::Verify(std::string_view text, std::string_view digest) {
  const std::string hash = Hash(text);
  if (hash.size() != digest.size()) return false;
  for (size_t i = 0; i < hash.size(); ++i) {
    char c = digest[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != hash[i]) return false;
  }
  return true;
}
