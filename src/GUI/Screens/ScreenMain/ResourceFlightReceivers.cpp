/*
 * Connects SpawnResourceController to the main screen through a table of lambdas that capture
 * nothing. The bar, the home panel and the client are looked up at each call, not at installation,
 * so Install may run before they exist, and a call that finds its target gone does nothing.
 */
#include "GUI/Screens/ScreenMain/ResourceFlightReceivers.h"

#include "BaseGame/GameClient.h"
#include "GUI/Screens/ScreenMain/HomeGroup.h"
#include "GUI/Screens/ScreenMain/TaiNguyenInfo.h"
#include "GUI/Shared/GiaTriThoiGianInfo.h"
#include "GUI/Shared/MaterialAvatar.h"
#include "GUI/Shared/ResourceInfo.h"
#include "SpawnResource/SpawnResourceController.h"

void ResourceFlightReceivers::Install() {
  SpawnResourceController::Install({
      .showChange =
          [](int32_t flags, int64_t amount) {
            if (TaiNguyenInfo* bar = TaiNguyenInfo::instance()) bar->ShowChange(flags, amount);
          },
      .addLampTickets =
          [](int64_t amount) {
            // The counter is tested as well, since only HomeGroup::Create sets it.
            if (HomeGroup* home = HomeGroup::instance(); home && home->thanDenTicket) home->thanDenTicket->AddValue(amount);
          },
      .refreshStamina =
          [](float delay) {
            // Stamina is read again from the player data after the delay; no amount is added here.
            if (TaiNguyenInfo* bar = TaiNguyenInfo::instance(); bar && bar->theLucInfo) bar->theLucInfo->RefreshLater(delay);
          },
      .notifyDataChanged =
          [] {
            if (GameClient* client = GameClient::instance()) client->NotifyDataChanged();
          },
      .createMaterialAvatar = [](std::string_view id, engine::GameObject& parent) -> engine::GameObject* {
        MaterialAvatar* avatar = MaterialAvatar::Create(id, parent);
        return avatar ? &avatar->gameObject() : nullptr;
      },
      .setMaterial =
          [](engine::GameObject& avatar, std::string_view id, int64_t quantity, bool showQuantity) {
            // Works on objects from createMaterialAvatar; one without a MaterialAvatar is left as
            // it is.
            if (auto* material = avatar.GetComponent<MaterialAvatar>())
              material->SetMaterial(id, quantity, false, showQuantity, false);
          },
  });
}
