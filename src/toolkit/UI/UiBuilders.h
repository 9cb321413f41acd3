#pragma once
// Small builders of an interface made in code: rectangles between anchors
// or of a fixed size at a point, pictures and 9-slice panels from the
// generated atlas, and labels. Sizes are canvas units.
//
//   engine::UiRect& head = uibuild::Area(panel, "Title", {0, 1}, {1, 1}, {32, -120}, {-32, -24});
//   uibuild::Label(head, "<b>Paused</b>", 60, ink);

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "Engine/Render/Color.h"
#include "Engine/UI/Alignment.h"

namespace engine {
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

namespace uibuild {

// A rectangle between the anchors, inset by the offsets (lower left, upper right).
engine::UiRect& Area(engine::UiRect& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});
// A rectangle of a fixed size at a point of the parent (anchor and pivot alike).
engine::UiRect& Box(engine::UiRect& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size);
engine::UiImage& Picture(engine::UiRect& rect, std::string_view sprite,
                         const engine::Color& color = engine::Color::White(), bool sliced = false);
// A label filling the rectangle; it does not take pointers.
engine::UiText& Label(engine::UiRect& parent, const std::string& text, int size,
                      const engine::Color& color = engine::Color::White(),
                      engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);

}  // namespace uibuild
