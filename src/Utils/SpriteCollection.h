#pragma once
// A named set of sprites (item and skill icons), looked up by name.

#include <string_view>
#include <vector>

#include "Engine/Render/Sprite.h"

class SpriteCollection {
 public:
  std::vector<engine::SpriteRef> sprites;

  // The first sprite of the list with that name; null when there is none.
  engine::SpriteRef GetSprite(std::string_view spriteName) const;
};
