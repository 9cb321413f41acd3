/*
 * Makes random identifiers from one process-wide generator and writes them as text. Drawing and
 * seeding both take the generator's lock, while formatting works on its own bytes and needs none.
 */
#include "Engine/Uuid.h"

#include <mutex>
#include <random>

#include "Engine/Random.h"

namespace engine {
namespace {

struct Source {
  std::mutex lock;
  // Two 32-bit draws from the device fill the 64-bit seed.
  Rng rng = Random::Stream((uint64_t{std::random_device{}()} << 32) | std::random_device{}(), "uuid");
};

Source& Generator() {
  // Built on first use, and the language makes that initialisation happen once even when threads
  // race for it.
  static Source source;
  return source;
}

}  // namespace

std::array<uint8_t, 16> Uuid::NewV4() {
  std::array<uint8_t, 16> bytes{};
  {
    Source& s = Generator();
    std::lock_guard<std::mutex> hold(s.lock);
    for (size_t i = 0; i < bytes.size(); i += 4) {
      const uint32_t r = s.rng.NextU32();
      // Low byte first, written with shifts, so a seeded sequence gives the same bytes on any byte
      // order.
      for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
  }
  // The version and variant overwrite 6 of the 128 bits: AB becomes 4B here, and FF becomes BF in
  // byte 8.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
  return bytes;
}

std::string Uuid::ToText(const std::array<uint8_t, 16>& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0f];
  }
  return text;
}

std::string Uuid::NewV4Text() { return ToText(NewV4()); }

void Uuid::Seed(uint64_t seed) {
  Source& s = Generator();
  std::lock_guard<std::mutex> hold(s.lock);
  s.rng = Random::Stream(seed, "uuid");
}

}  // namespace engine
