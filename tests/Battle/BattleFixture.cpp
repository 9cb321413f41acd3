/*
 * Builds a complete battle in code, so that tests can step it frame by frame and read what
 * happened from the event log. Fresh resets the shared state and creates the scene; Start then
 * installs the hero hook and starts the battle, after which monsters can be added. Units come
 * either directly from MakeUnit or from templates handed to the wave spawner. Pointers to scene
 * objects stay valid only until the next Fresh, since the runtime goes away there.
 */
#include "Battle/BattleFixture.h"

#include <boost/json.hpp>

#include "Battle/DonViQuai.h"
#include "Battle/LayersMan.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Time.h"

namespace {

// Every row gets the same RandomRate, so the rows differ only in type, maximum count and
// parameters.
BuffStat Row(BuffType type, int32_t maxCount, std::vector<int32_t> params) {
  BuffStat row;
  row.Type = type;
  row.MaxCount = maxCount;
  row.RandomRate = 10;
  row.Params = NewList<int32_t>(std::move(params));
  return row;
}

}  // namespace

Ref<GameConfig> BattleFixture::TestRules() {
  auto rules = New<GameConfig>();
  rules->Buffs = NewList<BuffStat>({
      Row(BuffType::MELEE_BUILD, 1, {10}),
      Row(BuffType::RANGE_BUILD, 1, {10}),
      Row(BuffType::ELEMENT_BUILD, 1, {5}),
      Row(BuffType::RANGE_UP, 3, {20, 150, 10}),
      Row(BuffType::GIANT, 2, {15, 30}),
      Row(BuffType::SUPER_CRIT, 3, {10, 50}),
      Row(BuffType::PET_POWER, 3, {15}),
      Row(BuffType::WEAPON_MASTER, 1, {5}),
      Row(BuffType::ONE_WEAPON, 1, {10}),
      Row(BuffType::STANDING_STILL, 1, {25, 25}),
      Row(BuffType::BERSERK, 1, {50}),
      Row(BuffType::SLOW_SPELL, 1, {30, 20}),
      Row(BuffType::EVASION_BUILD, 3, {10, 10}),
      Row(BuffType::LINKEN, 1, {30, 10}),
      Row(BuffType::REVIVE, 1, {10, 300, 50}),
      Row(BuffType::STATS_UP, 10, {30, 70, 0, 15000, 1, 15000}),
  });
  rules->LevelExp = NewList<int64_t>({0, 100, 200, 300});
  return rules;
}

BattleFixture::BattleFixture() { Fresh(); }

// Also the body of the constructor, so a first battle and a later one start from the same state.
// Hooks and beforeActivation are left as they are.
void BattleFixture::Fresh() {
  hero = nullptr;
  spawned.clear();
  engine::Templates::Clear();
  // The old runtime is destroyed before the new one is built; a plain assignment would have both
  // alive at once.
  runtime.reset();
  runtime = std::make_unique<engine::Runtime>();
  ConfigManager::Reset();
  ConfigManager::Game = TestRules();
  SetCaps({});
  engine::Time::SetTimeScale(1.f);
  engine::GameObject* playerObject = engine::GameObject::Create("QuanlyNguoichoi");
  player = playerObject->AddComponent<QuanlyNguoichoi>();
  scene = engine::GameObject::Create("BattleScene");
  manager = scene->AddComponent<QuanlyManchoi>();
  spawner = engine::GameObject::Create("Spawner", scene)->AddComponent<VuskWaveSpawner>();
  manager->spawner = spawner;
  moveSystem = engine::GameObject::Create("SimpleMoveSystem", scene)->AddComponent<SimpleMoveSystem>();
  moveSystem->MapRegion = moveSystem->SmallerCombatMapRegion = engine::Rect{-50, -50, 100, 100};
  pool = engine::GameObject::Create("BattlePool", scene)->AddComponent<BattlePool>();
  sounds = engine::GameObject::Create("SoundFX", scene)->AddComponent<SoundFXController>();
  // Room for 65536 records, since EventsOf can return only what the ring still holds. Changing the
  // capacity also forgets the records kept so far.
  manager->Events().SetCapacity(1 << 16);
}

BattleFixture::~BattleFixture() {
  engine::Time::SetTimeScale(1.f);
  // Members are destroyed in reverse order, which would drop hooks first. Resetting here takes the
  // runtime down while the hooks and the config state still exist.
  runtime.reset();
}

// An empty list still writes a StatCaps table, with no entries in it.
void BattleFixture::SetCaps(const std::vector<std::pair<std::string, int64_t>>& caps) {
  boost::json::object table;
  for (const auto& [name, cap] : caps) table[name] = cap;
  boost::json::object settings;
  settings["StatCaps"] = table;
  ConfigManager::GeneralSettings = settings;
}

UnitStat BattleFixture::Stats(int64_t hp, int64_t atk, int64_t def, float speed) {
  UnitStat s;
  s.HP = hp;
  s.ATK = atk;
  s.DEF = def;
  s.MOV_SPD = speed;
  return s;
}

UnitStat BattleFixture::DefaultHero() { return Stats(1000, 100); }

Ref<BattleData> BattleFixture::MakeBattle(int dayLength, int chapter, BattleMod mod) {
  auto battle = New<BattleData>();
  battle->ID = "battle-1";
  battle->GID = 7;
  battle->Mod = mod;
  battle->ChapID = chapter;
  battle->bTime = dayLength;
  return battle;
}

