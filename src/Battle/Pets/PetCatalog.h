#pragma once
// The pets the game ships: rows of data/templates/pets.json keyed by the
// pet's template path, each naming the pet's kind and its template values;
// a kind that acts with a weapon fires the weapon table's row
// "Weapons/<pet name>" unless the row names another.
//
//   "Pets/Pet_Ca": {"kind": "PetCavoi", "lifeTime": 4, "atkStartDelayTime": 0.3}
//
// Fields besides "kind" (all optional): "targetMode" (Player or
// ClosestEnemy), "weapon", "startAtBegining", and the numbers "lifeTime",
// "spawnRange", "atkStartDelayTime", "findRange", "minRange", "maxRange",
// "maxShots", "hideVisualDelayTime", "atkAnimDelay", "zoneSeconds" (a zone's
// slow), "offsetY".
//
// Register makes a battle template per row: the pet's object with its kind,
// a visual, a trigger collider on the hero's attack layer and, for the kinds
// that have one, its weapon as a child. Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Battle/Pets/PetCls.h"

struct PetRow {
  std::string path;  // "Pets/<name>"
  PetKind kind = PetKind::PetLon;
  PetTargetMode targetMode = PetTargetMode::Player;
  std::string weapon;  // a weapon template path, "" for kinds without one
  bool startAtBegining = false;
  std::map<std::string, double, std::less<>> numbers;

  double Number(std::string_view key, double otherwise) const;
};

class PetCatalog {
 public:
  static constexpr std::string_view kResource = "templates/pets";
  static constexpr std::string_view kEffectPath = "Effects/PetEffect";
  static constexpr std::string_view kSlowZonePath = "Effects/PetSlowZone";

  // Whether the kind acts with a weapon of its own.
  static bool HasWeapon(PetKind kind);
  // The rows of the text, in path order; every fault (malformed text, an
  // unknown kind, target mode or field) is one line of `errors`, naming the
  // row, and leaves that row out.
  static std::vector<PetRow> Parse(std::string_view json, std::vector<std::string>& errors);
  // The shipped rows (none, logged, when the file cannot be read).
  static std::vector<PetRow> LoadShipped(std::vector<std::string>& errors);
  // A new pet of the kind on the object, with its defaults.
  static PetCls* AddPet(engine::GameObject& object, PetKind kind);
  // Registers the pet templates of the rows (and the pets' effect and zone).
  static void Register(const std::vector<PetRow>& rows);
};
