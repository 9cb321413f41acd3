#pragma once
// The engine's tweens: a transform's position or scale, or any float through
// a setter, moved from its value at the start to a target over a duration,
// along an easing curve; and punches, which shake a value out and back to
// where it was.
//
//   Tween::Move(icon->transform(), target, 0.3f).Ease(Ease::OutBack).Unscaled()
//       .OnComplete([=] { counter->Add(amount); });
//
// Tweens advance once per frame after the routines, by the frame's scaled
// time step (or the unscaled one with Unscaled()), from the frame after the
// one they were made in. The start value is read when the tween starts,
// after its delay. A tween holds its target object weakly: when the object
// is destroyed the tween ends quietly, without its on-complete. OnComplete
// runs exactly once, after the final value was applied; a killed tween never
// calls it. Default easing: OutQuad (linear for punches: their wave is
// their shape).

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "Engine/Tween/Easing.h"

namespace engine {

class GameObject;
class Transform;
struct TweenState;

class TweenHandle {
 public:
  TweenHandle() = default;
  // Made by Tween's functions.
  explicit TweenHandle(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

  TweenHandle& Ease(engine::Ease ease);
  // Seconds to wait before starting (on the tween's own clock).
  TweenHandle& Delay(float seconds);
  // Advances by the unscaled frame time: runs while the game is paused.
  TweenHandle& Unscaled(bool unscaled = true);
  TweenHandle& OnComplete(std::function<void()> action);
  // Ties a float tween to an object: it ends quietly once the object is
  // destroyed, and KillTarget of the object kills it.
  TweenHandle& SetTarget(const GameObject& target);

  // Stops the tween where it is, without its on-complete.
  void Kill();
  // Neither finished nor killed (nor ended by its target's death).
  bool isActive() const;

 private:
  friend class Tween;
  std::shared_ptr<TweenState> state_;
};

class Tween {
 public:
  // World position to `to`.
  static TweenHandle Move(Transform& transform, glm::vec3 to, float duration);
  // Local scale to `to`.
  static TweenHandle Scale(Transform& transform, glm::vec3 to, float duration);
  static TweenHandle Scale(Transform& transform, float to, float duration);
  // The setter receives the value from `from` to `to`.
  static TweenHandle Float(float from, float to, float duration, std::function<void(float)> setter);
  // Shakes the local scale by up to `amount` (on every axis) and back:
  // `vibrato` oscillations, each smaller than the last; elasticity 0 only
  // swells, 1 shrinks as far below as it swelled above.
  static TweenHandle PunchScale(Transform& transform, float amount, float duration, int vibrato = 10,
                                float elasticity = 1.f);
  // The same for the world position, by up to `punch`.
  static TweenHandle PunchMove(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.f);
  // Kills every running tween of the object; answers how many.
  static int KillTarget(const GameObject& target);
  // Running tweens of the current runtime.
  static int activeCount();
};

// The shape of a punch over progress 0..1: 0 at both ends.
float PunchCurve(float t, int vibrato, float elasticity);

}  // namespace engine
