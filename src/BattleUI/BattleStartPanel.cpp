/*
 * Shows the chapter being played as a grid of level cells and turns the play button into a battle
 * start. Create builds the fixed frame once, while Refresh replaces only what lies under the list
 * area and keeps the chapter and level it read. The button handler reads the progress afresh
 * instead of using those stored values, then starts a tutorial battle through the client hook or
 * asks the server for a battle.
 */
#include "BattleUI/BattleStartPanel.h"

#include <algorithm>
#include <string>

#include "BaseGame/ClientBattleHooks.h"
#include "BaseGame/GameClient.h"
#include "BaseGame/Network/ServerLayer.h"
#include "BattleUI/BattleWidgets.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"
#include "Localization/Localization.h"
#include "ShareClientServer/Config/ChapterConfig.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace {

constexpr int kPerRow = 5;
constexpr float kCell = 150.f;

// Gives 0 when the configuration, the chapter or its level list is null, so Refresh can fall back
// on the player's own level.
int LevelCount(int chapter) {
  if (!ConfigManager::Chapters) return 0;
  const Ref<ChapterConfig> config = ConfigManager::Chapters->GetChapter(chapter);
  return config && config->Levels ? static_cast<int>(config->Levels->size()) : 0;
}

engine::WeakRef<BattleStartPanel> g_panel;

}  // namespace

BattleStartPanel* BattleStartPanel::instance() { return g_panel.get(); }

BattleStartPanel* BattleStartPanel::Create(engine::UiRect& screenRoot) {
  engine::UiRect& area = battleui::Area(screenRoot, "BattleStart", {0, 0}, {1, 0}, {60, 80}, {-60, 880});
  battleui::Picture(area, "ui/panel_dark", engine::Color{1, 1, 1, 0.92f}, true);
  engine::UiRect& head = battleui::Area(area, "Title", {0, 1}, {1, 1}, {30, -110}, {-30, -20});
  battleui::Label(head, "<b>" + Localization::Get("txt_chapters") + "</b>", 56, engine::Color::White());
  auto* panel = area.gameObject().AddComponent<BattleStartPanel>();
  panel->list_ = &battleui::Area(area, "Levels", {0, 0}, {1, 1}, {30, 190}, {-30, -120});
  battleui::MakeButton(area, "BtnPlay", {0.5f, 0.f}, {0, 30}, {520, 140}, "ui/button_green",
                       Localization::Get("txt_play"), [panel] { panel->OnBtnPlay(); });
  return panel;
}

void BattleStartPanel::OnEnable() {
  NetworkDataSync::OnEnable();
  g_panel = this;
  Refresh();
}

void BattleStartPanel::Refresh() {
  const GameClient* client = GameClient::instance();
  const ProgressData* progress =
      client && client->UserInfo && client->UserInfo->Progress ? client->UserInfo->Progress.get() : nullptr;
  chapter_ = std::max(1, progress ? progress->Chap : 1);
  level_ = std::max(0, progress ? progress->Level : 0);
  engine::UiRect* list = list_.get();
  // The panel may be enabled before Create has set list_. Nothing is drawn then, but chapter_ and
  // level_ are already up to date.
  if (!list) return;
  // Walks a copy of the child list, so destroying a child cannot disturb the loop.
  for (engine::GameObject* child : std::vector<engine::GameObject*>(list->gameObject().children()))
    engine::GameObject::Destroy(child);
  // The chapter played now, with its levels: won, next, locked.
  const int levels = std::max(LevelCount(chapter_), level_ + 1);
  engine::UiRect& row = battleui::Area(*list, "Chapter" + std::to_string(chapter_), {0, 0}, {1, 1});
  engine::UiRect& name = battleui::Area(row, "Name", {0, 1}, {1, 1}, {0, -70}, {0, 0});
  battleui::Label(name, Localization::Get("txt_chapter") + " " + std::to_string(chapter_), 46,
                  engine::Color::FromHex(0xffe27a), engine::TextAnchor::MiddleLeft);
  // At most two rows of five are drawn. With level_ 3 and no configuration, levels is 4: three won
  // cells and the next one.
  for (int k = 0; k < levels && k < 2 * kPerRow; ++k) {
    // y is negative because the cells hang from the row's top edge. For k = 7 the column is 2 and
    // the row 1, giving x = 370 and y = -260.
    const float x = 10.f + (k % kPerRow) * (kCell + 30.f), y = -90.f - (k / kPerRow) * (kCell + 20.f);
    engine::UiRect& cell = battleui::Box(row, "Level" + std::to_string(k + 1), {0, 1}, {x, y}, {kCell, kCell});
    const char* face = k < level_ ? "ui/slot_1" : k == level_ ? "ui/slot_4" : "ui/slot_0";
    battleui::Picture(cell, face, engine::Color::White(), true);
    battleui::Label(cell, "<b>" + std::to_string(k + 1) + "</b>", 60, engine::Color::White());
    if (k < level_) {
      engine::UiRect& mark = battleui::Box(cell, "Won", {1, 1}, {10, 10}, {60, 60});
      battleui::Picture(mark, "ui/icon_check");
    }
  }
}

void BattleStartPanel::OnBtnPlay() {
  GameClient* client = GameClient::instance();
  if (!client || !client->UserInfo) return;
  const ProgressData* progress = client->UserInfo->Progress.get();
  // A new player plays the tutorial battle first, made on the device.
  if (!progress || progress->Chap <= 0) {
    if (const auto& start = ClientBattleHooks::Get().startBattle)
      start(UserInfoUtils::GetTutBattle(*client->UserInfo, client->ServerNow()));
    // Returns even when no hook is set, so a player without a chapter does not fall through to the
    // server request.
    return;
  }
  if (client->SrvConn) client->SrvConn->RequestStartBattle();
}
