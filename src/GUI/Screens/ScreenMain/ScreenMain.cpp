/*
 * Registers the main screen under GameClient::kMainScreen and ties its showing and hiding to the
 * music. Showing it also logs the current player.
 */
#include "GUI/Screens/ScreenMain/ScreenMain.h"

#include <string>

#include "BaseGame/GameClient.h"
#include "Engine/Log.h"
#include "GUIManager/GUIManager.h"
#include "GUIManager/SoundManager.h"
#include "ShareClientServer/UserData/UserInfo.h"

void ScreenMain::Register() {
  GUIManager::RegisterTemplate(std::string(GameClient::kMainScreen),
                               [](engine::GameObject& root) { root.AddComponent<ScreenMain>(); });
}

void ScreenMain::OnActive() {
  const GameClient* client = GameClient::instance();
  std::string who = "no player";
  // Each link is tested in turn, since the screen may be shown before a player is loaded; the log
  // then says "no player". Without a sound manager the music calls are skipped.
  if (client && client->UserInfo && client->UserInfo->Gamer)
    who = "player " + std::to_string(client->GID()) + " (" + client->UserInfo->Gamer->Name.value_or(std::string()) + ")";
  engine::Log::Info("ScreenMain: shown for " + who);
  if (SoundManager* sound = SoundManager::instance()) sound->StartMainMusic();
}

void ScreenMain::OnDeactive() {
  // The main screen gives way to the battle.
  if (SoundManager* sound = SoundManager::instance()) sound->StartBattleMusic();
}
