#include "BattleUI/BattleLooks.h"

#include <string>

#include "Battle/BattleTemplates.h"
#include "Battle/DonViNguoiChoi.h"
#include "Battle/HeadgearVisual.h"
#include "Battle/LayersMan.h"
#include "Battle/Pets/BattlePetController.h"
#include "Battle/SatThuong/SatThuongDanBayCls.h"
#include "Battle/VukhiCls.h"
#include "Battle/VuskWaveSpawner.h"
#include "BattleUI/SkeVisual.h"
#include "BattleUI/SpriteVisual.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Sprite2D.h"

namespace {

constexpr std::string_view kHeroes = "Heroes/";

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

void DressUnit(engine::GameObject& visual, std::string_view id, float scale) {
  SpriteVisual* look = SpriteVisual::Attach(visual, engine::art::Unit(id), scale);
  // The movement that drives the sprite is the unit's, a level above.
  look->followMotion = true;
}

// A picture on the units' layer, drawn above the unit at the order (a hat's
// sorting is the wearer's to set).
void AddPicture(engine::GameObject& object, const std::string& key, int order) {
  const engine::SpriteRef picture = engine::SpriteAtlas::Get(key);
  if (!picture) return;
  auto* sprite = object.AddComponent<engine::Sprite2D>();
  sprite->sprite = picture;
  sprite->sortingLayer = SpriteVisual::UnitsLayer();
  sprite->sortingOrder = order;
}

std::string ShotPicture(std::string_view name, bool monsters) {
  if (monsters) return "projectile/spit";
  if (Has(name, "Cung")) return "projectile/arrow";
  if (Has(name, "Gay") || Has(name, "Sach")) return "projectile/fireball";
  return "projectile/bullet";
}

}  // namespace

void BattleLooks::Install() { BattleTemplates::SetDresser(Dress); }

void BattleLooks::Uninstall() { BattleTemplates::SetDresser(nullptr); }

void BattleLooks::Dress(engine::GameObject& object, std::string_view name) {
  if (object.name() == "Visual") {
    if (name.starts_with(kHeroes)) {
      // The hero stands on a skeleton, its head bone ready for headgear;
      // its movement turns and runs it.
      SkeVisual::Attach(object, engine::art::Unit(name.substr(kHeroes.size())), 1.2f);
    } else if (name.starts_with(VuskWaveSpawner::kUnitTemplatePrefix)) {
      const std::string_view id = name.substr(VuskWaveSpawner::kUnitTemplatePrefix.size());
      DressUnit(object, id, Has(id, "Boss") ? 2.f : 1.f);
    } else if (name.starts_with(BattlePetController::kTemplatePrefix)) {
      // A pet moves by its own rules, not by a mover.
      SpriteVisual::Attach(object, engine::art::Pet(name.substr(BattlePetController::kTemplatePrefix.size())), 0.9f);
    }
    return;
  }
  if (object.GetComponent<SatThuongDanBayCls>()) {
    AddPicture(object, ShotPicture(name, object.layer == LayersMan::Enemy()), 5);
    return;
  }
  // A hat shows as worn: its pivot on the top of the head bone.
  if (object.GetComponent<HeadgearVisual>() && name.starts_with(HeadgearVisual::kTemplatePrefix)) {
    AddPicture(object, engine::art::Headgear(name.substr(HeadgearVisual::kTemplatePrefix.size())), 0);
    return;
  }
  // A weapon the hero holds shows as the item it is.
  if (object.GetComponent<VukhiCls>() && name.starts_with(DonViNguoiChoi::kWeaponPrefix)) {
    const std::string key = engine::art::Weapon(name.substr(DonViNguoiChoi::kWeaponPrefix.size()));
    if (!engine::SpriteAtlas::Get(key)) return;  // a monster's or a boss's gun: the unit's sheet draws it
    // On a child of its own: the weapon's own transform is the rules'.
    engine::GameObject* look = engine::GameObject::Create("Look", &object);
    look->transform().localScale = glm::vec3(0.8f, 0.8f, 1.f);
    AddPicture(*look, key, 2);
  }
}
