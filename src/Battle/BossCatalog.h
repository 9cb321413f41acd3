#pragma once
// The bosses the game ships and the warning lines their trees lay down:
// rows of data/templates/bosses.json keyed by template path.
//
//   "Monsters/BossZomVua": {"tree": "Behavior/BossZomVua", "hitBox": [1.6, 2.2],
//                           "bodyRadius": 0.9, "turnRate": 300,
//                           "weapons": {"Gun": {"weapon": "Weapons/BossZomVua", "at": [0.5, 0.8]}}}
//   "Effects/LineWarning": {"lineStart": [-8, 0]}
//
// A boss ("Monsters/<unit>", the unit's name in the configuration) is a
// monster with a hit box, a mover, a visual, its weapons as named children
// (the names its tree uses), the behaviour that runs its tree and the boss
// driver that starts it. A warning line is the indicator the line attack
// shows, with its first child where the shot starts along the line.
//
// Register makes their battle templates; the weapons they carry must be
// registered before (WeaponCatalog).

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

struct BossWeaponSlot {
  std::string child;   // the child's name, as the tree names it
  std::string weapon;  // the weapon template ("Weapons/...")
  glm::vec2 at{0.f};   // its place on the boss
};

struct BossRow {
  std::string path;  // "Monsters/<unit>"
  std::string unit;
  std::string tree;  // "Behavior/<name>"
  glm::vec2 hitBox{1.6f, 2.f};
  float bodyRadius = 0.8f;
  float turnRate = 240;
  std::vector<BossWeaponSlot> weapons;  // in child-name order
};

struct WarningLineRow {
  std::string path;  // "Effects/<name>"
  glm::vec2 lineStart{-6.f, 0.f};
};

struct BossRows {
  std::vector<BossRow> bosses;  // in path order
  std::vector<WarningLineRow> warnings;
};

class BossCatalog {
 public:
  static constexpr std::string_view kResource = "templates/bosses";
  static constexpr std::string_view kBossPrefix = "Monsters/";
  static constexpr std::string_view kEffectPrefix = "Effects/";

  // The rows of the text; every fault (malformed text, a path of neither
  // kind, an unknown or mistyped field, a boss without a tree) is one line
  // of `errors`, naming the row, and leaves that row out.
  static BossRows Parse(std::string_view json, std::vector<std::string>& errors);
  // The shipped rows (none, logged, when the file cannot be read).
  static BossRows LoadShipped(std::vector<std::string>& errors);

  // Registers the rows' templates with the battle; a boss whose weapon has
  // no template is a line of `errors` and is left out. Answers the paths
  // registered.
  static std::vector<std::string> Register(const BossRows& rows, std::vector<std::string>& errors);
};
