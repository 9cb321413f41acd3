/*
 * Reads and writes one alpha through whichever target Cache has found. Both value and SetValue
 * call Cache first, so a lost target is looked for again at the next access.
 */
#include "toolkit/Tweening/TweenAlpha.h"

TweenAlpha* TweenAlpha::Begin(engine::GameObject* go, float duration, float alpha, float delay) {
  return BeginTo<TweenAlpha>(go, duration, delay, alpha);
}

void TweenAlpha::Cache() {
  // Found again when the target went away.
  if (cached_ && (group_ || graphic_ || sprite_)) return;
  cached_ = true;
  engine::GameObject& go = gameObject();
  // Each hit returns at once, so the order of these lookups is the order of preference and the
  // child search runs last.
  group_ = go.GetComponent<engine::UiGroup>();
  if (group_) return;
  graphic_ = go.GetComponent<engine::UiGraphic>();
  if (graphic_) return;
  sprite_ = go.GetComponent<engine::Sprite2D>();
  if (sprite_) return;
  graphic_ = go.GetComponentInChildren<engine::UiGraphic>(true);
}

float TweenAlpha::value() {
  Cache();
  if (auto* g = group_.get()) return g->alpha();
  if (auto* g = graphic_.get()) return g->color().a;
  if (auto* s = sprite_.get()) return s->color.a;
  return 1.f;
}

void TweenAlpha::SetValue(const float& alpha) {
  Cache();
  if (auto* g = group_.get())
    g->SetAlpha(alpha);
  else if (auto* g = graphic_.get())
    g->SetColor(g->color().WithAlpha(alpha));
  else if (auto* s = sprite_.get())
    s->color.a = alpha;
}
