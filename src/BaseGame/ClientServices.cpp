/*
 * Connects three lower libraries to the client by handing them callbacks. The lambdas capture
 * nothing and look up their target when called, so installing them needs neither a loaded bundle
 * nor a running GameClient.
 */
#include "BaseGame/ClientServices.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "BaseGame/GUI/Popups/PopupNetworkLoading.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/LoaderBundleManager.h"
#include "BaseGame/Network/HttpDialogs.h"
#include "BaseGame/Network/PopupHttpDialogs.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "ShareClientServer/ConfigManager.h"

void ClientServices::Install() {
  ConfigManager::SetBundleTextSource([](std::string_view name) -> std::optional<std::string> {
    const auto asset = LoaderBundleManager::GetTextAsset(name);
    // A missing asset becomes nullopt, which keeps it distinct from an asset whose text is empty.
    if (!asset) return std::nullopt;
    return asset->text();
  });
  ConfigManager::SetRestartAction([] { GameClient::RestartGame(); });
  HttpDialogs::Install(std::make_shared<PopupHttpDialogs>());
  FakeGameServer::SetBusyIndicator({
      .begin = [](const std::string& text, float timeOut) { PopupNetworkLoading::BeginRequest(text, timeOut); },
      .end = [] { PopupNetworkLoading::EndRequest(); },
  });
}

void ClientServices::Uninstall() {
  // Empty functions and a null pointer replace whatever Install set.
  ConfigManager::SetBundleTextSource({});
  ConfigManager::SetRestartAction({});
  HttpDialogs::Install(nullptr);
  FakeGameServer::SetBusyIndicator({});
}
