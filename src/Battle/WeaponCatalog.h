#pragma once
// The weapons the game ships: rows of data/templates/weapons.json keyed by
// the weapon's template path, each naming its weapon kind, the kind of
// damage dealer it fires, the unit of the sample data that carries it (a
// weapon item, a hero, a pet, a monster or a boss), the team of that unit
// and the weapon's stats.
//
//   "Weapons/KiemGo": {"owner": "KiemGo", "team": 0, "loaiVK": "Kiem",
//                      "dealer": "SatThuongKiemCls", "atkSpd": 1.2, "atkRange": 3,
//                      "settings": {"TravelMaxDistance": 3}}
//
// A row may set its dealer's own fields ("settings", DealerSettings) and,
// for a carrier, name the dealer it leaves behind ("releases": its kind and
// settings). Register makes a battle template per row: the weapon
// ("Weapons/...") firing a dealer template of its kind ("Dealers/...") on
// its side's attack layer, whose released object ("Dealers/.../Release")
// is on the same side. AddDealer is where the code knows every dealer kind.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Battle/DealerSettings.h"
#include "Battle/SatThuong/SatThuongCls.h"
#include "Battle/VukhiCls.h"
#include "Engine/GameObject.h"

struct WeaponRow {
  std::string path;   // "Weapons/<name>"
  std::string owner;  // the unit or item of the sample data that carries it
  int team = 0;       // 0 the hero's side, 1 the monsters
  WeaponKind kind = WeaponKind::Riu;
  DealerKind dealer = DealerKind::SatThuongDanBayCls;
  float atkSpd = 1;
  float atkRange = 10;
  float projSpd = 10;
  float scaleAtk = 1;
  float knockBack = 0;
  std::vector<DealerSetting> settings;         // the dealer's own fields
  std::shared_ptr<const DealerRecipe> releases;  // what the dealer leaves behind, or none
};

class WeaponCatalog {
 public:
  static constexpr std::string_view kResource = "templates/weapons";

  // The rows of the text, in path order; every fault (malformed text, an
  // unknown weapon or dealer kind, a missing field, a field the row or its
  // dealer does not have, a value of the wrong type) is one line of
  // `errors`, naming the row, and leaves that row out.
  static std::vector<WeaponRow> Parse(std::string_view json, std::vector<std::string>& errors);
  // The shipped rows (none, logged, when the file cannot be read).
  static std::vector<WeaponRow> LoadShipped(std::vector<std::string>& errors);

  // A new dealer of the kind on the object, with its defaults.
  static SatThuongCls* AddDealer(engine::GameObject& object, DealerKind kind);
  // Registers the weapon and dealer templates of the rows with the battle.
  static void Register(const std::vector<WeaponRow>& rows);
  // The dealer template a weapon row fires ("Dealers/<name>").
  static std::string DealerPath(const WeaponRow& row);
  // The template of the dealer a carrier of the row leaves behind.
  static std::string ReleasePath(const WeaponRow& row) { return DealerPath(row) + "/Release"; }
};
