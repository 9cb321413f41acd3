/*
 * Searches the list in order, skipping null entries; names must match exactly.
 */
#include "Utils/SpriteCollection.h"

engine::SpriteRef SpriteCollection::GetSprite(std::string_view spriteName) const {
  for (engine::SpriteRef sprite : sprites)
    if (sprite && sprite->name == spriteName) return sprite;
  return nullptr;
}
