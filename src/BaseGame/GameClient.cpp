#include "BaseGame/GameClient.h"

#include <utility>

#include "BaseGame/PelkoGameVersion.h"
#include "Engine/Application.h"
#include "Engine/Log.h"

namespace {

GameClient* g_instance = nullptr;

GameClient::RestartAction& CurrentRestartAction() {
  static GameClient::RestartAction action;
  return action;
}

}  // namespace

GameClient* GameClient::instance() { return g_instance; }

int32_t GameClient::GameVersion() const { return PelkoGameVersion::Code(); }

void GameClient::SetIdentity(int64_t gid, std::optional<std::string> token) {
  gid_ = gid;
  token_ = std::move(token);
}

void GameClient::RestartGame() {
  // A copy: the action may replace itself.
  const RestartAction action = CurrentRestartAction();
  if (action) {
    action();
    return;
  }
  engine::Log::Info("GameClient: restart requested");
}

GameClient::RestartAction GameClient::SetRestartAction(RestartAction action) {
  return std::exchange(CurrentRestartAction(), std::move(action));
}

GameClient::~GameClient() {
  if (g_instance == this) g_instance = nullptr;
  if (ClientContext::Current() == this) ClientContext::Install(nullptr);
}

void GameClient::Awake() {
  if (g_instance && g_instance != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  g_instance = this;
  ClientContext::Install(this);
  gid_ = 0;
  platform = engine::Application::platform();
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void GameClient::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
  if (ClientContext::Current() == this) ClientContext::Install(nullptr);
}
