#pragma once
// Building blocks of UI test scenes: a screen canvas and boxes placed in
// screen pixels from the lower left corner.

#include <string>

#include "Engine/UI/UiCanvas.h"
#include "Engine/UI/UiImage.h"

namespace uitest {

inline engine::UiCanvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
  engine::UiRect& rect = engine::UiRect::Create(name);
  auto* canvas = rect.gameObject().AddComponent<engine::UiCanvas>();
  canvas->SetSortingOrder(sortingOrder);
  return *canvas;
}

// A rectangle at (x, y) of w x h in its parent's lower left corner space.
inline engine::UiRect& Place(engine::UiRect& rect, float x, float y, float w, float h) {
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta({w, h});
  rect.SetAnchoredPosition({x, y});
  return rect;
}

inline engine::UiRect& Node(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                            float h) {
  return Place(engine::UiRect::Create(name, &parent), x, y, w, h);
}

inline engine::UiImage& Box(engine::GameObject& parent, const std::string& name, float x, float y, float w, float h,
                            engine::Color color = engine::Color::White()) {
  engine::UiRect& rect = Node(parent, name, x, y, w, h);
  auto* image = rect.gameObject().AddComponent<engine::UiImage>();
  image->SetColor(color);
  return *image;
}

}  // namespace uitest
