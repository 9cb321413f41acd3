#pragma once
// Sprites: named rectangles of an atlas texture, and the atlas that holds
// them with its sprite-sheet clips.
//
// The atlas description (atlas.json, written by tools/artgen):
//   {"texture": "atlas.png", "width": W, "height": H,
//    "sprites": {key: {"x","y","w","h", "pivot": [px, py], "border": [l, b, r, t], "ppu"}},
//    "sheets": {key: {"fps": F, "clips": {"idle": [frame keys], "run": [...], ...}}}}
// Rectangles are pixels from the texture's top-left corner; the pivot is a
// fraction of the rectangle from its lower-left corner; borders (9-slice)
// are pixels.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Rect.h"
#include "Engine/Render/Texture.h"

namespace engine {

// Texture coordinates of a rectangle: lo at its lower-left corner, hi at
// its upper right (texture rows run from the top, so lo.y > hi.y).
struct UvRect {
  glm::vec2 lo{0.f};
  glm::vec2 hi{0.f};
  glm::vec2 center() const { return (lo + hi) * 0.5f; }
};

struct Sprite {
  std::string name;
  const Texture* texture = nullptr;
  RectInt rect;
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 border{0.f};  // left, bottom, right, top
  float pixelsPerUnit = 100.f;

  glm::vec2 worldSize() const { return glm::vec2(rect.width, rect.height) / pixelsPerUnit; }
  bool sliced() const { return border != glm::vec4(0.f); }
  // The rectangle's texture coordinates, less an inset in pixels (left,
  // bottom, right, top) for the pieces of a 9-slice.
  UvRect uv(glm::vec4 insetPx = glm::vec4(0.f)) const {
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    return {{(rect.x + insetPx.x) / tw, (rect.y + rect.height - insetPx.y) / th},
            {(rect.x + rect.width - insetPx.z) / tw, (rect.y + insetPx.w) / th}};
  }
};

using SpriteRef = const Sprite*;

// The frames of one clip of a sprite sheet (idle, run, attack, die).
struct SpriteClip {
  std::string name;
  float fps = 8.f;
  std::vector<SpriteRef> frames;
};

class SpriteAtlas {
 public:
  // Reads an atlas description; the texture is the PNG named in it, beside
  // the description, decoded when first drawn.
  static std::unique_ptr<SpriteAtlas> Load(const std::string& descriptionPath, std::string* error);
  static std::unique_ptr<SpriteAtlas> Parse(std::string_view description, const std::string& folder,
                                            std::string* error);
  // An atlas over a texture in memory; each sprite's texture is set to it.
  static std::unique_ptr<SpriteAtlas> Make(std::shared_ptr<Texture> texture, std::vector<Sprite> sprites);

  SpriteRef Find(std::string_view key) const;
  // A clip of a sheet ("hero/Tom", "run"), or null.
  const SpriteClip* FindClip(std::string_view sheet, std::string_view clip) const;
  bool HasSheet(std::string_view sheet) const;
  // Every sprite key, sorted.
  std::vector<std::string> Keys() const;
  const Texture& texture() const { return *texture_; }
  // A small opaque white square for plain-colour shapes, when the atlas has one.
  SpriteRef white() const { return white_; }

  // The game's atlas, read from the art folder on first use; null (logged
  // once) when it cannot be read.
  static SpriteAtlas* Main();
  static void SetMain(std::unique_ptr<SpriteAtlas> atlas);
  // Where the generated art lives: beside the program ("art"), else the
  // build's art folder.
  static const std::string& ArtRoot();
  static void SetArtRoot(std::string folder);
  // Shortcut for Main()->Find(key); null without an atlas.
  static SpriteRef Get(std::string_view key);

 private:
  std::shared_ptr<Texture> texture_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, std::map<std::string, SpriteClip, std::less<>>, std::less<>> sheets_;
  SpriteRef white_ = nullptr;
};

}  // namespace engine
