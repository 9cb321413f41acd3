/*
 * Builds the battle's pets and makes them appear on their cooldowns. Setup replaces the whole
 * list, calling CreatePet per name, and Update then polls that list against the battle clock. The
 * most recently enabled controller is the one instance() returns.
 */
#include "Battle/Pets/BattlePetController.h"

#include "Battle/BattleTemplates.h"
#include "Battle/DonViChienDau.h"
#include "Battle/Pets/PetCls.h"
#include "Battle/QuanlyManchoi.h"
#include "Engine/Log.h"
#include "ShareClientServer/ConfigManager.h"

namespace {

engine::WeakRef<BattlePetController> g_instance;

}  // namespace

BattlePetController* BattlePetController::instance() { return g_instance.get(); }

void BattlePetController::OnEnable() { g_instance = this; }

void BattlePetController::Setup(const MapRef<std::string, int32_t>& battlePets) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* owner = manager ? manager->GetHero() : nullptr;
  if (manager) spawner = manager->spawner;
  for (const auto& old : pets)
    if (PetCls* pet = old.get()) engine::GameObject::Destroy(&pet->gameObject());
  pets.clear();
  auto add = [&](const std::string& name, int level) {
    if (PetCls* pet = CreatePet(name, level, owner)) {
      // The index counts created pets, not requested names: if the second of three fails, the
      // third gets index 1.
      pet->listIndex = static_cast<int>(pets.size());
      pets.emplace_back(pet);
    }
  };
  // An existing but empty map creates no pets; only a null one falls back to petNames at level 1.
  if (battlePets) {
    for (const auto& [name, level] : *battlePets) add(name, level);
  } else {
    for (const std::string& name : petNames) add(name, 1);
  }
}

PetCls* BattlePetController::CreatePet(const std::string& name, int level, DonViChienDau* owner) {
  // Template and configuration are checked before anything is instantiated, so those failures
  // leave nothing to clean up. A template lacking the pet component is noticed only afterwards,
  // and its object is destroyed.
  const engine::Template* tmpl = engine::Templates::Find(std::string(kTemplatePrefix) + name);
  if (!tmpl) {
    engine::Log::Warning("BattlePetController: no template for the pet " + name);
    return nullptr;
  }
  Ref<PetConfig> config;
  if (ConfigManager::Pets)
    if (auto it = ConfigManager::Pets->find(name); it != ConfigManager::Pets->end()) config = it->second;
  // The numbers of a pet all come from its row: without one it stays home.
  if (!config) {
    engine::Log::Warning("BattlePetController: no configuration for the pet " + name);
    return nullptr;
  }
  engine::GameObject* object = BattleTemplates::Instantiate(*tmpl, &gameObject());
  object->transform().localPosition = glm::vec3(0.f);
  object->transform().localRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
  object->SetActive(true);
  PetCls* pet = object->GetComponent<PetCls>();
  if (!pet) {
    engine::Log::Warning("BattlePetController: the template of the pet " + name + " has no pet");
    engine::GameObject::Destroy(object);
    return nullptr;
  }
  pet->Setup(owner, name, config, level);
  return pet;
}

void BattlePetController::Update() {
  const QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!manager) return;
  const float now = PetCls::BattleTime();
  for (const auto& ref : pets) {
    PetCls* pet = ref.get();
    // The comparison is strict: a pet last seen at 10 with cooldown 3 appears on the first update
    // after 13. References whose pet is gone are skipped.
    if (pet && now > pet->GetLastAppearTime() + pet->GetCooldown()) pet->Appear();
  }
}
