/*
 * Creates interface elements in code: Area, Box and Label make a child rectangle under a parent,
 * while Picture adds an image to a rectangle that already exists. Each returns a reference, so a
 * rectangle from Area or Box can be passed straight on to Picture or Label.
 */
#include "toolkit/UI/UiBuilders.h"

#include "Engine/Render/Sprite.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"

namespace uibuild {

engine::UiRect& Area(engine::UiRect& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 offsetMin, glm::vec2 offsetMax) {
  engine::UiRect& r = engine::UiRect::Create(name, parent);
  r.SetAnchors(anchorMin, anchorMax);
  // Size and position start at zero, so the offsets alone decide the inset: offsets {32, -120} and
  // {-32, -24} on a top edge give a strip 96 units high.
  r.SetSizeDelta({0, 0});
  r.SetAnchoredPosition({0, 0});
  r.SetOffsetMin(offsetMin);
  r.SetOffsetMax(offsetMax);
  return r;
}

engine::UiRect& Box(engine::UiRect& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
  engine::UiRect& r = engine::UiRect::Create(name, parent);
  r.SetAnchors(anchor, anchor);
  // With pivot and anchor equal, anchor {1, 1} and position {-10, -10} put the box's own top right
  // corner 10 units inside the parent's.
  r.SetPivot(anchor);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(position);
  return r;
}

engine::UiImage& Picture(engine::UiRect& rect, std::string_view sprite, const engine::Color& color, bool sliced) {
  auto* image = rect.gameObject().AddComponent<engine::UiImage>();
  image->SetSprite(engine::SpriteAtlas::Get(sprite));
  if (sliced) image->SetType(engine::UiImage::Type::Sliced);
  image->SetColor(color);
  return *image;
}

engine::UiText& Label(engine::UiRect& parent, const std::string& text, int size, const engine::Color& color,
                      engine::TextAnchor anchor) {
  engine::UiRect& r = engine::UiRect::Create("Label", parent);
  r.Stretch();
  auto* label = r.gameObject().AddComponent<engine::UiText>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(anchor);
  label->SetRaycastTarget(false);
  return *label;
}

}  // namespace uibuild
