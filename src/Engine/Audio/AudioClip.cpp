/*
 * Resolves a relative sound path to a WAV file under the art root and reads only its headers to
 * learn the length. Load checks the path, has WavLength scan the file and keeps the answer in a
 * cache that lasts as long as the program. Clips take their ids from one atomic counter, so two
 * clips never share one.
 */
#include "Engine/Audio/AudioClip.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "Engine/Render/Sprite.h"

namespace engine {
namespace {

std::atomic<uint64_t> g_nextClipId{1};

// The top byte is widened before its shift; as an int, a value of 128 or more would reach the sign
// bit.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

AudioClip::AudioClip(std::string name, std::string file, double length, bool music)
    : name_(std::move(name)), file_(std::move(file)), length_(length), music_(music), id_(g_nextClipId++) {}

// Walks the chunks until "data". The "fmt " chunk has to come first, since it supplies the byte
// rate: 88200 data bytes at 176400 bytes per second give 0.5.
double AudioClip::WavLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    return -1;
  uint32_t byteRate = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    const uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
      if (Le16(fmt) != 1) return -1;  // PCM only
      byteRate = Le32(fmt + 8);
      // Skips what is left of the chunk plus the pad byte after an odd size; a size of 18 leaves 2
      // bytes to skip.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      return byteRate > 0 ? static_cast<double>(size) / byteRate : -1;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return -1;
}

// The cache key is the path as given, so "sfx/hit" and "sfx/hit.wav" become two clips with
// different ids.
std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  namespace fs = std::filesystem;
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  fs::path relative(path);
  if (path.empty() || relative.is_absolute()) return nullptr;
  for (const auto& part : relative)
    if (part == "..") return nullptr;
  fs::path file = fs::path(SpriteAtlas::ArtRoot()) / relative;
  if (file.extension() != ".wav") file += ".wav";
  const double length = WavLength(file.string());
  std::shared_ptr<AudioClip> clip;
  if (length >= 0) {
    const bool music = !relative.empty() && *relative.begin() == "music";
    clip = std::make_shared<AudioClip>(relative.stem().string(), file.string(), length, music);
  }
  // A null result is kept too: a file added after a failed load is not found until the program
  // restarts.
  cache.emplace(std::string(path), clip);
  return clip;
}

}  // namespace engine
