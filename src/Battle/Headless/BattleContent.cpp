/*
 * Fills the template registry so that the loaded configuration can be played without its own art.
 * RegisterMissing goes from the specific to the plain: shipped weapons, pets and bosses first,
 * then a bullet, then simple weapons, hats, heroes and monsters built from the configuration's
 * tables. A path that already has a template is skipped, so the order decides which version wins.
 * The plain templates are builders that put components on an empty root object. SetLayerCollisions
 * is separate and changes the physics layers' shared settings.
 */
#include "Battle/Headless/BattleContent.h"

#include <string_view>

#include "Battle/BattleTemplates.h"
#include "Battle/BossCatalog.h"
#include "Battle/DonViChienDau.h"
#include "Battle/DonViNguoiChoi.h"
#include "Battle/DonViQuai.h"
#include "Battle/HeadgearVisual.h"
#include "Battle/LayersMan.h"
#include "Battle/Pets/PetCatalog.h"
#include "Battle/PlayerHitbox.h"
#include "Battle/PlayerMovement.h"
#include "Battle/SatThuong/SatThuongDanBayCls.h"
#include "Battle/SimpleAI.h"
#include "Battle/SimpleMove.h"
#include "Battle/UnitVisual.h"
#include "Battle/VukhiCls.h"
#include "Battle/VuskWaveSpawner.h"
#include "Battle/WeaponCatalog.h"
#include "Engine/Log.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Templates/Templates.h"
#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/ConfigManager.h"

namespace {

constexpr std::string_view kHeroPrefix = "Heroes/";
constexpr std::string_view kBulletPath = "Weapons/Bullet";

struct WeaponLook {
  WeaponKind kind;
  WeaponTag tag;
  float range, atkSpd, scaleAtk;
};

// Chosen by the start of the name, upper and lower case counting: one that starts with "Cung" gets
// range 8 and attack speed 1.5. A name that matches nothing becomes a Kiem with range 2.5.
WeaponLook LookOf(std::string_view name) {
  if (name.starts_with("Sung")) return {WeaponKind::SungCon, WeaponTag::Ranger, 7.f, 2.f, 0.5f};
  if (name.starts_with("Cung")) return {WeaponKind::Cung, WeaponTag::Ranger, 8.f, 1.5f, 0.7f};
  if (name.starts_with("Gay") || name.starts_with("Sach")) return {WeaponKind::GayPhep, WeaponTag::Elemental, 6.f, 1.f, 1.f};
  return {WeaponKind::Kiem, WeaponTag::Melee, 2.5f, 1.2f, 1.f};
}

bool Add(std::vector<std::string>& added, std::string path, engine::RootBuilder build) {
  // The first registration wins, so a plain template cannot replace a shipped one and its path is
  // not reported as added.
  if (engine::Templates::Get(path)) return false;
  engine::Templates::Register(path, std::move(build));
  added.push_back(std::move(path));
  return true;
}

// The unit's visual object, which the battle on screen dresses.
UnitVisual& AddVisual(engine::GameObject& root, DonViChienDau& unit, std::string_view path) {
  UnitVisual& visual = BattleTemplates::MakeUnitVisual(root, path);
  // DonViQuai finds the UnitVisual for its wind-up pose through this reference; without it the
  // pose is skipped.
  unit.unitVisual = &visual.gameObject();
  return visual;
}

}  // namespace

void BattleContent::SetLayerCollisions() {
  const int heroShots = LayersMan::Player(), monsterShots = LayersMan::Enemy();
  // The hero's shots ignore the hero's hit box, each other and the monsters' shots, which leaves
  // the monsters' hit boxes. The pair of the two shot layers is settled here, so the loop below
  // does not repeat it.
  for (int other : {LayersMan::PlayerHit(), heroShots, monsterShots})
    engine::Physics2D::IgnoreLayerCollision(heroShots, other);
  for (int other : {LayersMan::EnemyHit(), monsterShots}) engine::Physics2D::IgnoreLayerCollision(monsterShots, other);
}

