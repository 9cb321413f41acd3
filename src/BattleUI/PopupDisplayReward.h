#pragma once
// The reward shown on the main screen after a battle, in its least form:
// the reward's entries in slots (the first ones, in order) and a button
// that closes it.
//
// Main thread only.

#include <string_view>
#include <vector>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/SharedTypes.h"

class CardReward;
class PhanThuongItem;

class PopupDisplayReward : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupDisplayReward";
  static constexpr int kSlots = 4;

  static PopupDisplayReward* Show(const Ref<CardReward>& reward);
  static PopupDisplayReward* instance();
  const std::vector<PhanThuongItem*>& slots() const { return slots_; }

 protected:
  void Awake() override;

 private:
  std::vector<PhanThuongItem*> slots_;
};
