#pragma once
// Small builders of the battle's interface on top of the toolkit's
// (rectangles, pictures, labels): buttons, horizontal bars and popup
// frames. Sizes are canvas units of the 1080 x 1920 reference.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Render/Color.h"
#include "Engine/UI/Alignment.h"
#include "toolkit/UI/UiBuilders.h"

struct BattleData;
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

using uibuild::Area;
using uibuild::Box;
using uibuild::Label;
using uibuild::Picture;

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

// The weapons a battle's popups list: the battle's equipped ones (empty ids
// left out), then one per weapon chest opened so far (an empty id kept as
// an empty entry when asked, else left out).
std::vector<std::string> BattleWeapons(const BattleData* battle, bool keepEmptyExtras);
// A weapon's icon filling the slot: no decorations, no text, its tag shown.
void WeaponIcon(engine::UiRect& slot, const std::string& weaponId);

}  // namespace battleui

namespace battleui {

// A popup's frame on its root object: a rectangle over the whole canvas, a
// dark backdrop that takes every touch behind the dialog, and a panel of
// the size with its title. Answers the panel's body below the title.
engine::UiRect& DialogFrame(engine::GameObject& root, const std::string& title, glm::vec2 size,
                            float backdropAlpha = 0.6f);

}  // namespace battleui