DonViChienDau* BattleFixture::MakeUnit(const std::string& name, int team, UnitStat stats, int bossType,
                                      std::vector<StatMod> mods, glm::vec2 at) {
  engine::GameObject* object = engine::GameObject::Create(name, scene);
  // The object stays inactive until layer, hit box, team, stats and health are set, so that
  // activation finds a finished unit. Health is filled from MaxHP only after the base stats are in
  // place.
  object->SetActive(false);
  object->transform().SetPosition(glm::vec3(at, 0.f));
  // Hit boxes on the battle's hit layers, as the unit templates have them.
  object->layer = team == 0 ? LayersMan::PlayerHit() : LayersMan::EnemyHit();
  auto* unit = object->AddComponent<DonViChienDau>();
  unit->HitBox = object->AddComponent<engine::BoxCollider2D>(glm::vec2(0.8f, 1.2f));
  unit->TeamID = team;
  unit->BossType = bossType;
  unit->SetBaseStats(stats, mods);
  unit->CurrentHP = unit->MaxHP();
  if (beforeActivation) beforeActivation(*unit);
  object->SetActive(true);
  return unit;
}

void BattleFixture::Start(Ref<BattleData> battle, UnitStat heroStats) {
  // The hook must be in place before StartBattle, and hero is set only when the hook runs. The
  // stats are captured by value because the hook outlives this call; the battle's modifiers are
  // copied out of the span into a vector.
  BattleHooks::Get().spawnHero = [this, heroStats](const BattleData&, std::span<const StatMod> mods) {
    hero = MakeUnit("Hero", 0, heroStats, 0, std::vector<StatMod>(mods.begin(), mods.end()));
    return hero;
  };
  player->StartBattle(battle);
}

// Call it after Start: without a positive UnitID the test is marked failed, though it carries on
// and still gets the unit.
DonViChienDau* BattleFixture::MakeMonster(glm::vec2 at, UnitStat stats, int bossType, const std::string& name,
                                         std::vector<StatMod> mods) {
  DonViChienDau* unit = MakeUnit(name, 1, stats, bossType, std::move(mods), at);
  EXPECT_GT(unit->UnitID, 0) << "a monster registers once the battle has started";
  return unit;
}

// Creates the table on first use; a second row with the same id replaces the first.
void BattleFixture::UnitRow(const std::string& id, UnitStat stats) {
  if (!ConfigManager::unitStats) ConfigManager::unitStats = NewMap<std::string, UnitStat>();
  (*ConfigManager::unitStats)[id] = stats;
}

engine::TemplatePtr BattleFixture::MonsterTemplate(const std::string& id, UnitStat stats,
                                          std::function<void(engine::GameObject&)> extra) {
  UnitRow(id, stats);
  // An id such as "ZomBoss1" gives type 2, while "ZomThuong" gives 0.
  const int bossType = id.find("Boss") != std::string::npos ? 2 : 0;
  // Runs for each unit made, so everything but this is captured by value. It writes to the
  // fixture's spawned list, and beforeActivation is not called for these units.
  engine::TemplatePtr tmpl = engine::Templates::Make(id, [this, id, stats, bossType, extra](engine::GameObject& root) {
    root.layer = LayersMan::EnemyHit();
    auto* unit = root.AddComponent<DonViChienDau>();
    unit->HitBox = root.AddComponent<engine::BoxCollider2D>(glm::vec2(0.8f, 1.2f));
    unit->TeamID = 1;
    unit->BossType = bossType;
    unit->SetBaseStats(stats, {});
    unit->CurrentHP = unit->MaxHP();
    root.AddComponent<DonViQuai>()->unitName = id;
    if (extra) extra(root);
    spawned.push_back(unit);
  });
  spawner->PreloadZombie[id] = tmpl;
  return tmpl;
}

SimpleMove* BattleFixture::MakeMover(glm::vec2 at, float radius, float speed) {
  engine::GameObject* object = engine::GameObject::Create("Mover", scene);
  object->SetActive(false);
  object->transform().SetPosition(glm::vec3(at, 0.f));
  auto* mover = object->AddComponent<SimpleMove>();
  mover->BodyRadius = radius;
  mover->Speed = speed;
  object->SetActive(true);
  return mover;
}

void BattleFixture::Step(int frames) { runtime->RunFrames(frames, kFrame); }

void BattleFixture::StepSeconds(double seconds) {
  // The small tolerance absorbs rounding in the summed frame times: 0.5 seconds should end after
  // 30 frames, not take a 31st because the sum fell just short.
  const double until = engine::Time::realtimeSinceStartup() + seconds - 1e-9;
  while (engine::Time::realtimeSinceStartup() < until) Step();
}

std::vector<BattleEvent> BattleFixture::EventsOf(BattleEventKind kind) const {
  std::vector<BattleEvent> out;
  // Starting at 0 asks for everything the ring still keeps.
  manager->Events().ForEachSince(0, [&](const BattleEvent& e) {
    if (e.kind == kind) out.push_back(e);
  });
  return out;
}

// Without a source the hit has SrcID 0 and SrcTeam -1. The hero's id is 0 too, so the team is what
// tells the two apart.
SatThuongDT BattleFixture::HitFrom(const DonViChienDau* source, const DonViChienDau& target, int64_t atk) {
  SatThuongDT hit;
  hit.UnitID = target.UnitID;
  hit.TeamID = target.TeamID;
  hit.SrcID = source ? source->UnitID : 0;
  hit.SrcTeam = source ? source->TeamID : -1;
  hit.FromBoss = source && source->IsBoss();
  hit.ATK = atk;
  return hit;
}
