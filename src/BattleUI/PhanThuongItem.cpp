/*
 * Builds one reward slot as a small tree of UI objects and fills it with a picture and a count.
 * Create lays out frame, icon and label and leaves the component weak references to the last two;
 * SetReward fills those in, choosing the sprite through PictureOf.
 */
#include "BattleUI/PhanThuongItem.h"

#include "BattleUI/BattleWidgets.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"

PhanThuongItem* PhanThuongItem::Create(engine::UiRect& parent, const std::string& name, float x, float size) {
  engine::UiRect& slot = battleui::Box(parent, name, {0.f, 0.5f}, {x, 20}, {size, size});
  battleui::Picture(slot, "ui/slot_4", engine::Color::White(), true);
  auto* item = slot.gameObject().AddComponent<PhanThuongItem>();
  engine::UiRect& icon = battleui::Area(slot, "Icon", {0, 0}, {1, 1}, {18, 18}, {-18, -18});
  // Alpha 0 keeps the plain white placeholder invisible until SetReward sets a sprite and an
  // opaque color.
  item->icon_ = &battleui::Picture(icon, "ui/white", engine::Color{1, 1, 1, 0});
  engine::UiRect& amount = battleui::Area(slot, "Amount", {0, 0}, {1, 0}, {-20, -70}, {20, 0});
  item->amountTxt_ = &battleui::Label(amount, {}, 44, battleui::kInk);
  return item;
}

std::string PhanThuongItem::PictureOf(const std::string& key) {
  // The first candidate with a sprite in the atlas wins; a key that matches none gets the plus
  // icon below.
  for (const std::string& candidate :
       {engine::art::Resource(key), engine::art::Item(key), engine::art::Hero(key), engine::art::Pet(key)})
    if (engine::SpriteAtlas::Get(candidate)) return candidate;
  return "ui/icon_plus";
}

void PhanThuongItem::SetReward(const std::string& key, int64_t amount, bool /*frame*/, bool showAmount,
                               bool /*clickable*/) {
  key_ = key;
  amount_ = amount;
  if (engine::UiImage* icon = icon_.get()) {
    icon->SetSprite(engine::SpriteAtlas::Get(PictureOf(key)));
    icon->SetColor(engine::Color::White());
  }
  if (engine::UiText* text = amountTxt_.get()) text->SetText(showAmount ? "<b>" + std::to_string(amount) + "</b>" : "");
}
