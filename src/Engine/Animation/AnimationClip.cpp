/*
 * Measures a clip, picks the frame for a moment and builds clips from an atlas.
 */
#include "Engine/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::length() const {
  // Twelve frames at 8 fps give 1.5 seconds; without frames or a positive rate the curves alone
  // set the length.
  const float frameTime = frames.empty() || fps <= 0 ? 0.f : frames.size() / fps;
  return std::max({frameTime, scale.endTime(), alpha.endTime()});
}

SpriteRef AnimationClip::FrameAt(float seconds) const {
  if (frames.empty()) return nullptr;
  const int count = static_cast<int>(frames.size());
  int index = fps > 0 ? static_cast<int>(std::floor(std::max(seconds, 0.f) * fps)) : 0;
  // With 4 frames at 8 fps, 0.6 seconds gives index 4: frame 0 when looping, frame 3 when not.
  index = loop ? index % count : std::min(index, count - 1);
  return frames[index];
}

std::shared_ptr<AnimationClip> AnimationClip::FromSheet(const SpriteAtlas& atlas, std::string_view sheet,
                                                        std::string_view clip, bool loop) {
  const SpriteClip* found = atlas.FindClip(sheet, clip);
  if (!found) return nullptr;
  auto made = std::make_shared<AnimationClip>();
  made->name = std::string(sheet) + "/" + std::string(clip);
  made->frames = found->frames;
  made->fps = found->fps;
  made->loop = loop;
  return made;
}

}  // namespace engine
