/*
 * Passes each popup request on to a function that another library has installed, all of them kept
 * in one static set. Every Show method tests its own opener, calls it when present and otherwise
 * logs the request, so a caller needs no check of its own. Install merges into the set, and
 * Uninstall empties it.
 */
#include "BaseGame/ClientPopups.h"

#include <string>
#include <utility>

#include "Engine/HookTable.h"
#include "Engine/Log.h"
#include "ShareClientServer/Rewards.h"

namespace {

ClientPopups::Openers& Installed() {
  static ClientPopups::Openers openers;
  return openers;
}

void NoOpener(std::string_view what) { engine::Log::Info("ClientPopups: no " + std::string(what) + " popup installed"); }

}  // namespace

ClientPopups::Openers ClientPopups::Install(Openers openers) {
  Openers& installed = Installed();
  // A full copy taken before the merge. Giving it back to Install restores the openers that were
  // set, but one that was empty then counts as not given and leaves the newer one in place.
  Openers before = installed;
  // The members are listed by hand: a new opener in the struct must be added here too, or Install
  // ignores it.
  engine::TakeGiven(installed, openers, &Openers::showReward, &Openers::showBuyGold, &Openers::showBuyGem,
                    &Openers::showBuyLampTicket, &Openers::showPowerChange, &Openers::loadingStatus,
                    &Openers::showItemList, &Openers::showEquipment, &Openers::showCommonReward,
                    &Openers::showWorldBossLobby);
  return before;
}

void ClientPopups::Uninstall() { Installed() = {}; }

void ClientPopups::ShowReward(const Ref<GeneralReward>& reward) {
  // f refers to the installed function itself, not to a copy, so an opener must not replace or
  // remove itself while it runs. The same holds for the methods below.
  if (const auto& f = Installed().showReward) return f(reward);
  NoOpener("reward display");
}

void ClientPopups::ShowBuyGold(int32_t tab) {
  if (const auto& f = Installed().showBuyGold) return f(tab);
  NoOpener("buy-gold");
}

void ClientPopups::ShowBuyGem(int32_t tab) {
  if (const auto& f = Installed().showBuyGem) return f(tab);
  NoOpener("buy-gem");
}

void ClientPopups::ShowBuyLampTicket() {
  if (const auto& f = Installed().showBuyLampTicket) return f();
  NoOpener("buy-lamp-ticket");
}

void ClientPopups::ShowPowerChange(int64_t oldPower, int64_t newPower, float delay) {
  if (const auto& f = Installed().showPowerChange) return f(oldPower, newPower, delay);
  NoOpener("combat-power change");
}

void ClientPopups::SetLoadingStatus(const std::string& text) {
  // The one request that is not logged when its opener is empty, since having no loading screen is
  // normal.
  if (const auto& f = Installed().loadingStatus) f(text);
}

void ClientPopups::ShowItemList(const ListRef<Ref<ItemData>>& items) {
  if (const auto& f = Installed().showItemList) return f(items);
  NoOpener("item-list");
}

void ClientPopups::ShowEquipment(const Ref<ItemData>& worn, const Ref<ItemData>& item, bool flag) {
  if (const auto& f = Installed().showEquipment) return f(worn, item, flag);
  NoOpener("equipment");
}

void ClientPopups::ShowCommonReward(const Ref<CardReward>& reward, std::function<void()> onClosed) {
  // onClosed is handed over to the opener, which decides when to run it. Without an opener it is
  // dropped uncalled.
  if (const auto& f = Installed().showCommonReward) return f(reward, std::move(onClosed));
  NoOpener("common reward");
}

void ClientPopups::ShowWorldBossLobby(const Ref<WorldBossGroup>& group) {
  if (const auto& f = Installed().showWorldBossLobby) return f(group);
  NoOpener("world-boss lobby");
}
