#pragma once
// The popups of the meta-game that the client opens but that live above it
// (the reward display of the main screen, the buy popups, the combat-power
// change, the items of a lamp rub, the common reward, the world-boss lobby)
// and the loading screen's status text: the libraries that own them
// install their openers at start-up.
// Without an opener the request is written to the log and nothing opens.
//
//   ClientPopups::Install({.showReward = [](const Ref<GeneralReward>& r) { PopupDisplayReward::Show(r); }});
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "ShareClientServer/SharedTypes.h"

class GeneralReward;
class CardReward;
struct ItemData;
struct WorldBossGroup;

class ClientPopups {
 public:
  ClientPopups() = delete;

  struct Openers {
    // The reward-display popup of the main screen.
    std::function<void(const Ref<GeneralReward>& reward)> showReward{};
    // The buy-gold and buy-gem popups at a tab, the buy-lamp-ticket popup.
    std::function<void(int32_t tab)> showBuyGold{};
    std::function<void(int32_t tab)> showBuyGem{};
    std::function<void()> showBuyLampTicket{};
    // The combat-power change: old and new power, delay in seconds.
    std::function<void(int64_t oldPower, int64_t newPower, float delay)> showPowerChange{};
    // The loading screen's status text, while the loading screen exists.
    std::function<void(const std::string& text)> loadingStatus{};
    // The list of items received (PopupListItem::ShowItems).
    std::function<void(const ListRef<Ref<ItemData>>& items)> showItemList{};
    // The equipment popup: the item worn in the slot (or null), the new
    // item and the popup's flag (PopupTrangBi::ShowItem).
    std::function<void(const Ref<ItemData>& worn, const Ref<ItemData>& item, bool flag)> showEquipment{};
    // The common reward popup and its on-closed action, which may be empty
    // (PopupNhanThuongChung::ShowReward).
    std::function<void(const Ref<CardReward>& reward, std::function<void()> onClosed)> showCommonReward{};
    // The world-boss lobby of a group (PopupWorldBoss::ShowLobby).
    std::function<void(const Ref<WorldBossGroup>& group)> showWorldBossLobby{};
  };
  // Each opener given replaces that one (the others stay, so that each
  // library installs its own); answers all of them as they were before.
  static Openers Install(Openers openers);
  // Takes every opener out (tests).
  static void Uninstall();

  static void ShowReward(const Ref<GeneralReward>& reward);
  static void ShowBuyGold(int32_t tab);
  static void ShowBuyGem(int32_t tab);
  static void ShowBuyLampTicket();
  static void ShowPowerChange(int64_t oldPower, int64_t newPower, float delay);
  // Nothing without an installed loading screen.
  static void SetLoadingStatus(const std::string& text);
  static void ShowItemList(const ListRef<Ref<ItemData>>& items);
  static void ShowEquipment(const Ref<ItemData>& worn, const Ref<ItemData>& item, bool flag);
  static void ShowCommonReward(const Ref<CardReward>& reward, std::function<void()> onClosed);
  static void ShowWorldBossLobby(const Ref<WorldBossGroup>& group);
};
