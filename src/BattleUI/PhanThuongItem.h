#pragma once
// One reward slot: the picture of a reward key (a resource, an item, a
// hero, a pet) on a slot frame and its amount below. The least form of the
// meta-game's reward slot, as the battle's end popups use it.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "Engine/GameObject.h"

namespace engine {
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

class PhanThuongItem : public engine::Component {
 public:
  static PhanThuongItem* Create(engine::UiRect& parent, const std::string& name, float x, float size);

  // The reward's picture and amount; frame and clickable are kept for the
  // full slot (a frame by rarity, a detail on touch).
  void SetReward(const std::string& key, int64_t amount, bool frame = false, bool showAmount = true,
                 bool clickable = false);
  const std::string& key() const { return key_; }
  int64_t amount() const { return amount_; }
  // The picture key of a reward key: resources first, then items, heroes and pets.
  static std::string PictureOf(const std::string& key);

 private:
  std::string key_;
  int64_t amount_ = 0;
  engine::WeakRef<engine::UiImage> icon_;
  engine::WeakRef<engine::UiText> amountTxt_;
};
