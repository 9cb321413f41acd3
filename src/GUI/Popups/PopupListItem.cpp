/*
 * Opens a fresh popup, keeps the item list on it and logs the count and the names.
 */
#include "GUI/Popups/PopupListItem.h"

#include <string>

#include "Engine/Log.h"
#include "GUI/Popups/ReplacingPopup.h"

PopupListItem* PopupListItem::instance() { return ReplacingPopup<PopupListItem>::Instance(); }

void PopupListItem::ShowItems(const ListRef<Ref<ItemData>>& items) {
  PopupListItem* popup = ReplacingPopup<PopupListItem>::Open();
  if (!popup) return;
  // A null list becomes an empty one, so the loop and the count can dereference it. Null entries
  // are counted but not named.
  popup->items_ = items ? items : NewList<Ref<ItemData>>();
  std::string names;
  for (const Ref<ItemData>& item : *popup->items_)
    if (item) names += (names.empty() ? "" : ", ") + item->Name.value_or("?");
  engine::Log::Info("PopupListItem: " + std::to_string(popup->items_->size()) + " items: " + names);
}
