#pragma once
// The developer's battle tools, reachable only when the game runs with
// --dev (the Tab key on the battle screen opens the menu):
//   - CheatScreenBattle, a panel on the battle screen: a zoom slider for
//     the battle camera and a switch that hides and shows the heads-up parts;
//   - PopupCheatBattle, the menu (it pauses the battle): god mode, the
//     level-up block, any power-up of the configuration (STATS_UP excepted),
//     monsters of the zombie index and weapon chests spawned at a random
//     distance from the hero within the spawn bounds, the five distances
//     and counts (saved; 8, 14, 1, 8, 14 on a fresh install), and the level
//     picker;
//   - PopupCheatLevel, the level picker: every level of every chapter,
//     started through the developer start request.
// Their random draws come from a stream of their own, never the battle's.
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/GameObject.h"
#include "Engine/Rng.h"
#include "GUIManager/PopupBase.h"
#include "ShareClientServer/Config/GameConfig.h"

namespace engine {
class Slider;
class UiImage;
class UiRect;
}  // namespace engine

class BattleDevTools {
 public:
  BattleDevTools() = delete;
  static bool Enabled();
  // Turns the tools on (and the local server's developer commands with them).
  static void SetEnabled(bool enabled);
};

class CheatScreenBattle : public engine::Component {
 public:
  std::vector<engine::WeakRef<engine::GameObject>> onOffUI;
  std::vector<engine::WeakRef<engine::UiImage>> onOffImg;
  engine::WeakRef<engine::Slider> zoomSlider;

  static CheatScreenBattle* Create(engine::UiRect& screenRoot);
  static CheatScreenBattle* instance();
  void OnSliderChange(float value);
  void ToggleUI();
  bool uiShown() const;

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};

class PopupCheatBattle : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupCheatBattle";
  // The five saved settings and their defaults.
  static constexpr std::string_view kZomMinKey = "CheatZomMinRange";
  static constexpr std::string_view kZomMaxKey = "CheatZomMaxRange";
  static constexpr std::string_view kChestCountKey = "CheatChestCount";
  static constexpr std::string_view kChestMinKey = "CheatChestMinRange";
  static constexpr std::string_view kChestMaxKey = "CheatChestMaxRange";

  static PopupCheatBattle* ShowCheat();
  static PopupCheatBattle* instance();

  int zomMinRange = 8, zomMaxRange = 14, chestCount = 1, chestMinRange = 8, chestMaxRange = 14;
  const std::vector<BuffType>& buffCells() const { return buffCells_; }

  void CheatBatTu();
  void BlockLevelUp();
  void ToggleUI();
  void OnBuffClick(const BuffData& buff);
  void SpawnZombie(const std::string& unitId);
  void SpawnRuong();
  // A point min..max (whole units, max excluded) from the hero, in the spawn bounds.
  glm::vec3 RandomPointNearHero(int minimum, int maximum);
  // A field's text as a whole number: 0 when it is not one.
  static int ParseField(const std::string& text);
  void OnCloseBtnClick() override;

 protected:
  void Awake() override;

 private:
  void Init();
  void AddField(engine::UiRect& body, const std::string& name, float y, int& value, std::string_view key);

  std::vector<BuffType> buffCells_;
  engine::Rng random_;
};

class PopupCheatLevel : public PopupBase {
 public:
  static constexpr std::string_view kPopupName = "PopupCheatLevel";
  static PopupCheatLevel* ShowLevels();
  static PopupCheatLevel* instance();
  static void StartLevel(int chapter, int level);
  int cellCount() const { return cells_; }

 protected:
  void Awake() override;

 private:
  int cells_ = 0;
};