std::vector<std::string> BattleContent::RegisterMissing() {
  std::vector<std::string> added;
  // The shipped weapon table first; the plain weapons below only fill gaps.
  std::vector<std::string> errors;
  std::vector<WeaponRow> shipped;
  for (WeaponRow& row : WeaponCatalog::LoadShipped(errors))
    if (!engine::Templates::Get(row.path)) {
      // The path is copied before the next line moves the row away.
      added.push_back(row.path);
      shipped.push_back(std::move(row));
    }
  WeaponCatalog::Register(shipped);
  // The pets after the weapons: a pet's template takes its weapon's.
  std::vector<PetRow> pets;
  for (PetRow& row : PetCatalog::LoadShipped(errors))
    if (!engine::Templates::Get(row.path)) {
      added.push_back(row.path);
      pets.push_back(std::move(row));
    }
  PetCatalog::Register(pets);
  // The shipped bosses (with the weapons above) before the plain monsters.
  BossRows bosses = BossCatalog::LoadShipped(errors);
  // Rows whose path is already taken are dropped before Register, so existing templates stay.
  // Bosses that do get registered keep the plain monster loop below from claiming the same path.
  std::erase_if(bosses.bosses, [](const BossRow& row) { return engine::Templates::Get(row.path) != nullptr; });
  std::erase_if(bosses.warnings, [](const WarningLineRow& row) { return engine::Templates::Get(row.path) != nullptr; });
  for (std::string& path : BossCatalog::Register(bosses, errors)) added.push_back(std::move(path));
  // Problems in the shipped tables are only logged; the plain templates below are still
  // registered.
  for (const std::string& error : errors) engine::Log::Error("BattleContent: " + error);
  Add(added, std::string(kBulletPath), [](engine::GameObject& root) {
    // On the layer that SetLayerCollisions reserves for the hero's shots, so this bullet meets the
    // monsters' hit boxes only.
    root.layer = LayersMan::Player();
    root.AddComponent<engine::CircleCollider2D>(0.25f)->isTrigger = true;
    auto* bullet = root.AddComponent<SatThuongDanBayCls>();
    bullet->LifeTime = 2;
    bullet->TravelMaxDistance = 9;
  });
  // Fetched after Add, so it is either the template that was there before or the plain one just
  // registered. The weapon builders below hold it by value.
  const engine::TemplatePtr bullet = engine::Templates::Get(kBulletPath);

  if (ConfigManager::ItemDefs)
    for (const auto& [name, def] : *ConfigManager::ItemDefs) {
      if (def.Loai != static_cast<int32_t>(EquipSlot::VuKhi)) continue;
      const WeaponLook look = LookOf(name);
      // The builder captures its values by copy, so it does not depend on the loop's variables
      // once the loop has moved on.
      Add(added, std::string(DonViNguoiChoi::kWeaponPrefix) + name, [look, bullet](engine::GameObject& root) {
        auto* weapon = root.AddComponent<VukhiCls>();
        weapon->loaiVK = look.kind;
        weapon->tags = static_cast<int32_t>(look.tag);
        weapon->atkRange = look.range;
        weapon->atkSpd = look.atkSpd;
        weapon->scaleAtk = look.scaleAtk;
        weapon->projSpd = 14;
        weapon->satThuongObj = bullet;
      });
    }

  // Every hat item is worn on the hero's head bone.
  if (ConfigManager::ItemDefs)
    for (const auto& [name, def] : *ConfigManager::ItemDefs)
      if (def.Loai == static_cast<int32_t>(EquipSlot::Mu))
        Add(added, std::string(HeadgearVisual::kTemplatePrefix) + name, [](engine::GameObject& root) {
          root.AddComponent<HeadgearVisual>()->boneName = std::string(HeadgearVisual::kDefaultBone);
        });

  if (ConfigManager::unitStats)
    for (const auto& [name, stats] : *ConfigManager::unitStats) {
      // The start of the name separates heroes from monsters, and this test comes first: a name
      // that starts with "Hero" and also contains "Boss" is still a hero.
      if (name.starts_with("Hero")) {
        const std::string path = std::string(kHeroPrefix) + name;
        Add(added, path, [name, path](engine::GameObject& root) {
          root.layer = LayersMan::PlayerHit();
          auto* unit = root.AddComponent<DonViChienDau>();
          auto* box = root.AddComponent<engine::BoxCollider2D>(glm::vec2(0.8f, 1.2f));
          box->isTrigger = true;
          unit->HitBox = box;
          root.AddComponent<PlayerHitbox>();
          root.AddComponent<PlayerMovement>();
          auto* hero = root.AddComponent<DonViNguoiChoi>();
          hero->heroName = name;
          for (const glm::vec2 at : {glm::vec2(0.8f, 0.4f), glm::vec2(-0.8f, 0.4f), glm::vec2(0.8f, -0.3f),
                                     glm::vec2(-0.8f, -0.3f)}) {
            // The slots are children of the hero and so move with it. Their order in wpSlots is
            // upper right, upper left, lower right, lower left.
            engine::GameObject* slot = engine::GameObject::Create("Slot", &root);
            slot->transform().localPosition = glm::vec3(at, 0.f);
            hero->wpSlots.push_back(slot);
          }
          UnitVisual& visual = AddVisual(root, *unit, path);
          // A dressed figure brings its own head bone.
          if (visual.headgearBones.empty())
            visual.headgearBones.push_back(engine::GameObject::Create("Head", &visual.gameObject()));
        });
        continue;
      }
      // "Boss" anywhere in the name gives the larger body and BossType 2; others get 0, for which
      // DonViQuai's SetStats takes no HP bar.
      const bool boss = name.find("Boss") != std::string::npos;
      const std::string path = std::string(VuskWaveSpawner::kUnitTemplatePrefix) + name;
      Add(added, path, [name, path, stats, boss](engine::GameObject& root) {
        root.layer = LayersMan::EnemyHit();
        auto* unit = root.AddComponent<DonViChienDau>();
        unit->HitBox = root.AddComponent<engine::BoxCollider2D>(boss ? glm::vec2(1.6f, 2.f) : glm::vec2(0.8f, 1.2f));
        unit->TeamID = battle::kEnemyTeam;
        unit->BossType = boss ? 2 : 0;
        // These stats are also the fallback that DonViQuai's SetStats keeps when the configuration
        // has no row for the name. They must be set before CurrentHP is filled from MaxHP.
        unit->SetBaseStats(stats, {});
        unit->CurrentHP = unit->MaxHP();
        auto* mover = root.AddComponent<SimpleMove>();
        mover->BodyRadius = boss ? 0.8f : 0.4f;
        mover->Speed = stats.MOV_SPD;
        mover->TurnRate = 240;
        // Its counter-attack trigger stays None and it has no weapons, so a plain monster does not
        // shoot back.
        root.AddComponent<DonViQuai>()->unitName = name;
        root.AddComponent<SimpleAI>();  // walks at the hero
        AddVisual(root, *unit, path);
      });
    }
  return added;
}
