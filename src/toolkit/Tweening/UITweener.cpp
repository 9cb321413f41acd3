/*
 * Drives a factor between 0 and 1 and hands it, eased and curved, to the derived tween. Update or
 * FixedUpdate, chosen by useFixedStep, passes its step to Advance, which moves factor_, handles
 * the ends by style and calls Sample, which calls OnUpdate. The sign of amountPerDelta_ holds the
 * direction, so code that recomputes the rate must keep it. Clearing started_ makes the next
 * Advance begin the delay anew.
 */
#include "toolkit/Tweening/UITweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "Engine/Time.h"

UITweener* UITweener::current = nullptr;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The first branch's factor (7.5685 rather than 7.5625) is the tween's own.
float Bounce(float v) {
  if (v < 0.363636f) return 7.5685f * v * v;
  // From here on each arc is measured from its own middle: at v = 0.545454 the result dips to
  // 0.75, and at 0.727272 it is back at about 1.
  if (v < 0.727272f) {
    v -= 0.545454f;
    return 7.5625f * v * v + 0.75f;
  }
  if (v < 0.90909f) {
    v -= 0.818181f;
    return 7.5625f * v * v + 0.9375f;
  }
  v -= 0.9545454f;
  return 7.5625f * v * v + 0.984375f;
}

}  // namespace

float UITweener::Ease(Method method, float factor, bool steeper) {
  float v = std::clamp(factor, 0.f, 1.f);
  switch (method) {
    case Method::Linear: break;
    case Method::EaseIn:
      v = 1.f - std::sin(0.5f * kPi * (1.f - v));
      if (steeper) v *= v;
      break;
    case Method::EaseOut:
      v = std::sin(0.5f * kPi * v);
      if (steeper) {
        v = 1.f - v;
        v = 1.f - v * v;
      }
      break;
    case Method::EaseInOut:
      v = v - std::sin(2.f * kPi * v) / (2.f * kPi);
      if (steeper) {
        // h runs from -1 to 1 around the middle; squaring the distance to the nearer end moves
        // 0.75 to 0.875 and 0.25 to 0.125.
        const float h = v * 2.f - 1.f;
        const float sign = h < 0.f ? -1.f : 1.f;
        const float rest = 1.f - std::abs(h);
        v = 0.5f + 0.5f * sign * (1.f - rest * rest);
      }
      break;
    case Method::BounceIn: v = Bounce(v); break;
    case Method::BounceOut: v = 1.f - Bounce(1.f - v); break;
  }
  return v;
}

// A reused tween keeps its method, steeperCurves, timeScale and clock choice; they are not reset
// here.
void UITweener::ResetForBegin(float newDuration, float newDelay) {
  started_ = false;
  factor_ = 0.f;
  duration = newDuration;
  amountDuration_ = newDuration;
  delay = newDelay;
  amountPerDelta_ = newDuration > 0.f ? 1.f / newDuration : 1000.f;
  style = Style::Once;
  animationCurve = DefaultCurve();
  onFinished.clear();
  running_.clear();
  SetEnabled(true);
}

void UITweener::EndAtOnceWithoutDuration() {
  if (duration > 0.f) return;
  Sample(1.f, true);
  SetEnabled(false);
}

float UITweener::amountPerDelta() {
  const float sign = amountPerDelta_ < 0.f ? -1.f : 1.f;
  if (duration <= 0.f) return 1000.f * sign;
  // The rate is recomputed only after duration was changed, keeping the sign: 0.5 seconds
  // backwards gives -2.
  if (amountDuration_ != duration) {
    amountDuration_ = duration;
    amountPerDelta_ = std::abs(1.f / duration) * sign;
  }
  return amountPerDelta_;
}

UITweener::Direction UITweener::direction() { return amountPerDelta() < 0.f ? Direction::Reverse : Direction::Forward; }

void UITweener::SetTweenFactor(float value) { factor_ = std::clamp(value, 0.f, 1.f); }

void UITweener::Play(bool forward) {
  // amountPerDelta gives ±1000 for a duration of 0: no division by zero.
  const float rate = std::abs(amountPerDelta());
  amountPerDelta_ = forward ? rate : -rate;
  if (!enabled()) {
    SetEnabled(true);
    started_ = false;
  }
  // A step of 0 still samples, so without a pending delay the property is set now; a Once tween
  // without a duration can even finish here.
  Advance(0);
}

