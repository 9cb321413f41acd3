#pragma once
// The list of items received (the pending items of a lamp rub), in its
// least form: it keeps the items and reports them to the log; the cells,
// their reveal and the sale of low items on close come with the popup's
// layout.
//
// Main thread only.

#include <string_view>

#include "GUIManager/PopupBase.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

class PopupListItem : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupListItem";

  // Opens the list (an open one is replaced).
  static void ShowItems(const ListRef<Ref<ItemData>>& items);
  static PopupListItem* instance();

  const ListRef<Ref<ItemData>>& items() const { return items_; }

 private:
  ListRef<Ref<ItemData>> items_;
};
