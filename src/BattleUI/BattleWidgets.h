#pragma once
// Small builders of the battle's interface: rectangles between anchors,
// pictures and 9-slice panels from the generated atlas, labels, buttons and
// horizontal bars. Sizes are canvas units of the 1080 x 1920 reference.

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "Engine/Render/Color.h"
#include "Engine/UI/Alignment.h"

namespace engine {
class Button;
class GameObject;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

namespace battleui {

inline const engine::Color kInk = engine::Color::FromHex(0x3b2a1a);
inline const engine::Color kPaper = engine::Color::FromHex(0xfff4dc);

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
// A 9-slice button with a centred label; onClick runs on the player's press.
engine::Button& MakeButton(engine::UiRect& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, std::string_view sprite, const std::string& text,
                           std::function<void()> onClick);

// A horizontal bar: a dark back and a fill that shrinks from the right.
struct Bar {
  engine::UiRect* root = nullptr;
  engine::UiImage* fill = nullptr;
  void Set(float fraction) const;
};
Bar MakeBar(engine::UiRect& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
            std::string_view fillSprite);

// Minutes and seconds, "m:ss".
std::string FormatMinSec(int seconds);

}  // namespace battleui

namespace battleui {

// A popup's frame on its root object: a rectangle over the whole canvas, a
// dark backdrop that takes every touch behind the dialog, and a panel of
// the size with its title. Answers the panel's body below the title.
engine::UiRect& DialogFrame(engine::GameObject& root, const std::string& title, glm::vec2 size,
                            float backdropAlpha = 0.6f);

}  // namespace battleui