void UITweener::ResetToBeginning() {
  started_ = false;
  factor_ = amountPerDelta() < 0.f ? 1.f : 0.f;
  Sample(factor_, false);
}

void UITweener::Toggle() {
  amountPerDelta_ = factor_ > 0.f ? -amountPerDelta() : std::abs(amountPerDelta());
  SetEnabled(true);
}

void UITweener::Finish() {
  if (!enabled()) return;
  Sample(amountPerDelta_ > 0.f ? 1.f : 0.f, true);
  SetEnabled(false);
}

void UITweener::SetOnFinished(const EventDelegate& delegate) {
  onFinished.clear();
  onFinished.push_back(delegate);
}

void UITweener::AddOnFinished(const EventDelegate& delegate) { EventDelegate::Add(onFinished, delegate); }

void UITweener::RemoveOnFinished(const EventDelegate& delegate) {
  EventDelegate::Remove(onFinished, delegate);
  EventDelegate::Remove(running_, delegate);
}

void UITweener::Sample(float factor, bool isFinished) {
  float v = Ease(method, factor, steeperCurves);
  // The curve comes after the easing clamp, so its result may leave 0..1.
  if (!animationCurve.empty()) v = animationCurve.Evaluate(v);
  OnUpdate(v, isFinished);
}

void UITweener::Start() {
  // Play may have advanced the tween before this; its clock is then already counting and is kept.
  if (!started_) {
    time_ = 0;
    startTime_ = 0;
  }
  Advance(0);
}

void UITweener::Update() {
  if (useFixedStep) return;
  Advance(ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
}

void UITweener::FixedUpdate() {
  if (!useFixedStep) return;
  double step = engine::Time::fixedDeltaTime();
  // A fixed step stands for fixedDeltaTime of game time; in real time it is
  // that divided by the time scale.
  const float scale = engine::Time::timeScale();
  // At a time scale of 0.5 a step of 0.02 counts as 0.04; at 0 the step stays as it is, to avoid a
  // division by zero.
  if (ignoreTimeScale && scale > 0.f) step /= scale;
  Advance(step);
}

void UITweener::Advance(double delta) {
  time_ += delta;
  // The first step after a start only sets when the delay ends; with delta at 0 a long first frame
  // does not move the factor.
  if (!started_) {
    delta = 0;
    started_ = true;
    startTime_ = time_ + delay;
  }
  if (time_ < startTime_) return;

  const bool jump = duration <= 0.f;
  // A jump goes all the way in the tween's direction (to 0 when reversed).
  factor_ += jump ? (amountPerDelta_ < 0.f ? -1.f : 1.f)
                  : amountPerDelta() * static_cast<float>(delta) * timeScale;

  if (style == Style::Loop) {
    if (factor_ > 1.f) factor_ -= std::floor(factor_);
  } else if (style == Style::PingPong) {
    if (factor_ > 1.f) {
      // Folds the overshoot back and turns the direction: 1.25 becomes 0.75, and in the branch
      // below -0.25 becomes 0.25.
      factor_ = 1.f - (factor_ - std::floor(factor_));
      amountPerDelta_ = -amountPerDelta_;
    } else if (factor_ < 0.f) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      amountPerDelta_ = -amountPerDelta_;
    }
  }

  if (style == Style::Once && (jump || factor_ > 1.f || factor_ < 0.f)) {
    factor_ = std::clamp(factor_, 0.f, 1.f);
    Sample(factor_, true);
    // Disabled before the callbacks run, so that one of them can start the tween again without
    // being undone here.
    SetEnabled(false);
    RunFinishCallbacks();
  } else {
    Sample(factor_, false);
  }
}

void UITweener::RunFinishCallbacks() {
  if (current == this) return;  // started again by one of its own callbacks
  UITweener* before = current;
  current = this;
  // The list is moved out so that callbacks can change onFinished while it runs; this is why
  // RemoveOnFinished searches both lists.
  running_ = std::move(onFinished);
  onFinished.clear();
  EventDelegate::Execute(running_);
  // What was not one-shot stays, after what the callbacks added.
  const std::vector<EventDelegate> kept = std::move(running_);
  running_.clear();
  for (const auto& delegate : kept)
    if (!delegate.oneShot) EventDelegate::Add(onFinished, delegate);
  current = before;
}
