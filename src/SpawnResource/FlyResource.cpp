/*
 * Runs a reward icon through its phases by chaining tweens: enabling it launches the drift, the
 * end of the growth starts the flight, and the end of the flight delivers the amount and returns
 * the icon to its pool. phase_ guards that delivery, and disabling the icon cuts the chain by
 * clearing the tween callbacks. FlyTemplate::Make builds the object that such icons are copied
 * from.
 */
#include "SpawnResource/FlyResource.h"

#include <utility>

#include "Engine/Animation/Curve.h"
#include "Engine/Random.h"
#include "SpawnResource/SpawnResourceController.h"
#include "pools/ObjectPoolManager.h"
#include "toolkit/Tweening/TweenPosition.h"
#include "toolkit/Tweening/TweenScale.h"

namespace {

// The cubic eases as curves over a linear tween: 1 - (1 - t)^3 and t^3,
// sampled finely enough that no icon lands visibly off.
engine::Curve Cubic(bool out) {
  constexpr int kKeys = 64;
  engine::Curve curve;
  // The loop includes kKeys, giving 65 keys, so the curve ends exactly at 1. At t = 0.5 the out
  // curve gives 0.875 and the in curve 0.125.
  for (int i = 0; i <= kKeys; ++i) {
    const float t = static_cast<float>(i) / kKeys;
    const float u = 1.f - t;
    curve.AddKey(t, out ? 1.f - u * u * u : t * t * t);
  }
  return curve;
}
const engine::Curve& CubicOut() {
  static const engine::Curve curve = Cubic(true);
  return curve;
}
const engine::Curve& CubicIn() {
  static const engine::Curve curve = Cubic(false);
  return curve;
}

float Between(glm::vec2 range) { return engine::Random::Range(range.x, range.y); }

template <class Tween>
void Ease(Tween* tween, const engine::Curve& curve) {
  if (!tween) return;
  tween->method = UITweener::Method::Linear;
  tween->animationCurve = curve;
  tween->ignoreTimeScale = true;
}

}  // namespace

void FlyResource::OnEnable() { Launch(); }

void FlyResource::OnDisable() {
  KillTweens();
  // Arrived survives disabling, so phase() still tells a delivered icon from an interrupted one,
  // which falls back to Idle.
  if (phase_ != Phase::Arrived) phase_ = Phase::Idle;
}

void FlyResource::KillTweens() {
  for (UITweener* tween :
       {static_cast<UITweener*>(gameObject().GetComponent<TweenPosition>()),
        static_cast<UITweener*>(gameObject().GetComponent<TweenScale>())}) {
    if (!tween) continue;
    // The callbacks capture this icon, so they are dropped before the tween stops; a late one
    // could otherwise carry on the chain.
    tween->onFinished.clear();
    tween->SetEnabled(false);
  }
}

void FlyResource::Launch() {
  if (!spawnResourceController.get()) spawnResourceController = SpawnResourceController::instance();
  phase_ = Phase::Drifting;
  // Drift and growth share one duration, so the icon reaches its point as it reaches full size.
  const float d1 = Between(settings.firstScaleTimeRange);
  const glm::vec3 point(engine::Random::Range(-settings.randomPosRange.x, settings.randomPosRange.x),
                        engine::Random::Range(-settings.randomPosRange.y, settings.randomPosRange.y), 0.f);
  Ease(TweenPosition::Begin(&gameObject(), d1, point, false), CubicOut());
  TweenScale* grow = TweenScale::Begin(&gameObject(), d1, glm::vec3(1.f));
  Ease(grow, CubicOut());
  if (grow) grow->SetOnFinished([this] { Fly(); });
}

void FlyResource::Fly() {
  phase_ = Phase::Flying;
  const float d2 = Between(settings.moveBackTimeRange);
  TweenScale* shrink = TweenScale::Begin(&gameObject(), d2, glm::vec3(0.f));
  Ease(shrink, CubicIn());
  engine::GameObject* target = settings.target.get();
  if (!target) {
    // Nowhere to fly: it shrinks away where it is, then arrives.
    if (shrink) shrink->SetOnFinished([this] { Arrive(); });
    return;
  }
  SpawnResourceController* spawner = spawnResourceController.get();
  const glm::vec3 to = spawner ? spawner->TargetPoint(*target) : target->transform().position();
  TweenPosition* flight = TweenPosition::Begin(&gameObject(), d2, to, true);
  Ease(flight, CubicIn());
  // Arrival hangs on the flight here and on the shrinking only when there is no target, so one
  // tween reports it.
  if (flight) flight->SetOnFinished([this] { Arrive(); });
}

void FlyResource::Arrive() {
  if (phase_ != Phase::Flying) return;
  // The phase changes before the callback runs, so a repeated call cannot credit the amount twice.
  // Unspawn comes last because the pool may reuse the icon.
  phase_ = Phase::Arrived;
  if (settings.onFlyingFinished) settings.onFlyingFinished(amount);
  if (ObjectPoolManager* pools = ObjectPoolManager::instance()) pools->Unspawn(&gameObject());
}

FlyTemplate FlyTemplate::Make(std::string name, FlySettings settings, engine::RootBuilder build) {
  FlyTemplate made;
  // The settings are copied before the lambda below moves them away; the other order could leave
  // this copy without its callback.
  made.settings = settings;
  made.object = engine::Templates::Make(std::move(name), [settings = std::move(settings),
                                                         build = std::move(build)](engine::GameObject& root) {
    // The component is added and filled before build runs, so build can already find it on the
    // root.
    root.AddComponent<FlyResource>()->settings = settings;
    if (build) build(root);
  });
  return made;
}
