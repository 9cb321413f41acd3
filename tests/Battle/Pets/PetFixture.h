#pragma once
// A battle with pets for the pet tests: the battle fixture with a pet
// controller on the scene, a test gun for the armed kinds ("Weapons/PetGun",
// a plain bullet) and helpers that make one pet from a template row and a
// configuration row and start the battle with it.

#include <string>
#include <utility>
#include <vector>

#include "Battle/BattleFixture.h"
#include "Battle/Pets/BattlePetController.h"
#include "Battle/Pets/PetCatalog.h"
#include "Battle/Pets/PetCls.h"
#include "Battle/WeaponCatalog.h"

class PetFixture : public BattleFixture {
 protected:
  using PetStats = std::vector<std::pair<StatKind, int64_t>>;

  PetFixture() { Prepare(); }

  // A fresh battle (see BattleFixture::Fresh) with the controller and the gun.
  void NewBattle() {
    Fresh();
    Prepare();
  }

  // A configuration row: each stat with the same stored value (x1000) at every level.
  static Ref<PetConfig> Config(const PetStats& stats) {
    auto config = New<PetConfig>();
    config->stats = NewList<StatLevelConfig>({});
    for (const auto& [stat, value] : stats) {
      StatLevelConfig entry;
      entry.Stat = stat;
      entry.Val = NewList<int64_t>({value});
      config->stats->push_back(entry);
    }
    return config;
  }

  // Registers the pet `name`: its template from the row's fields (a JSON
  // object's inside, "kind" first) and its configuration.
  void AddPet(const std::string& name, const std::string& fields, const PetStats& stats) {
    std::vector<std::string> errors;
    const auto rows = PetCatalog::Parse("{\"Pets/" + name + "\": {" + fields + "}}", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    PetCatalog::Register(rows);
    if (!ConfigManager::Pets) ConfigManager::Pets = NewMap<std::string, Ref<PetConfig>>();
    ConfigManager::Pets->insert_or_assign(name, Config(stats));
  }

  // Starts the battle with the pets (name -> level) and the clock running.
  void StartWith(std::vector<std::pair<std::string, int32_t>> pets, UnitStat heroStats = DefaultHero()) {
    Ref<BattleData> battle = MakeBattle();
    battle->pets = NewMap<std::string, int32_t>();
    for (const auto& [name, level] : pets) battle->pets->insert_or_assign(name, level);
    Start(battle, heroStats);
    Step();
    FirstMove();
  }

  // One pet ("Pet_T") of the row, in a started battle; the pet or null.
  PetCls* OnePet(const std::string& fields, const PetStats& stats, UnitStat heroStats = DefaultHero()) {
    AddPet("Pet_T", fields, stats);
    StartWith({{"Pet_T", 1}}, heroStats);
    return controller->pets.empty() ? nullptr : controller->pets.front().get();
  }

  // The gun row for a pet, by its dealer kind.
  static void RegisterGun(const std::string& path, const std::string& dealer, float atkSpd = 10, float range = 6) {
    std::vector<std::string> errors;
    WeaponCatalog::Register(WeaponCatalog::Parse("{\"" + path + "\": {\"owner\": \"Pet_T\", \"loaiVK\": \"SungCon\", "
                                                 "\"dealer\": \"" + dealer + "\", \"atkSpd\": " +
                                                 std::to_string(atkSpd) + ", \"atkRange\": " + std::to_string(range) +
                                                 ", \"projSpd\": 12}}",
                                                 errors));
  }

  int Count(BattleEventKind kind, int listIndex = -1) const {
    int n = 0;
    for (const BattleEvent& e : EventsOf(kind))
      if (listIndex < 0 || e.b == listIndex) ++n;
    return n;
  }

  BattlePetController* controller = nullptr;

 private:
  void Prepare() {
    controller = scene->AddComponent<BattlePetController>();
    RegisterGun("Weapons/PetGun", "SatThuongDanBayCls");
  }
};
