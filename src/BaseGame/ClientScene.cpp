#include "BaseGame/ClientScene.h"

#include <string>

#include "BaseGame/GameClient.h"
#include "BaseGame/LoaderBundleManager.h"
#include "BaseGame/Network/ServerLayer.h"
#include "Engine/GameObject.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "GUIManager/GUIManager.h"
#include "GUIManager/PopupManager.h"

ClientScene ClientScene::Build(bool openLoadingScreen) {
  ClientScene scene;
  auto* serverObject = engine::GameObject::Create("FakeGameServer");
  engine::GameObject::DontDestroyOnLoad(serverObject);
  scene.database = serverObject->AddComponent<FakeServerDataBase>();
  scene.server = serverObject->AddComponent<FakeGameServer>();

  scene.gui = engine::GameObject::Create("GUIManager")->AddComponent<GUIManager>();
  auto* container = engine::GameObject::Create(std::string(PopupManager::kContainerName));
  engine::GameObject::DontDestroyOnLoad(container);
  scene.popups = container->AddComponent<PopupManager>();

  // Built inactive: the layer and the loader are in place when the client
  // wakes and takes its request layer.
  auto* clientObject = engine::GameObject::Create("GameClient");
  clientObject->SetActive(false);
  scene.client = clientObject->AddComponent<GameClient>();
  scene.client->OfflineMode = !openLoadingScreen;
  scene.layer = clientObject->AddComponent<ServerLayer>();
  scene.layer->FakeServer = scene.server;
  scene.loader = clientObject->AddComponent<LoaderBundleManager>();
  clientObject->SetActive(true);
  return scene;
}
