// The battle manager puts the hero into the battle: its template by name,
// the camera on it, its stats, a weapon per slot and its headgear.

#include <string>

#include "Battle/BattleTemplates.h"
#include "Battle/CameraFollowing.h"
#include "Battle/DonViChienDau.h"
#include "Battle/DonViNguoiChoi.h"
#include "Battle/HeadgearVisual.h"
#include "Battle/LayersMan.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/UnitVisual.h"
#include "Engine/Log.h"
#include "Engine/Render/Renderable.h"
#include "Engine/Templates/Templates.h"

namespace {

constexpr std::string_view kHeroPrefix = "Heroes/";
constexpr std::string_view kDefaultHero = "HeroMeoMun";
// Above the figure's body (order 0) in the figure's own sorting layer.
constexpr int kHeadgearSorting = 2;

bool Holds(const engine::GameObject& ancestor, const engine::GameObject* object) {
  for (; object; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

// The sorting layer the figure's body draws in: its first renderer that no
// headgear bone holds. Headless, where nothing draws, the default layer.
int FigureSortingLayer(const UnitVisual& visual) {
  for (const engine::Renderable* r : visual.gameObject().GetComponentsInChildren<engine::Renderable>(true)) {
    bool worn = false;
    for (const auto& bone : visual.headgearBones)
      if (const engine::GameObject* b = bone.get()) worn = worn || Holds(*b, &r->gameObject());
    if (!worn) return r->sortingLayer;
  }
  return 0;
}

}  // namespace

DonViChienDau* QuanlyManchoi::SpawnHero(const std::string& name, const std::string& headgear,
                                        const ListRef<Text>& weapons, std::span<const StatMod> mods) {
  const std::string heroName = name.empty() ? std::string(kDefaultHero) : name;
  const engine::TemplatePtr tmpl = engine::Templates::Get(std::string(kHeroPrefix) + heroName);
  // Under the battle manager: the hero goes with the battle scene.
  engine::GameObject* object = tmpl ? BattleTemplates::Instantiate(*tmpl, &gameObject()) : nullptr;
  auto* player = object ? object->GetComponent<DonViNguoiChoi>() : nullptr;
  auto* hero = object ? object->GetComponent<DonViChienDau>() : nullptr;
  if (!player || !hero) {
    if (object) engine::GameObject::Destroy(object);
    engine::Log::Warning("QuanlyManchoi: no hero template " + heroName);
    return nullptr;
  }
  object->transform().SetPosition(glm::vec3(0.f));
  if (player->heroName.empty()) player->heroName = heroName;
  object->SetActive(true);
  if (CameraFollowing* camera = cam.get()) {
    camera->target = object;
    camera->StartFollowing();
  }
  player->SetStats(mods);
  if (weapons)
    for (std::size_t i = 0; i < weapons->size() && i < player->wpSlots.size(); ++i)
      if (const Text& weapon = (*weapons)[i]; weapon && !weapon->empty()) player->SpawnWeapon(*weapon, static_cast<int>(i));
  const UnitVisual* visual = object->GetComponentInChildren<UnitVisual>(true);
  if (!headgear.empty() && visual) {
    const int sortingLayer = FigureSortingLayer(*visual);
    for (const auto& bone : visual->headgearBones)
      if (engine::GameObject* b = bone.get())
        HeadgearVisual::Wear(*b, headgear, LayersMan::Player(), sortingLayer, kHeadgearSorting);
  }
  return hero;
}
