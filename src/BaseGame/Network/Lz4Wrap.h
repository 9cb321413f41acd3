#pragma once
// The wrap block of the transport's bodies: an 8-byte header (uncompressed
// length, stored length; unsigned 32-bit little-endian) followed by the LZ4
// block of the bytes when that is smaller, else the bytes themselves.
//
//   std::string block = Lz4Wrap::Wrap(bytes);
//   std::string again = Lz4Wrap::Unwrap(block);       // == bytes
//
// The header comes from the other side, so Unwrap trusts none of it: an
// uncompressed length above the limit (a setting, 16 MiB by default) is
// refused before anything is allocated, a compressed block must decompress
// to exactly the uncompressed length, and a raw body must say the same
// length twice. Failures throw Lz4Wrap::Error.
//
// Main thread only (the limit is shared).

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

class Lz4Wrap {
 public:
  class Error : public std::invalid_argument {
   public:
    using std::invalid_argument::invalid_argument;
  };

  static constexpr size_t HeaderSize = 8;
  static constexpr size_t DefaultMaxUncompressed = 16u << 20;

  // The block of count bytes from offset (fewer when the bytes end first).
  // Throws Error for an offset past the end or input beyond 32-bit lengths.
  static std::string Wrap(std::string_view bytes, size_t offset = 0, size_t count = std::string_view::npos);
  // The bytes of the block that starts at offset.
  static std::string Unwrap(std::string_view bytes, size_t offset = 0);

  static size_t maxUncompressed();
  static void SetMaxUncompressed(size_t bytes);
};
