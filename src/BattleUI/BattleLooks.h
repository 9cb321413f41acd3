#pragma once
// What the battle's content looks like on screen: the battle's templates
// are dressed as they are made. A hero stands on a skeleton over its
// generated sheet (its head bone carries headgear), a monster on its sprite
// sheet (bosses twice as large; a battle pet on its pet sheet), a weapon
// shows the picture of the item it is, a hat its picture as worn, a flying
// shot a small upright picture of its kind.
// Nothing of the rules changes: the pictures only draw what the
// simulation does.
//
//   BattleLooks::Install();   // at start-up
//
// Main thread only.

#include <string_view>

namespace engine {
class GameObject;
}

class BattleLooks {
 public:
  BattleLooks() = delete;

  static void Install();
  static void Uninstall();
  // Adds the look of the object made under the name (a template's name, or
  // a unit's template path for its visual object).
  static void Dress(engine::GameObject& object, std::string_view name);
};
