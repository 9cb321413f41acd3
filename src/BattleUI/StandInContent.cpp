/*
 * Builds a playable hero and monsters and offers them to the battle through two hooks. Install
 * fills the hooks; SpawnHero then assembles the hero with its gun, and PreloadWaveUnits gives the
 * spawner a template for unit ids named in the waves. In play, HeroGun and ChaseBite each run from
 * their own Update and go through the battle manager to find their opponent, and ChaseBite also
 * deals its damage there.
 */
#include "BattleUI/StandInContent.h"

#include <set>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleHooks.h"
#include "Battle/DonViChienDau.h"
#include "Battle/DonViQuai.h"
#include "Battle/LayersMan.h"
#include "Battle/PlayerMovement.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SatThuong/SatThuongDanBayCls.h"
#include "Battle/SimpleMove.h"
#include "Battle/VukhiCls.h"
#include "Battle/VuskWaveSpawner.h"
#include "BattleUI/SpriteVisual.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Sprite2D.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace standin {
namespace {

// Record which hooks Install filled, so that Uninstall empties those and leaves others alone.
bool g_spawnHero = false;
bool g_preload = false;

// A configured row replaces the fallback whole; the two are not merged field by field. The
// fallback serves when the table is null or has no such id.
UnitStat StatsOf(const std::string& id, UnitStat fallback) {
  if (ConfigManager::unitStats)
    if (auto it = ConfigManager::unitStats->find(id); it != ConfigManager::unitStats->end()) return it->second;
  return fallback;
}

UnitStat HeroDefaults() {
  UnitStat s;
  s.HP = 1000;
  s.ATK = 50;
  s.DEF = 10;
  s.MOV_SPD = 3.6f;
  return s;
}

UnitStat MonsterDefaults() {
  UnitStat s;
  s.HP = 80;
  s.ATK = 10;
  s.MOV_SPD = 1.f;
  return s;
}

// The two sides' shots pass through their own side and each other.
void IgnoreOwnSides() {
  // Shots and bodies use separate layers: the hero's body is on PlayerHit and its shots on Player,
  // a monster's body on EnemyHit. The pairs left untouched here are the ones that matter for hits,
  // such as hero shots against EnemyHit.
  const int heroShots = LayersMan::Player(), monsterShots = LayersMan::Enemy();
  for (int other : {LayersMan::PlayerHit(), heroShots, monsterShots})
    engine::Physics2D::IgnoreLayerCollision(heroShots, other);
  for (int other : {LayersMan::EnemyHit(), monsterShots}) engine::Physics2D::IgnoreLayerCollision(monsterShots, other);
}

TemplateRef HeroShot() {
  // Made at the first call and kept, so the guns of later heroes share one template.
  static TemplateRef shot = ObjectTemplate::Make("HeroShot", [](engine::GameObject& root) {
    root.layer = LayersMan::Player();
    root.AddComponent<engine::CircleCollider2D>(0.25f)->isTrigger = true;
    auto* bullet = root.AddComponent<SatThuongDanBayCls>();
    bullet->LifeTime = 2;
    bullet->TravelMaxDistance = 9;
    auto* sprite = root.AddComponent<engine::Sprite2D>();
    sprite->sprite = engine::SpriteAtlas::Get("projectile/bullet");
    sprite->sortingLayer = SpriteVisual::UnitsLayer();
    sprite->sortingOrder = 5;
  });
  return shot;
}

// A visual child of a unit with the unit's sheet.
void AddVisual(DonViChienDau& unit, const std::string& id, float scale, float height) {
  // The look gets its own object because Attach sets the scale of the object it is given; on the
  // unit itself that would also scale the object holding the collider.
  engine::GameObject* look = engine::GameObject::Create("Visual", &unit.gameObject());
  look->transform().localPosition = glm::vec3(0.f, height, 0.f);
  SpriteVisual* visual = SpriteVisual::Attach(*look, engine::art::Unit(id), scale);
  visual->followMotion = true;
  unit.unitVisual = look;
}

// Gives null when there is no battle manager, as the hero is created under the manager's root.
DonViChienDau* SpawnHero(const BattleData& battle, std::span<const StatMod> mods) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  if (!manager) return nullptr;
  IgnoreOwnSides();
  const std::string id = IsNullOrEmpty(battle.hero) ? std::string("HeroMeoCam") : std::string(TextOf(battle.hero));
  engine::GameObject* object = engine::GameObject::Create("Hero", &manager->gameObject().root());
  // Stays inactive until the stats, visual and weapon are in place, and is switched on near the
  // end.
  object->SetActive(false);
  object->layer = LayersMan::PlayerHit();
  auto* unit = object->AddComponent<DonViChienDau>();
  unit->HitBox = object->AddComponent<engine::BoxCollider2D>(glm::vec2(0.8f, 1.2f));
  unit->TeamID = 0;
  // Stats come first: MaxHP on the next line and the weapon's damage further down are read from
  // them, modifiers included.
  unit->SetBaseStats(StatsOf(id, HeroDefaults()), mods);
  unit->CurrentHP = unit->MaxHP();
  object->AddComponent<PlayerMovement>();
  AddVisual(*unit, id, 1.2f, 0.f);
  auto* weaponObject = engine::GameObject::Create("HeroGun", object);
  auto* weapon = weaponObject->AddComponent<VukhiCls>();
  weapon->satThuongObj = HeroShot();
  weapon->atkSpd = 2.5f;
  weapon->atkRange = 7;
  weapon->projSpd = 14;
  weapon->knockBack = 0.3f;
  weapon->SetOwner(unit);
  weapon->SetDamage(unit->CurrentStats().ATK);
  weapon->FireSFX = engine::AudioClip::Load("sfx/shoot");
  weapon->FireVol = 0.4f;
  // Only the first weapon of the record is looked at, and only for its picture; the gun's numbers
  // above are the same for any weapon. A missing or empty list leaves the gun without a picture,
  // still able to fire.
  const engine::SpriteRef heldPicture =
      battle.vuKhi && !battle.vuKhi->empty() ? engine::SpriteAtlas::Get(engine::art::Weapon(TextOf((*battle.vuKhi)[0])))
                                             : nullptr;
  if (heldPicture) {
    auto* held = weaponObject->AddComponent<engine::Sprite2D>();
    held->sprite = heldPicture;
    held->sortingLayer = SpriteVisual::UnitsLayer();
    held->sortingOrder = 2;
    weaponObject->transform().localPosition = glm::vec3(0.45f, 0.1f, 0.f);
    weaponObject->transform().localScale = glm::vec3(0.8f, 0.8f, 1.f);
  }
  // Sits on the hero's object, not the gun's, because HeroGun looks for the unit on its own
  // object.
  object->AddComponent<HeroGun>()->weapon = weapon;
  object->SetActive(true);
  unit->GetEffects().ApplySpeed();
  return unit;
}

