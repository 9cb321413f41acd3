/*
 * Looks its target up at every call, caching nothing. Both methods must try the graphic before the
 * sprite, or they would read one target and write another.
 */
#include "toolkit/Tweening/TweenColor.h"

#include "Engine/Render/Sprite2D.h"
#include "Engine/UI/UiGraphic.h"

engine::Color TweenColor::value() {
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
