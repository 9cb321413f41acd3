// The game's entry point. Until the screens exist it starts the engine
// headless, loads the configuration, opens the player's store and the local
// server's database, starts the dispatch, runs a few frames, says what it
// did and exits.

#include <cstdio>
#include <filesystem>

#include "BaseGame/ClientServices.h"
#include "BaseGame/GameClient.h"
#include "Engine/Application.h"
#include "Engine/PreferenceStore.h"
#include "Engine/Runtime.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "ShareClientServer/ConfigManager.h"

int main() {
  engine::Runtime runtime;
  ClientServices::Install();
  engine::GameObject::Create("GameClient")->AddComponent<GameClient>();

  const std::string storePath =
      (std::filesystem::path(engine::Application::persistentDataPath()) / "prefs.sqlite").string();
  std::string error;
  auto store = engine::PreferenceStore::Open(storePath, &error);
  if (!store) {
    std::fprintf(stderr, "pelko: cannot open the player's store %s: %s\n", storePath.c_str(),
                 error.c_str());
    return 1;
  }
  engine::PreferenceStore::SetCurrent(store);
  std::printf("pelko: player's store %s\n", storePath.c_str());

  ConfigManager::LoadAll();
  if (!ConfigManager::loaded) {
    std::fprintf(stderr, "pelko: the configuration did not load (see the log above)\n");
    return 1;
  }
  std::printf("pelko: configuration loaded from %s\n", engine::Resources::root().c_str());

  auto* serverObject = engine::GameObject::Create("FakeGameServer");
  engine::GameObject::DontDestroyOnLoad(serverObject);
  auto* database = serverObject->AddComponent<FakeServerDataBase>();
  serverObject->AddComponent<FakeGameServer>();
  runtime.Step(1.0 / 60);
  if (!database->IsLoaded()) {
    std::fprintf(stderr, "pelko: the local server's database did not load\n");
    return 1;
  }
  std::printf("pelko: local server database loaded\n");
  std::printf("pelko: local server ready, %zu commands registered\n", FakeGameServer::Handlers().size());

  constexpr int kFrames = 5;
  runtime.RunFrames(kFrames, 1.0 / 60);
  std::printf("pelko: ran %d frames headless (%.3f s of game time); no screens yet, exiting\n", kFrames,
              engine::Time::time());
  runtime.Quit();
  engine::PreferenceStore::SetCurrent(nullptr);
  return 0;
}
