#pragma once
// The long-lived objects of the game's scene, assembled as the game starts:
//   "GameClient"      GameClient, its request layer, the HTTP transport (no
//                     operation uses it) and the bundle loader;
//   "FakeGameServer"  the local server's database and dispatch;
//   "GUIManager"      the screen manager;
//   "PopupContainer"  the popup manager;
//   "SoundManager"    the music player and the sound settings;
//   "AdsManager"      the ads stand-in.
// The request layer's server reference is wired here. The preference store
// must be current before (the database loads from it when it wakes).
//
//   ClientServices::Install();
//   ClientScene scene = ClientScene::Build();   // the loading screen opens on the first frame
//
// Main thread only.

class GameClient;
class ServerLayer;
class HTTPClient;
class LoaderBundleManager;
class FakeGameServer;
class FakeServerDataBase;
class GUIManager;
class PopupManager;
class SoundManager;
class PelkoAdsManager;

struct ClientScene {
  GameClient* client = nullptr;
  ServerLayer* layer = nullptr;
  HTTPClient* http = nullptr;
  LoaderBundleManager* loader = nullptr;
  FakeServerDataBase* database = nullptr;
  FakeGameServer* server = nullptr;
  GUIManager* gui = nullptr;
  PopupManager* popups = nullptr;
  SoundManager* sound = nullptr;
  PelkoAdsManager* ads = nullptr;

  // With openLoadingScreen the client opens the loading screen on its first
  // frame (its OfflineMode is off); without, nothing opens by itself.
  static ClientScene Build(bool openLoadingScreen = true);
};
