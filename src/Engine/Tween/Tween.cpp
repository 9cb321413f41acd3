/*
 * Animates transforms and floats by keeping a list of shared tween states in a per-runtime runner.
 * Tween's functions add a state and return a handle that edits that same state, which works
 * because a new tween is not advanced in the frame it was made in. Each pass waits out the delay,
 * reads the start value, applies the eased value and finally drops the tweens that are over.
 * Killing only marks a state, so it can be done from a callback in the middle of a pass.
 */
#include "Engine/Tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Runtime.h"

namespace engine {

// Shared by the runner's list and the handles, so a handle stays usable after the runner has
// dropped the tween. Once set, `over` is not cleared again: an ended tween cannot be revived.
struct TweenState {
  enum class Kind { Move, Scale, Float, PunchScale, PunchMove };
  Kind kind = Kind::Float;
  WeakRef<GameObject> target;
  // Tells a tween that never had a target from one whose target has died; only the second must
  // end.
  bool hasTarget = false;
  glm::vec3 from{0.f}, to{0.f};  // Move, Scale; punch: (unused, punch)
  float fromValue = 0, toValue = 0;
  std::function<void(float)> setter;
  float duration = 0;
  double elapsed = 0, delay = 0;  // double: 0.1 s in five steps of 0.02 ends on the fifth
  int vibrato = 10;
  float elasticity = 1;
  engine::Ease ease = engine::Ease::OutQuad;
  bool unscaled = false;
  bool started = false;
  bool over = false;  // finished, killed or its target gone
  int64_t madeInFrame = 0;
  std::function<void()> onComplete;
};

namespace {

constexpr double kEpsilon = 1e-7;  // as the routines' waits

// Every tween of one runtime, advanced in the Routines phase.
class TweenRunner {
 public:
  // The system captures `this`, so the runner must not be copied and has to remove the system when
  // it is destroyed.
  explicit TweenRunner(Runtime& runtime) : runtime_(runtime) {
    systemId_ = runtime_.AddSystem(FramePhase::Routines, 0, [this] { Advance(); });
  }
  ~TweenRunner() { runtime_.RemoveSystem(systemId_); }
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  std::shared_ptr<TweenState> Add(std::shared_ptr<TweenState> s) {
    s->madeInFrame = runtime_.time().frameCount;
    tweens_.push_back(s);
    return s;
  }
  std::vector<std::shared_ptr<TweenState>>& tweens() { return tweens_; }

 private:
  void Advance() {
    const TimeState& time = runtime_.time();
    // Indexing: an on-complete may start more tweens (they wait for the next frame).
    for (size_t i = 0; i < tweens_.size(); ++i) {
      // A copy of the shared pointer, not a reference into the list: a setter or on-complete may
      // add a tween, and the push can reallocate the list.
      std::shared_ptr<TweenState> s = tweens_[i];
      // A tween made in frame 10 first moves in frame 11, even when a callback of this very pass
      // made it.
      if (s->over || s->madeInFrame == time.frameCount) continue;
      GameObject* target = s->target.get();
      if (s->hasTarget && (!target || target->isDestroyed())) {
        s->over = true;
        continue;
      }
      double dt = s->unscaled ? time.unscaledDeltaTime : time.deltaTime;
      // With a delay of 0.03 and steps of 0.02, the first frame leaves 0.01 and waits; the second
      // leaves -0.01, so the tween starts with 0.01 already to its credit and loses no time.
      if (s->delay > 0) {
        s->delay -= dt;
        if (s->delay > kEpsilon) continue;
        dt = std::max(-s->delay, 0.0);  // what is left of this frame's step after the delay
        s->delay = 0;
      }
      if (!s->started) Start(*s, target);
      s->elapsed += dt;
      // The epsilon absorbs rounding in the summed steps, so the tween does not need an extra
      // frame. A duration of 0 gives 1 at once and is never divided by.
      const float t = s->elapsed + kEpsilon >= s->duration ? 1.f : static_cast<float>(s->elapsed / s->duration);
      Apply(*s, target, t);
      // Looked at again because the setter run by Apply may have killed the tween.
      if (t >= 1.f && !s->over) {
        s->over = true;
        if (s->onComplete) {
          // Moved out before the call: the action may kill its own tween, which clears onComplete,
          // and must not destroy the function that is running.
          auto action = std::move(s->onComplete);
          action();
        }
      }
    }
    // Erasing waits until the walk is over, so the indices above stay valid.
    std::erase_if(tweens_, [](const auto& s) { return s->over; });
  }

  // Runs after the delay, so changes made to the transform meanwhile are kept as the start. A
  // Float already has its start value from the caller, even when it is tied to a target.
  static void Start(TweenState& s, GameObject* target) {
    s.started = true;
    if (!target) return;
    Transform& tr = target->transform();
    switch (s.kind) {
      case TweenState::Kind::Move:
      case TweenState::Kind::PunchMove: s.from = tr.position(); break;
      case TweenState::Kind::Scale:
      case TweenState::Kind::PunchScale: s.from = tr.localScale; break;
      case TweenState::Kind::Float: break;
    }
  }

  // Works from the start value, not from the last frame's result, so errors do not add up and
  // other writes to the same property are overwritten. A punch ends exactly at `from`, as its
  // curve is 0 at progress 1.
  static void Apply(TweenState& s, GameObject* target, float t) {
    const float e = Evaluate(s.ease, t);
    switch (s.kind) {
      case TweenState::Kind::Move: target->transform().SetPosition(s.from + (s.to - s.from) * e); break;
      case TweenState::Kind::Scale: target->transform().localScale = s.from + (s.to - s.from) * e; break;
      case TweenState::Kind::PunchMove:
        target->transform().SetPosition(s.from + s.to * PunchCurve(e, s.vibrato, s.elasticity));
        break;
      case TweenState::Kind::PunchScale:
        target->transform().localScale = s.from + s.to * PunchCurve(e, s.vibrato, s.elasticity);
        break;
      case TweenState::Kind::Float:
        if (s.setter) s.setter(s.fromValue + (s.toValue - s.fromValue) * e);
        break;
    }
  }

