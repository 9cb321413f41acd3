/*
 * Fills the ClientPopups table with one opener per popup, and each slot leads to a static Show
 * method that puts a new copy in place of an open one. The lambda moves the on-closed action on
 * instead of copying it.
 */
#include "GUI/Popups/MetaPopupOpeners.h"

#include <utility>

#include "BaseGame/ClientPopups.h"
#include "GUI/Popups/PopupListItem.h"
#include "GUI/Popups/PopupNhanThuongChung.h"
#include "GUI/Popups/PopupTrangBi.h"
#include "GUI/Popups/PopupUpdateChienLuc.h"
#include "GUI/Popups/PopupWorldBoss.h"

void MetaPopupOpeners::Install() {
  ClientPopups::Install({
      .showPowerChange = &PopupUpdateChienLuc::ShowChange,
      .showItemList = &PopupListItem::ShowItems,
      .showEquipment = &PopupTrangBi::ShowItem,
      .showCommonReward = [](const Ref<CardReward>& reward,
                             std::function<void()> onClosed) { PopupNhanThuongChung::ShowReward(reward, std::move(onClosed)); },
      .showWorldBossLobby = &PopupWorldBoss::ShowLobby,
  });
}
