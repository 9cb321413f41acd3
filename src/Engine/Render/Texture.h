#pragma once
// A picture in memory (RGBA, 8 bits a channel, straight alpha, rows from the
// top). A texture read from a PNG decodes its pixels only when something asks
// for them, so headless runs that only look up sprite rectangles never decode.
// Renderers upload a texture on first use and again when its version changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Rect.h"

namespace engine {

class Texture {
 public:
  // A texture with the given pixels (width * height * 4 bytes).
  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);
  // A texture read from a PNG file when its pixels are first needed; width
  // and height are what the file's description says.
  static std::shared_ptr<Texture> FromPngFile(std::string name, std::string path, int width, int height);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Unique per texture in this process; renderers key their uploads by it.
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  // The pixels; a file that cannot be read gives a magenta picture (logged).
  const std::vector<uint8_t>& pixels() const;
  // Writes a block of pixels (rows from the top) and bumps the version.
  void Write(const RectInt& area, const uint8_t* rgba);
  // The same picture in white with the same alpha and layout: tints and hit
  // flashes draw it over the sprite (made when first asked for).
  const Texture* silhouette() const;

 private:
  Texture(std::string name, int width, int height);
  void Decode() const;

  std::string name_;
  std::string path_;
  int width_;
  int height_;
  uint64_t id_;
  uint64_t version_ = 1;
  mutable bool decoded_ = true;
  mutable std::vector<uint8_t> pixels_;
  mutable std::unique_ptr<Texture> silhouette_;
};

}  // namespace engine
