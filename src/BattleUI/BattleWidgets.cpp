/*
 * Builds the shared pieces of the battle's interface and gathers the weapon list and time text
 * shown in them. Box places a rectangle of a given size at an anchor, Area stretches one between
 * two anchors, and Picture and Label then dress it. MakeBar hands back a Bar whose Set moves the
 * fill afterwards, while DialogFrame hands back the rectangle the caller fills with content. No
 * state is kept here between calls.
 */
#include "BattleUI/BattleWidgets.h"

#include <algorithm>
#include <cstdio>

#include "Battle/QuanlyNguoichoi.h"
#include "Engine/GameObject.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"
#include "GUI/Shared/ItemAvatar.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace battleui {

std::vector<std::string> BattleWeapons(const BattleData* battle, bool keepEmptyExtras) {
  std::vector<std::string> ids;
  if (!battle) return ids;
  if (battle->vuKhi)
    for (const Text& id : *battle->vuKhi)
      if (!IsNullOrEmpty(id)) ids.emplace_back(TextOf(id));
  const QuanlyNguoichoi* player = QuanlyNguoichoi::instance();
  const int chests = player ? player->GetChestCount() : 0;
  // The shorter of the chest count and the list decides: 3 chests opened with 2 ids listed give 2
  // entries. Without a player the count is 0 and no extras are added.
  if (battle->ruongVuKhi)
    for (int k = 0; k < chests && k < static_cast<int>(battle->ruongVuKhi->size()); ++k) {
      const Text& id = (*battle->ruongVuKhi)[static_cast<std::size_t>(k)];
      // A kept empty entry holds its chest's place, so the later extras do not move up.
      if (!IsNullOrEmpty(id) || keepEmptyExtras) ids.emplace_back(IsNullOrEmpty(id) ? std::string() : std::string(TextOf(id)));
    }
  return ids;
}

void WeaponIcon(engine::UiRect& slot, const std::string& weaponId) {
  ItemAvatar* icon = ItemAvatar::CreateItemAvatar(weaponId, true, slot);
  icon->HideDecorations();
  icon->SetText(false, {});
  icon->SetTagVisible(true);
}

engine::Button& MakeButton(engine::UiRect& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, std::string_view sprite, const std::string& text,
                           std::function<void()> onClick) {
  engine::UiRect& r = Box(parent, name, anchor, position, size);
  Picture(r, sprite, engine::Color::White(), true);
  auto* button = r.gameObject().AddComponent<engine::Button>();
  // With no text there is no label child at all. Otherwise the font starts at 45% of the button's
  // height, 45 for a height of 100, and best fit may shrink it to 14 for long texts.
  if (!text.empty()) {
    engine::UiRect& area = Area(r, "Text", {0, 0}, {1, 1}, {16, 8}, {-16, -8});
    engine::UiText& label = Label(area, "<b>" + text + "</b>", static_cast<int>(size.y * 0.45f));
    label.SetBestFit(true);
    label.SetMinSize(14);
    label.SetMaxSize(static_cast<int>(size.y * 0.45f));
  }
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return *button;
}

// Moves the fill's right anchor, so 0.25 ends it a quarter of the way along the bar. Values
// outside 0 to 1 are clamped, and at zero or below the image is switched off as well.
void Bar::Set(float fraction) const {
  if (!fill) return;
  auto* rect = fill->gameObject().GetComponent<engine::UiRect>();
  rect->SetAnchorMax({std::clamp(fraction, 0.f, 1.f), 1.f});
  fill->SetEnabled(fraction > 0.f);
}

// The returned Bar holds plain pointers to the new widgets, so it must not be used once they are
// destroyed.
Bar MakeBar(engine::UiRect& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
            std::string_view fillSprite) {
  Bar bar;
  bar.root = &Box(parent, name, anchor, position, size);
  Picture(*bar.root, "ui/bar_bg", engine::Color::White(), true).SetRaycastTarget(false);
  engine::UiRect& fill = Area(*bar.root, "Fill", {0, 0}, {1, 1}, {3, 3}, {-3, -3});
  bar.fill = &Picture(fill, fillSprite, engine::Color::White(), true);
  bar.fill->SetRaycastTarget(false);
  return bar;
}

engine::UiRect& DialogFrame(engine::GameObject& root, const std::string& title, glm::vec2 size, float backdropAlpha) {
  auto* frame = root.GetComponent<engine::UiRect>();
  if (!frame) frame = root.AddComponent<engine::UiRect>();
  frame->Stretch();
  Picture(*frame, "ui/white", engine::Color{0.02f, 0.03f, 0.08f, backdropAlpha});
  engine::UiRect& panel = Box(*frame, "Panel", {0.5f, 0.5f}, {0, 0}, size);
  Picture(panel, "ui/panel", engine::Color::White(), true);
  engine::UiRect& head = Area(panel, "Title", {0, 1}, {1, 1}, {32, -120}, {-32, -24});
  Label(head, "<b>" + title + "</b>", 60, kInk);
  // The body starts 130 below the panel's top, which leaves 10 units under the title strip that
  // ends at 120.
  return Area(panel, "Body", {0, 0}, {1, 1}, {32, 32}, {-32, -130});
}

// Negative times show as 0:00. Minutes are not split into hours: 125 gives 2:05 and 3600 gives
// 60:00.
std::string FormatMinSec(int seconds) {
  seconds = std::max(0, seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

}  // namespace battleui
