#include "BaseGame/ClientScene.h"

#include <string>

#include "BaseGame/GameClient.h"
#include "BaseGame/LoaderBundleManager.h"
#include "BaseGame/Monetization/PelkoAdsManager.h"
#include "BaseGame/Network/HTTPClient.h"
#include "BaseGame/Network/ServerLayer.h"
#include "Engine/GameObject.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "GUIManager/GUIManager.h"
#include "GUIManager/PopupManager.h"
#include "GUIManager/SoundManager.h"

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

  // The music player with the game's two tunes; it applies the saved sound
  // settings as it wakes.
  auto* soundObject = engine::GameObject::Create("SoundManager");
  engine::GameObject::DontDestroyOnLoad(soundObject);
  soundObject->SetActive(false);
  auto* music = soundObject->AddComponent<engine::AudioSource>();
  music->loop = true;
  music->volume = 0.f;
  scene.sound = soundObject->AddComponent<SoundManager>();
  scene.sound->musicSource = music;
  scene.sound->mainClip = engine::AudioClip::Load("music/main");
  scene.sound->battleClip = engine::AudioClip::Load("music/battle");
  soundObject->SetActive(true);

  // The ads stand-in (it mutes through the sound manager while an ad shows).
  auto* adsObject = engine::GameObject::Create("AdsManager");
  engine::GameObject::DontDestroyOnLoad(adsObject);
  scene.ads = adsObject->AddComponent<PelkoAdsManager>();

  // Built inactive: the layer and the loader are in place when the client
  // wakes and takes its request layer.
  auto* clientObject = engine::GameObject::Create("GameClient");
  clientObject->SetActive(false);
  scene.client = clientObject->AddComponent<GameClient>();
  scene.client->OfflineMode = !openLoadingScreen;
  scene.http = clientObject->AddComponent<HTTPClient>();
  scene.layer = clientObject->AddComponent<ServerLayer>();
  scene.layer->FakeServer = scene.server;
  scene.loader = clientObject->AddComponent<LoaderBundleManager>();
  clientObject->SetActive(true);
  return scene;
}
