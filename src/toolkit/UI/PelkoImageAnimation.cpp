/*
 * Steps through a sprite list with a countdown. When intervalTime_ runs out, Update shows the
 * sprite at curIdx_, moves curIdx_ on and loads the time until the next change.
 */
#include "toolkit/UI/PelkoImageAnimation.h"

#include <algorithm>

#include "Engine/Runtime.h"
#include "Engine/UI/UiImage.h"

void PelkoImageAnimation::OnEnable() {
  if (!img) img = engine::WeakRef<engine::UiImage>(gameObject().GetComponent<engine::UiImage>());
  if (curIdx_ < 0) {
    curIdx_ = 0;
    intervalTime_ = 0;
  }
}

void PelkoImageAnimation::Update() {
  engine::UiImage* image = img.get();
  if (!image || sprites.empty()) return;
  const int count = static_cast<int>(sprites.size());
  if (intervalTime_ <= 0) {
    // The modulo keeps the index in range if the list was shortened meanwhile.
    image->SetSprite(sprites[curIdx_ % count]);
    curIdx_ = (curIdx_ + 1) % count;
    // k is -1 for an empty frameTime; the emptiness test below keeps it from being used.
    const int k = std::min(curIdx_, static_cast<int>(frameTime.size()) - 1);
    intervalTime_ = !frameTime.empty() && frameTime[k] > 0 ? frameTime[k] : 1.f / static_cast<float>(count);
  }
  // The frame that starts a sprite counts towards its time; an overshoot
  // is dropped.
  if (intervalTime_ > 0) {
    const engine::TimeState& t = gameObject().runtime().time();
    intervalTime_ -= static_cast<float>(ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
  }
}
