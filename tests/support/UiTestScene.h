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

// A content rectangle as wide as its parent, hung from its top edge (pivot
// at the top), of the given height: a scrolling list's content.
inline engine::UiRect& TopAlignedContent(engine::UiRect& parent, float height, const std::string& name = "Content") {
  engine::UiRect& content = engine::UiRect::Create(name, parent);
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, height});
  content.SetAnchoredPosition({0, 0});
  return content;
}

}  // namespace uitest
