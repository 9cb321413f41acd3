#pragma once
// An animation: sprite-sheet frames at a frame rate (a figure's idle, run,
// attack or die) and, optionally, a uniform scale and an alpha over time
// (a popup opening or closing).

#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/Curve.h"
#include "Engine/Render/Sprite.h"

namespace engine {

struct AnimationClip {
  std::string name;
  std::vector<SpriteRef> frames;
  float fps = 8.f;
  bool loop = true;
  Curve scale;  // empty: the scale is left alone
  Curve alpha;  // empty: the alpha is left alone

  // Seconds of one pass: the frames', or the curves' when longer.
  float length() const;
  // The frame shown at a time (wrapping when looping, else the last).
  SpriteRef FrameAt(float seconds) const;

  // A clip from a sheet of the game's atlas ("hero/Tom", "run"); null when
  // the atlas has none.
  static std::shared_ptr<AnimationClip> FromSheet(const SpriteAtlas& atlas, std::string_view sheet,
                                                  std::string_view clip, bool loop);
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace engine