// Splits the text at each marker and drops empty parts: A, marker, marker, B gives A and B, and an
// empty text gives an empty list. The step of one past the marker relies on it being a single
// character.
std::vector<std::string> UnitIdsOf(const Text& unitText) {
  std::vector<std::string> ids;
  const std::string_view all = TextOf(unitText);
  std::size_t from = 0;
  while (from <= all.size()) {
    const std::size_t comma = all.find(VuskWaveSpawner::kUnitListMarker, from);
    const std::string_view id = all.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
    if (!id.empty()) ids.emplace_back(id);
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return ids;
}

void PreloadWaveUnits(const BattleData& battle) {
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  VuskWaveSpawner* spawner = manager ? manager->spawner.get() : nullptr;
  if (!spawner || !battle.waves) return;
  for (const Ref<WaveData>& wave : *battle.waves) {
    if (!wave || !wave->Units) continue;
    for (const Ref<WaveUnitData>& entry : *wave->Units) {
      if (!entry) continue;
      // An id that already has a template keeps it, so units repeated across waves are made once.
      for (const std::string& id : UnitIdsOf(entry->Unit))
        if (!spawner->PreloadZombie.contains(id)) spawner->PreloadZombie[id] = MonsterTemplate(id);
    }
  }
}

}  // namespace

