#pragma once
// An item's or a weapon's avatar, in its least form: a slot background and
// frame, the item's picture of the generated art, a text (its level, say)
// and a tag in the corner. It is made under a parent that it fills,
// replacing what the parent held.
//
//   ItemAvatar* icon = ItemAvatar::CreateItemAvatar("KiemGo", true, slot);
//   icon->HideDecorations();
//   icon->SetText(false, "");
//   icon->SetTagVisible(true);
//
// Main thread only.

#include <string>
#include <string_view>

#include "Engine/GameObject.h"

namespace engine {
class UiRect;
}

class ItemAvatar : public engine::Component {
 public:
  // The avatar of the item under the parent (whose children go first); an
  // item without a picture of its own shows the plain weapon or item one.
  static ItemAvatar* CreateItemAvatar(std::string_view itemName, bool isWeapon, engine::UiRect& parent);

  // Hides the background, the frame, the text and the slot marks.
  void HideDecorations();
  void SetText(bool show, const std::string& text);
  void SetTagVisible(bool visible);

  const std::string& itemName() const { return itemName_; }
  bool decorationsShown() const;
  bool textShown() const;
  bool tagShown() const;
  std::string text() const;

 private:
  std::string itemName_;
  engine::WeakRef<engine::GameObject> background_, frame_, text_, tag_, icon_;
};
