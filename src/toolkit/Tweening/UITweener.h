#pragma once
// Base of the interface's small animations: a factor moves from 0 to 1 (or
// back) over `duration` seconds after `delay`, shaped by an easing method and
// a curve, once, in a loop or back and forth; each derived tween maps the
// factor onto one property (alpha, position, scale, size, colour ...).
//
//   TweenAlpha::Begin(panel, 0.3f, 1.f)->SetOnFinished([] { ... });
//   tween->ResetToBeginning(); tween->PlayForward();
//
// A tween keeps its own clock: the sum of the steps it was given, real time
// by default (ignoreTimeScale), so interface animations run while the game
// is paused; with useFixedStep it advances in the fixed steps instead of
// every frame. Disabling it clears its start, so the next enable waits for
// the delay again. A Once tween disables itself when it reaches its end and
// then runs its finish callbacks; callbacks that start it again do not run
// the callbacks again from inside themselves.
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/Curve.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "toolkit/Internal/EventDelegate.h"
#include "toolkit/Internal/KelvoTools.h"

class UITweener : public engine::Component {
 public:
  enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
  enum class Style { Once = 0, Loop = 1, PingPong = 2 };
  enum class Direction { Reverse = -1, Forward = 1 };

  // The tween whose finish callbacks are running, else null.
  static UITweener* current;

  // A mark for templates; the tween itself does not read it.
  bool ForVisual = false;
  Method method = Method::Linear;
  Style style = Style::Once;
  // Applied to the eased factor; empty: none.
  engine::Curve animationCurve = DefaultCurve();
  bool ignoreTimeScale = true;
  float delay = 0.f;
  // Seconds from 0 to 1; 0 or less: jump at once.
  float duration = 1.f;
  bool steeperCurves = false;
  // Begin reuses only a tween of group 0.
  int tweenGroup = 0;
  bool useFixedStep = false;
  std::vector<EventDelegate> onFinished;
  // Multiplies the tween's speed.
  float timeScale = 1.f;

  static engine::Curve DefaultCurve() { return engine::Curve{{0.f, 0.f}, {1.f, 1.f}}; }
  // The easing of a factor (clamped to 0..1 first).
  static float Ease(Method method, float factor, bool steeper);

  // The tween of kind T on the object (the first of group 0 when the first
  // one found is of another group), or a new one, reset to run once from 0
  // over duration after delay, without callbacks, and enabled. Null (and
  // logged) when the object cannot take it.
  template <class T>
  static T* Begin(engine::GameObject* go, float duration, float delay = 0.f);

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Sets the direction; a disabled tween is enabled and waits for its delay
  // again; then advances by 0.
  virtual void Play(bool forward = true);
  // Back to the start of its direction (1 when backwards), sampled.
  void ResetToBeginning();
  // Reverses the direction (backwards when the factor is above 0) and
  // enables the tween.
  void Toggle();
  // Jumps to the end of its direction as finished and disables the tween;
  // callbacks do not run.
  void Finish();

  float tweenFactor() const { return factor_; }
  void SetTweenFactor(float value);
  // Factor change per second; its sign is the direction (±1000 when the
  // duration is 0 or less).
  float amountPerDelta();
  Direction direction();

  void SetOnFinished(EventDelegate::Callback callback) { SetOnFinished(EventDelegate(std::move(callback))); }
  void SetOnFinished(const EventDelegate& delegate);
  void AddOnFinished(EventDelegate::Callback callback) { AddOnFinished(EventDelegate(std::move(callback))); }
  void AddOnFinished(const EventDelegate& delegate);
  void RemoveOnFinished(const EventDelegate& delegate);

  // Eases the factor (clamped to 0..1), applies the curve, then the property.
  void Sample(float factor, bool isFinished);
  // Advances the tween's clock by the step (the frame loop calls it).
  void Advance(double delta);

  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}

 protected:
  void Start() override;
  void OnDisable() override { started_ = false; }
  void Update() override;
  void FixedUpdate() override;
  // Applies the eased factor to the property.
  virtual void OnUpdate(float factor, bool isFinished) = 0;

  // The Begin of a tween of values: from the current value to `to`; without
  // a duration the end is applied at once and the tween disabled.
  template <class T, class V>
  static T* BeginTo(engine::GameObject* go, float duration, float delay, const V& to) {
    T* tween = Begin<T>(go, duration, delay);
    if (!tween) return nullptr;
    tween->from = tween->value();
    tween->to = to;
    tween->EndAtOnceWithoutDuration();
    return tween;
  }
  void EndAtOnceWithoutDuration();

 private:
  void ResetForBegin(float duration, float delay);
  void RunFinishCallbacks();

  bool started_ = false;
  double startTime_ = 0;
  float amountDuration_ = 0;  // the duration amountPerDelta_ was computed for
  float amountPerDelta_ = 1000.f;
  float factor_ = 0.f;
  double time_ = 0;
  std::vector<EventDelegate> running_;
};

template <class T>
T* UITweener::Begin(engine::GameObject* go, float duration, float delay) {
  if (!go || go->isDestroyed()) {
    engine::Log::Error("Unable to add " + std::string(T::kTypeName) + " to " + KelvoTools::GetHierarchy(go));
    return nullptr;
  }
  T* tween = go->GetComponent<T>();
  if (tween && tween->tweenGroup != 0) {
    tween = nullptr;
    for (const auto& c : go->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->isDestroyed() && t->tweenGroup == 0) {
        tween = t;
        break;
      }
  }
  if (!tween) tween = go->AddComponent<T>();
  tween->ResetForBegin(duration, delay);
  return tween;
}