TemplateRef MonsterTemplate(const std::string& unitId) {
  // True only for ids that start with "Boss"; the word further along does not count.
  const bool boss = unitId.rfind("Boss", 0) == 0;
  // The id and flag are captured by value, so the builder does not depend on the caller's string
  // when it runs.
  return ObjectTemplate::Make(unitId, [unitId, boss](engine::GameObject& root) {
    root.layer = LayersMan::EnemyHit();
    auto* unit = root.AddComponent<DonViChienDau>();
    const glm::vec2 box = boss ? glm::vec2(1.6f, 2.2f) : glm::vec2(0.8f, 1.2f);
    unit->HitBox = root.AddComponent<engine::BoxCollider2D>(box);
    unit->TeamID = 1;
    unit->BossType = boss ? 2 : 0;
    if (boss) {
      unit->m_ExpDropCount = 4;
      unit->m_ExpDropType = ExpDropType::Big;
    }
    const UnitStat stats = StatsOf(unitId, MonsterDefaults());
    unit->SetBaseStats(stats, {});
    unit->CurrentHP = unit->MaxHP();
    unit->hideWhenDie = false;
    root.AddComponent<DonViQuai>()->unitName = unitId;
    auto* mover = root.AddComponent<SimpleMove>();
    mover->BodyRadius = boss ? 0.8f : 0.4f;
    mover->TurnRate = 240;
    mover->Speed = stats.MOV_SPD;
    auto* brain = root.AddComponent<ChaseBite>();
    // Reach is measured between unit positions, so the larger boss body needs a longer one.
    brain->reach = boss ? 1.6f : 0.9f;
    AddVisual(*unit, unitId, boss ? 2.f : 1.f, 0.f);
  });
}

void Install() {
  BattleHooks& hooks = BattleHooks::Get();
  // The flags are rewritten on each call from what the hooks hold at that moment, so pair one
  // Install with one Uninstall.
  g_spawnHero = !hooks.spawnHero;
  if (g_spawnHero) hooks.spawnHero = SpawnHero;
  g_preload = !hooks.preloadWaveUnits;
  if (g_preload) hooks.preloadWaveUnits = PreloadWaveUnits;
}

void Uninstall() {
  BattleHooks& hooks = BattleHooks::Get();
  if (g_spawnHero) hooks.spawnHero = {};
  if (g_preload) hooks.preloadWaveUnits = {};
  g_spawnHero = g_preload = false;
}

void ChaseBite::Update() {
  auto* unit = gameObject().GetComponent<DonViChienDau>();
  auto* mover = gameObject().GetComponent<SimpleMove>();
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  DonViChienDau* hero = manager ? manager->GetHero() : nullptr;
  if (!unit || !unit->IsAlive() || unit->IsHidden || !hero || !mover) return;
  mover->SetDestination(hero->transform().position());
  // Runs down out of reach too, so a monster that has waited bites as soon as it arrives. Starting
  // from 0, the first bite has no delay; later ones are at least biteEvery apart.
  cooldown_ -= QuanlyManchoi::FrameTime();
  if (!hero->IsAlive() || cooldown_ > 0 || glm::length(hero->Position() - unit->Position()) >= reach) return;
  cooldown_ = biteEvery;
  SatThuongDT hit;
  hit.SrcID = unit->UnitID;
  hit.SrcTeam = unit->TeamID;
  hit.FromBoss = unit->IsBoss();
  hit.ATK = unit->CurrentStats().ATK;
  manager->ApplyDamage(hit);
}

void HeroGun::Update() {
  auto* hero = gameObject().GetComponent<DonViChienDau>();
  QuanlyManchoi* manager = QuanlyManchoi::instance();
  VukhiCls* gun = weapon.get();
  if (!hero || !hero->IsAlive() || !manager || !gun || manager->State() == BattleState::Ended) return;
  // Refreshed every frame, so a change of ATK during the battle reaches the next shot.
  gun->SetDamage(hero->CurrentStats().ATK);
  DonViChienDau* target = manager->FindNearestEnemy(hero->Position(), gun->GetRange());
  if (!target) {
    gun->ClearAimed();
    return;
  }
  const glm::vec2 at = target->GetAimPoint();
  // Aiming goes on between shots; only firing waits for the gun to be ready.
  gun->AimAt(at);
  if (gun->IsReady()) gun->Fire(at, target);
}

}  // namespace standin
