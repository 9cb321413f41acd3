/*
 * Builds an item's picture from layers under a parent rect, then lets callers hide the layers, set
 * the text or show the tag. The avatar holds weak references to its layers, and the helpers Show
 * and Shown treat one that is gone as hidden, so the methods still work after a layer has been
 * destroyed.
 */
#include "GUI/Shared/ItemAvatar.h"

#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"
#include "Utils/PelkoGUIExtensions.h"
#include "toolkit/UI/UiBuilders.h"

namespace {

// The item whose art stands in for a weapon that has no sprite of its own.
constexpr std::string_view kPlainWeapon = "KiemGo";

void Show(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  // Calls SetActive only on a real change of state.
  if (engine::GameObject* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

bool Shown(const engine::WeakRef<engine::GameObject>& object) {
  const engine::GameObject* o = object.get();
  return o && o->activeSelf();
}

}  // namespace

ItemAvatar* ItemAvatar::CreateItemAvatar(std::string_view itemName, bool isWeapon, engine::UiRect& parent) {
  // The parent holds a single avatar: an earlier one goes, and so does anything else placed under
  // it.
  PelkoGUIExtensions::DestroyChildren(parent.transform());
  engine::UiRect& root = uibuild::Area(parent, "ItemAvatar", {0, 0}, {1, 1});
  auto* avatar = root.gameObject().AddComponent<ItemAvatar>();
  avatar->itemName_ = itemName;
  avatar->background_ = &uibuild::Area(root, "Background", {0, 0}, {1, 1}).gameObject();
  uibuild::Picture(*avatar->background_->GetComponent<engine::UiRect>(), "ui/slot_1", engine::Color::White(), true);
  std::string key = engine::art::Item(itemName);
  // Only weapons fall back; another item without a sprite keeps its own key.
  if (isWeapon && !engine::SpriteAtlas::Get(key)) key = engine::art::Item(kPlainWeapon);
  // Insets of 6 for the frame and 12 for the icon let each outer layer show as a border. In a slot
  // 100 wide the frame is 88 and the icon 76.
  engine::UiRect& frame = uibuild::Area(root, "Frame", {0, 0}, {1, 1}, {6, 6}, {-6, -6});
  // The frame, icon and tag take no raycasts, so they don't block touches meant for what lies
  // behind them.
  uibuild::Picture(frame, "ui/slot_2", engine::Color::White(), true).SetRaycastTarget(false);
  avatar->frame_ = &frame.gameObject();
  engine::UiRect& icon = uibuild::Area(root, "Icon", {0, 0}, {1, 1}, {12, 12}, {-12, -12});
  uibuild::Picture(icon, key).SetRaycastTarget(false);
  avatar->icon_ = &icon.gameObject();
  // The text takes the bottom 30 percent of the slot.
  engine::UiRect& text = uibuild::Area(root, "Text", {0, 0}, {1, 0.3f});
  uibuild::Label(text, {}, 28, engine::Color::White());
  avatar->text_ = &text.gameObject();
  // The tag marks a weapon in its slot (a star in the corner).
  engine::UiRect& tag = uibuild::Area(root, "Tag", {0.68f, 0.68f}, {1, 1});
  uibuild::Picture(tag, "ui/star").SetRaycastTarget(false);
  avatar->tag_ = &tag.gameObject();
  // Hidden until SetTagVisible asks for it.
  tag.gameObject().SetActive(false);
  return avatar;
}

// The icon and the tag stay as they are.
void ItemAvatar::HideDecorations() {
  Show(background_, false);
  Show(frame_, false);
  Show(text_, false);
}

// The text is stored even when it is to be hidden: the label search includes inactive objects, so
// a later show brings up the latest text.
void ItemAvatar::SetText(bool show, const std::string& text) {
  Show(text_, show);
  if (engine::GameObject* o = text_.get())
    if (auto* label = o->GetComponentInChildren<engine::UiText>(true)) label->SetText(text);
}

void ItemAvatar::SetTagVisible(bool visible) { Show(tag_, visible); }

// True while either of the two layers is active; the text has its own query.
bool ItemAvatar::decorationsShown() const { return Shown(background_) || Shown(frame_); }
bool ItemAvatar::textShown() const { return Shown(text_); }
bool ItemAvatar::tagShown() const { return Shown(tag_); }

// Gives the label's text even while it is hidden, and an empty string once the layer or its label
// is gone.
std::string ItemAvatar::text() const {
  const engine::GameObject* o = text_.get();
  const auto* label = o ? o->GetComponentInChildren<engine::UiText>(true) : nullptr;
  return label ? label->text() : std::string();
}
