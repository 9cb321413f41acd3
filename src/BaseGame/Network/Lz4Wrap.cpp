/*
 * Packs bytes behind a small length header, compressed only when that saves space, and unpacks
 * them again. Both directions share the little-endian helpers and the rule that equal lengths mean
 * a raw body. The size limit is a process-wide setting that Unwrap reads and Wrap does not.
 */
#include "BaseGame/Network/Lz4Wrap.h"

#include <lz4.h>

#include <algorithm>
#include <cstdint>

namespace {

size_t g_maxUncompressed = Lz4Wrap::DefaultMaxUncompressed;

void PutU32(std::string& out, size_t offset, uint32_t v) {
  // Lowest byte first: 300 is stored as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t GetU32(std::string_view in, size_t offset) {
  uint32_t v = 0;
  // Going through uint8_t keeps bytes of 0x80 and above from spreading their sign over the higher
  // bits.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[offset + i])) << (8 * i);
  return v;
}

}  // namespace

std::string Lz4Wrap::Wrap(std::string_view bytes, size_t offset, size_t count) {
  if (offset > bytes.size()) throw Error("Lz4Wrap: the offset lies past the end of the bytes");
  const size_t length = std::min(bytes.size() - offset, count);
  if (length > static_cast<size_t>(LZ4_MAX_INPUT_SIZE)) throw Error("Lz4Wrap: too many bytes to wrap");
  std::string out(HeaderSize + length, '\0');
  // The header is already all zeros, which Unwrap reads as an empty raw body.
  if (length == 0) return out;
  const char* source = bytes.data() + offset;
  // Room for exactly length bytes: a block that does not fit is not smaller.
  const int compressed = LZ4_compress_default(source, out.data() + HeaderSize, static_cast<int>(length),
                                              static_cast<int>(length));
  // 1000 bytes that compress to 300 give a header of 1000 and 300 and a block of 308 bytes; if
  // they do not shrink, both lengths are 1000 and the block has 1008.
  PutU32(out, 0, static_cast<uint32_t>(length));
  if (compressed > 0 && static_cast<size_t>(compressed) < length) {
    PutU32(out, 4, static_cast<uint32_t>(compressed));
    out.resize(HeaderSize + static_cast<size_t>(compressed));
  } else {
    PutU32(out, 4, static_cast<uint32_t>(length));
    std::copy(source, source + length, out.data() + HeaderSize);
  }
  return out;
}

std::string Lz4Wrap::Unwrap(std::string_view bytes, size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < HeaderSize)
    throw Error("Lz4Wrap: the block is shorter than its header");
  const uint32_t length = GetU32(bytes, offset);
  const uint32_t stored = GetU32(bytes, offset + 4);
  const std::string_view body = bytes.substr(offset + HeaderSize);
  if (body.size() < stored) throw Error("Lz4Wrap: the block is shorter than its stored length");
  if (length > g_maxUncompressed) throw Error("Lz4Wrap: the block is larger than allowed");
  if (stored > length) throw Error("Lz4Wrap: the stored length differs from the length");
  // Only the stored bytes are taken; anything after them is ignored.
  if (stored == length) return std::string(body.substr(0, stored));
  if (length > static_cast<uint32_t>(LZ4_MAX_INPUT_SIZE)) throw Error("Lz4Wrap: the block is not valid LZ4");
  std::string out(length, '\0');
  const int got = LZ4_decompress_safe(body.data(), out.data(), static_cast<int>(stored), static_cast<int>(length));
  if (got < 0 || static_cast<uint32_t>(got) != length) throw Error("Lz4Wrap: the block is not valid LZ4");
  return out;
}

size_t Lz4Wrap::maxUncompressed() { return g_maxUncompressed; }

void Lz4Wrap::SetMaxUncompressed(size_t bytes) { g_maxUncompressed = bytes; }