  Runtime& runtime_;
  int systemId_ = 0;
  std::vector<std::shared_ptr<TweenState>> tweens_;  // in the order they were made
};

TweenRunner& Runner() { return Runtime::Current().Service<TweenRunner>(); }

// Fields that belong to one kind (setter, vibrato, elasticity) are filled in by the caller
// afterwards, before the first advance can read them.
TweenHandle Make(TweenState::Kind kind, Transform* transform, glm::vec3 to, float duration) {
  auto s = std::make_shared<TweenState>();
  s->kind = kind;
  s->to = to;
  s->duration = duration;
  if (transform) {
    s->target = WeakRef<GameObject>(&transform->gameObject());
    s->hasTarget = true;
  }
  return TweenHandle(Runner().Add(std::move(s)));
}

}  // namespace

// With vibrato 1 there are 3 half waves: at t = 0.5, x is 1.5, k is 1, the height is 2/3 and the
// sine -1, giving -2/3 times the elasticity.
float PunchCurve(float t, int vibrato, float elasticity) {
  if (t <= 0.f || t >= 1.f) return 0.f;
  // 2 * vibrato + 1 half waves, the k-th of height 1 - k / halves; the ones
  // below zero shrunk by the elasticity.
  const int halves = 2 * std::max(vibrato, 0) + 1;
  const float x = t * static_cast<float>(halves);
  // Keeps k on the last half wave should the product round up to `halves`.
  const int k = std::min(static_cast<int>(x), halves - 1);
  const float height = 1.f - static_cast<float>(k) / static_cast<float>(halves);
  const float wave = std::sin(x * std::numbers::pi_v<float>);
  return wave * height * (wave < 0.f ? std::clamp(elasticity, 0.f, 1.f) : 1.f);
}

TweenHandle& TweenHandle::Ease(engine::Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::Delay(float seconds) {
  // Ignored once the tween has started, since Advance would otherwise halt it midway.
  if (state_ && !state_->started) state_->delay = std::max(seconds, 0.f);
  return *this;
}

TweenHandle& TweenHandle::Unscaled(bool unscaled) {
  if (state_) state_->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  if (state_ && !state_->over) state_->onComplete = std::move(action);
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const GameObject& target) {
  // The first target stays: a Move or Scale writes to its target and cannot be tied to another
  // object.
  if (state_ && !state_->hasTarget) {
    state_->target = WeakRef<GameObject>(const_cast<GameObject*>(&target));
    state_->hasTarget = true;
  }
  return *this;
}

void TweenHandle::Kill() {
  if (!state_) return;
  // The state stays in the list until the end of the next pass, but the action and what it
  // captured are let go now.
  state_->over = true;
  state_->onComplete = nullptr;
}

bool TweenHandle::isActive() const {
  if (!state_ || state_->over) return false;
  if (!state_->hasTarget) return true;
  const GameObject* target = state_->target.get();
  return target && !target->isDestroyed();
}

TweenHandle Tween::Move(Transform& transform, glm::vec3 to, float duration) {
  return Make(TweenState::Kind::Move, &transform, to, duration);
}

TweenHandle Tween::Scale(Transform& transform, glm::vec3 to, float duration) {
  return Make(TweenState::Kind::Scale, &transform, to, duration);
}

TweenHandle Tween::Scale(Transform& transform, float to, float duration) {
  return Scale(transform, glm::vec3(to), duration);
}

TweenHandle Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
  TweenHandle h = Make(TweenState::Kind::Float, nullptr, {}, duration);
  h.state_->fromValue = from;
  h.state_->toValue = to;
  h.state_->setter = std::move(setter);
  return h;
}

TweenHandle Tween::PunchScale(Transform& transform, float amount, float duration, int vibrato, float elasticity) {
  TweenHandle h = Make(TweenState::Kind::PunchScale, &transform, glm::vec3(amount), duration);
  h.state_->vibrato = vibrato;
  h.state_->elasticity = elasticity;
  h.state_->ease = engine::Ease::Linear;  // the wave is the shape
  return h;
}

TweenHandle Tween::PunchMove(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  TweenHandle h = Make(TweenState::Kind::PunchMove, &transform, punch, duration);
  h.state_->vibrato = vibrato;
  h.state_->elasticity = elasticity;
  h.state_->ease = engine::Ease::Linear;
  return h;
}

// Marks instead of erasing, so an on-complete can call it during a pass. Tweens already over are
// not counted.
int Tween::KillTarget(const GameObject& target) {
  auto* runner = Runtime::Current().FindService<TweenRunner>();
  if (!runner) return 0;
  int killed = 0;
  for (auto& s : runner->tweens())
    if (!s->over && s->hasTarget && s->target.get() == &target) {
      s->over = true;
      s->onComplete = nullptr;
      ++killed;
    }
  return killed;
}

// A tween whose target has just died still counts until the next pass marks it, whereas isActive
// checks the target itself.
int Tween::activeCount() {
  auto* runner = Runtime::Current().FindService<TweenRunner>();
  if (!runner) return 0;
  return static_cast<int>(std::count_if(runner->tweens().begin(), runner->tweens().end(),
                                        [](const auto& s) { return !s->over; }));
}

}  // namespace engine
