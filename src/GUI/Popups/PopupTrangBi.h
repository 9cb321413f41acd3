#pragma once
// The equipment popup comparing a new item with the one worn in its slot, in
// its least form: it keeps both and the chain flag and reports them to the
// log; the comparison, equip and sell buttons come with the popup's layout.
//
// Main thread only.

#include <string_view>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

class PopupTrangBi : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupTrangBi";

  // worn: the item in the new item's slot, or null. An open one is replaced.
  static void ShowItem(const Ref<ItemData>& worn, const Ref<ItemData>& item, bool chainNext);
  static PopupTrangBi* instance();

  const Ref<ItemData>& worn() const { return worn_; }
  const Ref<ItemData>& item() const { return item_; }
  bool chainNext() const { return chainNext_; }

 private:
  Ref<ItemData> worn_;
  Ref<ItemData> item_;
  bool chainNext_ = false;
};
