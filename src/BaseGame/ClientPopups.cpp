#include "BaseGame/ClientPopups.h"

#include <string>
#include <utility>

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
  Openers before = installed;
  const auto take = [](auto& into, auto& given) {
    if (given) into = std::move(given);
  };
  take(installed.showReward, openers.showReward);
  take(installed.showBuyGold, openers.showBuyGold);
  take(installed.showBuyGem, openers.showBuyGem);
  take(installed.showBuyLampTicket, openers.showBuyLampTicket);
  take(installed.showPowerChange, openers.showPowerChange);
  take(installed.loadingStatus, openers.loadingStatus);
  return before;
}

void ClientPopups::Uninstall() { Installed() = {}; }

void ClientPopups::ShowReward(const Ref<GeneralReward>& reward) {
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
  if (const auto& f = Installed().loadingStatus) f(text);
}
