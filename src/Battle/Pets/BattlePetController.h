#pragma once
// The battle's pets: made when the battle starts, from the battle record's
// pets (name -> level; the player's equipped pets) or, without that list,
// from the scene's petNames at level 1; each frame every pet whose cooldown
// has passed since its last appearance appears again. A pet's template is
// "Pets/<name>" and its configuration the pet table's row of that name; a
// pet missing either is left out (a warning logged).
//
// One per battle scene, beside the battle manager; the battle start calls
// Setup through instance(). Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/GameObject.h"
#include "ShareClientServer/SharedTypes.h"

class DonViChienDau;
class PetCls;
class VuskWaveSpawner;

class BattlePetController : public engine::Component {
 public:
  static constexpr std::string_view kTemplatePrefix = "Pets/";

  std::vector<std::string> petNames;  // the pets of a battle that brings no list
  std::vector<engine::WeakRef<PetCls>> pets;
  engine::WeakRef<VuskWaveSpawner> spawner;

  static BattlePetController* instance();

  // Throws the previous pets away and makes the battle's (see above).
  void Setup(const MapRef<std::string, int32_t>& battlePets);
  // The pet of the template "Pets/<name>" under this object, set up for the
  // owner; null without a template or a configuration.
  PetCls* CreatePet(const std::string& name, int level, DonViChienDau* owner);

 protected:
  void OnEnable() override;
  void Update() override;
};
