#pragma once
// Plays a list of sprites on an image as a frame animation. frameTime[k] is
// how long before sprite k shows, that is how long sprite k - 1 stays (the
// last sprite stays frameTime[0]); entries beyond the end repeat the last
// one, and without usable entries a whole cycle lasts one second. The
// animation keeps its frame and timer while disabled.

#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Render/Sprite.h"

namespace engine {
class UiImage;
}

class PelkoImageAnimation : public engine::Component {
 public:
  // The image on the same object when left empty.
  engine::WeakRef<engine::UiImage> img;
  std::vector<engine::SpriteRef> sprites;
  std::vector<float> frameTime;
  bool ignoreTimeScale = false;

  int curIdx() const { return curIdx_; }
  float intervalTime() const { return intervalTime_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  int curIdx_ = -1;
  float intervalTime_ = 0;
};
