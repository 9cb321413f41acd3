#include "toolkit/Tweening/TweenColor.h"

#include <algorithm>

engine::Color TweenColor::value() const {
  if (auto* g = gameObject().GetComponent<engine::UiGraphic>()) return g->color();
  if (auto* s = gameObject().GetComponent<engine::Sprite2D>()) return s->color;
  return engine::Color::White();
}

void TweenColor::SetValue(const engine::Color& color) {
  if (auto* g = gameObject().GetComponent<engine::UiGraphic>())
    g->SetColor(color);
  else if (auto* s = gameObject().GetComponent<engine::Sprite2D>())
    s->color = color;
}

void TweenColor::OnUpdate(float factor, bool /*isFinished*/) {
  SetValue(engine::Color::Lerp(from, to, std::clamp(factor, 0.f, 1.f)));
}
