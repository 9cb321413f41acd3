#pragma once
// The battle on screen, installed at start-up above the battle and the
// client: the canvas that the screens and popups draw on, the battle screen
// and the battle popups, the battle scene (loaded beside the main scene
// behind the loading cover when a start answer arrives, unloaded behind it
// when the end popup hands the reward back), the persistent player
// manager, and the battle's hooks: the finish and revive requests through
// the request layer, ads and analytics, screens, sound, and the look of
// the battle's content (the content itself is the battle's own).
//
//   BattleUi::Install(runtime, *scene.gui, *scene.popups);
//
// The decisions of the battle (power-up choice, revive, end, pause) open
// their popups; the popups' buttons answer them.
//
// Main thread only.

#include <functional>
#include <string_view>

namespace engine {
class GameObject;
class Runtime;
class UiRect;
}  // namespace engine
class GUIManager;
class PopupManager;
struct BattleDecision;

class BattleUi {
 public:
  BattleUi() = delete;

  static constexpr std::string_view kSceneName = "Battle";

  static void Install(engine::Runtime& runtime, GUIManager& gui, PopupManager& popups);
  // Takes the hooks out (tests).
  static void Uninstall();
  // The canvas of the screens and popups, made at Install.
  static engine::UiRect* Canvas();
  // Runs with true when the battle screen shows, false when the main screen
  // is back (the game hides and shows what it draws around them).
  static std::function<void(bool battle)>& onBattleScreen();

  // What the battle's decisions open and close.
  static void OnDecisionOpened(const BattleDecision& decision);
  static void OnDecisionClosed(const BattleDecision& decision);
  // Builds the battle scene's objects (the scene's builder).
  static void BuildBattleScene();
};
