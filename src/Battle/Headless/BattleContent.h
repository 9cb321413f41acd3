#pragma once
// The battle's content for headless play: the shipped weapon, pet and boss
// tables (each boss with its weapons and its behaviour tree), and a
// plain template for every hero, weapon, hat and monster of the loaded
// configuration that has no template of its own yet, so that
// every shipped level can be played (headless, or drawn as boxes). A hero
// has its hit box, movement, four weapon slots and a visual with a head
// bone; a weapon fires bullets at its target (swords near, guns far); a
// hat belongs on the head bone; a monster walks at the hero with the move
// speed of its row and hurts it by touch. Templates registered before (the real ones) are kept. Each
// unit's visual object goes through the templates' dresser (the battle on
// screen draws it); without one it keeps a plain visual.
//
//   ConfigManager::LoadAll();
//   BattleContent::RegisterMissing();
//
// Main thread only.

#include <string>
#include <vector>

class BattleContent {
 public:
  BattleContent() = delete;

  // Registers what is missing; answers the paths it registered.
  static std::vector<std::string> RegisterMissing();
  // Which layers hit which: the hero's side's shots hurt the monsters' hit
  // boxes only, the monsters' shots the hero's hit box only.
  static void SetLayerCollisions();
};
