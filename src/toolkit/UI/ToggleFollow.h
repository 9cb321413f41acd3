#pragma once
// Moves a marker (the follower) onto the toggle that was switched on: a
// 0.15 s glide on real time to the point anchorOffset of this toggle's
// rect. With a delay (real seconds) it moves only when the toggle is still
// on by then.

#include "Engine/GameObject.h"

namespace engine {
class Toggle;
class UiRect;
}  // namespace engine

class ToggleFollow : public engine::Component {
 public:
  static constexpr float kGlideSeconds = 0.15f;

  engine::WeakRef<engine::GameObject> follower;
  float delay = 0;
  glm::vec2 anchorOffset{0.f};

  // Applies the toggle's current state again.
  void UpdateFollower();
  void OnTogleValueChanged(bool on);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Move();

  engine::WeakRef<engine::Toggle> toggle_;
  engine::WeakRef<engine::UiRect> rect_;
  int listener_ = 0;
};
