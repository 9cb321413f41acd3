#pragma once
// MD5 digests of texts, as 32 lower-case hexadecimal digits.
//
//   Md5Hash::Hash("abc")  == "900150983cd24fb0d6963f7d28e17f72"
//   Md5Hash::Verify("abc", "900150983CD24FB0D6963F7D28E17F72")  // true
//
// A checksum only: MD5 is not a defence against anyone who can choose the
// text.

#include <string>
#include <string_view>

class Md5Hash {
 public:
  static std::string Hash(std::string_view text);
  // The digest of the text equals the given one, letter case aside.
  static bool Verify(std::string_view text, std::string_view digest);
};
