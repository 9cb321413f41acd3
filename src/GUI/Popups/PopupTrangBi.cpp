/*
 * Opens a fresh popup, stores both items and the flag on it, and logs the items' names.
 */
#include "GUI/Popups/PopupTrangBi.h"

#include <string>

#include "Engine/Log.h"
#include "GUI/Popups/ReplacingPopup.h"

PopupTrangBi* PopupTrangBi::instance() { return ReplacingPopup<PopupTrangBi>::Instance(); }

void PopupTrangBi::ShowItem(const Ref<ItemData>& worn, const Ref<ItemData>& item, bool chainNext) {
  PopupTrangBi* popup = ReplacingPopup<PopupTrangBi>::Open();
  if (!popup) return;
  popup->worn_ = worn;
  popup->item_ = item;
  popup->chainNext_ = chainNext;
  // A null item reads "nothing" and one without a name "?", which keeps the two apart in the log.
  const auto name = [](const Ref<ItemData>& i) { return i ? i->Name.value_or("?") : std::string("nothing"); };
  engine::Log::Info("PopupTrangBi: " + name(item) + " beside " + name(worn));
}
