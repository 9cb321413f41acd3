/*
 * Holds pixels that are either given up front or decoded from a PNG on first access, and derives a
 * white silhouette from them on demand. Both pixels() and Write go through Decode when needed, and
 * version_ tells the silhouette and the renderers that their copies are out of date.
 */
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <stb_image.h>

#include "Engine/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::max(width, 1)), height_(std::max(height, 1)), id_(g_nextTextureId++) {}

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : Texture(std::move(name), width, height) {
  pixels_ = std::move(rgba);
  // Forces the exact size: missing bytes become transparent black, surplus ones are cut.
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
}

std::shared_ptr<Texture> Texture::FromPngFile(std::string name, std::string path, int width, int height) {
  std::shared_ptr<Texture> t(new Texture(std::move(name), width, height));
  t->path_ = std::move(path);
  t->decoded_ = false;
  return t;
}

const std::vector<uint8_t>& Texture::pixels() const {
  if (!decoded_) Decode();
  return pixels_;
}

void Texture::Decode() const {
  // Set before reading, so a file that fails is tried and logged just once.
  decoded_ = true;
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image deliver RGBA whatever the file holds.
  unsigned char* data = stbi_load(path_.c_str(), &w, &h, &channels, 4);
  if (data && w == width_ && h == height_) {
    pixels_.assign(data, data + static_cast<size_t>(w) * h * 4);
  } else {
    Log::Error("texture " + name_ + ": cannot read " + path_ +
               (data ? " (its size differs from its description)" : ""));
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 255);
    for (size_t i = 1; i < pixels_.size(); i += 4) pixels_[i] = 0;  // magenta
  }
  if (data) stbi_image_free(data);
}

const Texture* Texture::silhouette() const {
  if (!silhouette_ || silhouette_->version_ != version_) {
    std::vector<uint8_t> white(pixels());
    for (size_t i = 0; i < white.size(); i += 4) white[i] = white[i + 1] = white[i + 2] = 255;
    if (!silhouette_) {
      silhouette_.reset(new Texture(name_ + "#silhouette", width_, height_, std::move(white)));
    } else {
      // Refilled in place, so its id and address stay the same and renderers update their existing
      // upload.
      silhouette_->pixels_ = std::move(white);
    }
    silhouette_->version_ = version_;
  }
  return silhouette_.get();
}

void Texture::Write(const RectInt& area, const uint8_t* rgba) {
  // Decoding later would overwrite the block written here.
  if (!decoded_) Decode();
  // Clips the block to the texture. With area.x = -2 and width 5, x0 is 0, the source skips 2
  // pixels in each row, and at most 3 are copied.
  const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
  const int x1 = std::min(area.x + area.width, width_), y1 = std::min(area.y + area.height, height_);
  for (int y = y0; y < y1; ++y)
    std::memcpy(&pixels_[(static_cast<size_t>(y) * width_ + x0) * 4],
                rgba + (static_cast<size_t>(y - area.y) * area.width + (x0 - area.x)) * 4,
                static_cast<size_t>(std::max(x1 - x0, 0)) * 4);
  ++version_;
}

}  // namespace engine
