// Whole battles of the shipped configuration, played headless by the bot
// and by recorded input.

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include <boost/json.hpp>

#include "Battle/AutoFireWhenMoving.h"
#include "Battle/BattleHooks.h"
#include "Battle/BattleRandom.h"
#include "Battle/BattleTemplates.h"
#include "Battle/BehaviorTasks/BattleTask.h"
#include "Battle/BehaviorTasks/BattleTaskKinds.h"
#include "Battle/BossBehavior.h"
#include "Battle/DonViChienDau.h"
#include "Battle/DonViQuai.h"
#include "Battle/Headless/BattleBot.h"
#include "Battle/Headless/BattleContent.h"
#include "Battle/Headless/HeadlessBattle.h"
#include "Battle/Headless/RecordedBattleInput.h"
#include "Battle/Pets/BattlePetController.h"
#include "Battle/Pets/PetCls.h"
#include "Battle/PlayerHitbox.h"
#include "Battle/QuanlyManchoi.h"
#include "Battle/SatThuong/SatThuongCls.h"
#include "Battle/VukhiCls.h"
#include "Battle/VuskWaveSpawner.h"
#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Jobs/Jobs.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Templates/Templates.h"
#include "ShareClientServer/Config/LevelConfig.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/UserData/BattleData.h"

namespace {

using battle_task::TreeAction;

boost::json::value ResourceJson(const std::string& path) {
  const auto text = engine::Resources::LoadText(path);
  EXPECT_TRUE(text) << path;
  return text ? boost::json::parse(*text) : boost::json::value();
}

// The bosses the sample data names: in the levels' waves and in the boss hunts.
std::set<std::string> SampleBosses() {
  std::set<std::string> bosses;
  const std::filesystem::path levels = std::filesystem::path(engine::Resources::root()) / "Configs" / "Levels";
  for (const auto& file : std::filesystem::directory_iterator(levels)) {
    const boost::json::value level = ResourceJson("Configs/Levels/" + file.path().stem().string());
    for (const auto& wave : level.at("waves").as_array())
      for (const auto& unit : wave.at("Units").as_array()) {
        const std::string name(unit.at("Unit").as_string());
        if (name.find(consts::BossUnitMarker) != std::string::npos) bosses.insert(name);
      }
  }
  const boost::json::value hunts = ResourceJson("Configs/BossHunts");
  for (const auto& [mode, hunt] : hunts.as_object())
    for (const auto& name : hunt.at("levelName").as_array()) bosses.emplace(name.as_string());
  return bosses;
}

// The templates a tree calls by name: the monsters it summons, the effects it lays down.
void TemplatesCalled(const boost::json::value& node, std::set<std::string>& out) {
  if (const boost::json::object* o = node.if_object()) {
    for (const auto& [key, value] : *o) {
      if (key == "unitName" && value.is_string()) out.insert("Monsters/" + std::string(value.as_string()));
      if (key == "PrepareObjectName" && value.is_string()) out.emplace(value.as_string());
      TemplatesCalled(value, out);
    }
  } else if (const boost::json::array* a = node.if_array()) {
    for (const auto& value : *a) TemplatesCalled(value, out);
  }
}

class HeadlessBattleTest : public ::testing::Test {
 protected:
  HeadlessBattleTest() {
    {
      engine::Runtime loading;  // the configuration loads on a runtime
      ConfigManager::LoadAll();
    }
    engine::Templates::Clear();
    BattleContent::RegisterMissing();
  }
  ~HeadlessBattleTest() override {
    BattleRandom::SetSeedOverride(std::nullopt);
    engine::Templates::Clear();
  }

  // The battle record of a shipped level with the starting hero and weapon.
  static Ref<BattleData> Level(const std::string& name, int chapter, int level) {
    const Ref<LevelConfig> config = ConfigManager::GetLevelConfig(name);
    EXPECT_NE(config, nullptr) << name;
    auto battle = New<BattleData>();
    battle->ID = "headless";
    battle->ChapID = chapter;
    battle->LvlIdx = level;
    battle->bTime = config->playTime;
    battle->waves = config->waves;
    battle->hero = "HeroMeoMun";
    battle->vuKhi = NewList<Text>({std::string("KiemGo"), std::string("SungLuc")});
    return battle;
  }

  static HeadlessBattleReport Play(BattleInput& input, uint64_t seed, int maxTicks = 20000) {
    BattleRandom::SetSeedOverride(seed);
    HeadlessBattle run;
    run.Start(Level("C1_L1", 1, 0));
    return run.Run(input, maxTicks);
  }

  ConfigManager::ScopedState config;
  BattleHooks::Scoped hooks;
  engine::ScopedLogCapture quiet;
};

TEST_F(HeadlessBattleTest, TheBotWinsTheFirstLevelAndTheBattleReplaysBitForBit) {
  BattleBot bot;
  const HeadlessBattleReport first = Play(bot, 1);
  EXPECT_EQ(first.result, 1) << first.Line();
  EXPECT_EQ(first.waves, 3);
  EXPECT_GE(first.kills, 30) << "at least a monster per unit of the level's waves";
  EXPECT_GT(first.level, 1);
  EXPECT_GT(first.powerUps, 0);
  EXPECT_LE(first.powerUps, first.level - 1) << "at most one pick per level-up";
  EXPECT_GT(first.heroHP, 0);

  BattleBot again;
  const HeadlessBattleReport second = Play(again, 1);
  EXPECT_EQ(second.hash, first.hash) << "the same seed and inputs give the same log";
  EXPECT_EQ(second.events, first.events);
  EXPECT_EQ(second.ticks, first.ticks);
  EXPECT_EQ(second.heroHP, first.heroHP);
  // A change of the battle rules that changes this hash updates it on purpose.
  EXPECT_EQ(first.hash, 0x1afe79011d4af854ull) << std::hex << first.hash << " " << first.Line();

  BattleBot other;
  EXPECT_NE(Play(other, 2).hash, first.hash) << "another seed, another battle";
}

// What a crowded battle leaves after 10 s at a number of worker threads:
// its log and every monster's place and HP, bit for bit.
struct CrowdEnd {
  HeadlessBattleReport report;
  std::vector<uint32_t> bits;
  int monsters = 0;
};

CrowdEnd PlayCrowd(Ref<BattleData> battle, int workers) {
  engine::jobs::SetWorkers(workers);
  BattleRandom::SetSeedOverride(4);
  HeadlessBattle run;
  run.manager().batTu = true;  // the hero stands through the crowd
  run.Start(battle);
  BattleBot bot;
  CrowdEnd end;
  end.report = run.Run(bot, 600);
  engine::jobs::SetWorkers(0);
  for (const DonViChienDau* unit : run.manager().Units()) {
    const glm::vec2 p = unit->Position();
    end.bits.push_back(std::bit_cast<uint32_t>(p.x));
    end.bits.push_back(std::bit_cast<uint32_t>(p.y));
    end.bits.push_back(static_cast<uint32_t>(unit->CurrentHP));
    ++end.monsters;
  }
  return end;
}

TEST_F(HeadlessBattleTest, ACrowdedBattleIsTheSameAtOneAndAtEightThreads) {
  // The first level's waves at once, each line scaled: some 2,400 monsters
  // come, so that the monsters' parallel phase and the movement step run
  // on the workers.
  Ref<BattleData> battle = Level("C1_L1", 1, 0);
  HeadlessBattle::CrowdWaves(*battle, 1500, 100);
  battle->bTime = 100000;
  const CrowdEnd one = PlayCrowd(battle, 1);
  const CrowdEnd eight = PlayCrowd(battle, 8);
  EXPECT_GT(one.monsters, 1000) << one.report.Line();
  EXPECT_GT(one.report.kills, 0) << "the hero's weapons hurt the crowd: " << one.report.Line();
  EXPECT_EQ(eight.report.hash, one.report.hash) << eight.report.Line() << " / " << one.report.Line();
  EXPECT_EQ(eight.report.events, one.report.events);
  EXPECT_EQ(eight.monsters, one.monsters);
  EXPECT_TRUE(eight.bits == one.bits) << "every monster's place and HP";
}

TEST_F(HeadlessBattleTest, FourEquippedPetsEachAppearAndActInTheBotsBattle) {
  BattleRandom::SetSeedOverride(5);
  HeadlessBattle run;
  Ref<BattleData> battle = Level("C1_L1", 1, 0);
  // A pet of each of four kinds: a volley, a slowing shot, an area and a charger.
  const char* names[] = {"Pet_Chuot", "Pet_Ca", "Pet_Chim", "Pet_Soi"};
  battle->pets = NewMap<std::string, int32_t>();
  for (const char* name : names) battle->pets->insert_or_assign(name, 2);
  std::map<int64_t, std::pair<int, int>> seen;  // list index -> appearances, acts
  run.SetEventSink([&](const BattleEvent& e) {
    if (e.kind == BattleEventKind::PetAppeared) ++seen[e.b].first;
    if (e.kind == BattleEventKind::PetActed) ++seen[e.b].second;
  });
  run.Start(battle);
  BattleBot bot;
  const HeadlessBattleReport report = run.Run(bot, 60 * 60);
  const BattlePetController* pets = BattlePetController::instance();
  ASSERT_NE(pets, nullptr);
  ASSERT_EQ(pets->pets.size(), 4u) << report.Line();
  for (const auto& ref : pets->pets) {
    const PetCls* pet = ref.get();
    EXPECT_EQ(pet->level, 2);
    EXPECT_GE(seen[pet->listIndex].first, 3) << pet->gameObject().name() << " appears on its cooldown";
    EXPECT_GE(seen[pet->listIndex].second, 1) << pet->gameObject().name() << " acts";
  }
}

TEST_F(HeadlessBattleTest, ARecordingOfTheBotPlaysTheSameBattleAgain) {
  BattleBot bot;
  RecordingBattleInput recording(bot);
  const HeadlessBattleReport played = Play(recording, 3);
  std::stringstream file;
  RecordedBattleInput::Write(file, recording.changes());
  RecordedBattleInput replay = RecordedBattleInput::Read(file);
  ASSERT_EQ(replay.changes().size(), recording.changes().size());
  const HeadlessBattleReport replayed = Play(replay, 3);
  EXPECT_EQ(replayed.hash, played.hash);
  EXPECT_EQ(replayed.result, played.result);
  EXPECT_EQ(replayed.heroHP, played.heroHP);
}

TEST_F(HeadlessBattleTest, RecordedInputRejectsLinesNotOfItsFormat) {
  const char* bad[] = {
      "10 0.5",            // no y
      "10 0.5 0.5 1",      // more
      "-1 0 0",            // before the start
      "20 0 0\n10 1 0",    // ticks going back
      "10 offer -1",       // no such offer
      "10 revive 2",       // neither take nor decline
      "10 jump 1",         // no such answer
      "ten 0 0",
  };
  for (const char* text : bad) {
    std::istringstream in(text);
    EXPECT_THROW(RecordedBattleInput::Read(in), std::runtime_error) << text;
  }
  std::istringstream good("# a comment\n\n0 1 0\n5 offer 2\n5 -0.5 0.25\n9 revive 1\n");
  const RecordedBattleInput input = RecordedBattleInput::Read(good);
  ASSERT_EQ(input.changes().size(), 4u);
  EXPECT_EQ(input.changes()[1].kind, RecordedBattleInput::Kind::Offer);
  EXPECT_EQ(input.changes()[1].value, 2);
  EXPECT_EQ(input.changes()[2].stick, glm::vec2(-0.5f, 0.25f));
}

TEST_F(HeadlessBattleTest, TheBotFleesTheCrowdSlidesAlongTheEdgeAndPicksByPriority) {
  HeadlessBattle run;
  Ref<BattleData> battle = Level("C1_L1", 1, 0);
  battle->waves = NewList<Ref<WaveData>>({});
  run.Start(battle);
  DonViChienDau* hero = run.manager().GetHero();
  ASSERT_NE(hero, nullptr);
  BattleBot bot;
  // The map spans x -20 ... 20, y -30 ... 30.
  const auto place = [&](glm::vec2 at, std::vector<glm::vec2> monsters) {
    for (DonViChienDau* unit : run.manager().Units()) unit->CurrentHP = 0;  // the last case's are out
    hero->transform().SetPosition(glm::vec3(at, 0.f));
    for (glm::vec2 m : monsters) run.spawner().SpawnByName("ZomThuong", glm::vec3(m, 0.f));
    return bot.Stick(run);
  };
  struct Case {
    glm::vec2 hero;
    std::vector<glm::vec2> monsters;
    glm::vec2 stick;
  } cases[] = {
      {{0, 0}, {{2, 0}}, {-1, 0}},                             // away from one
      {{0, 0}, {{2, 0}, {0, 2}}, {-0.7071068f, -0.7071068f}},  // away from their centre
      {{5, 5}, {{5, 12}}, {0.3357588f, 0.941948f}},  // none near: round the map anticlockwise, outwards
  };
  for (const Case& c : cases) {
    const glm::vec2 stick = place(c.hero, c.monsters);
    EXPECT_NEAR(stick.x, c.stick.x, 1e-4f) << c.hero.x << ", " << c.hero.y;
    EXPECT_NEAR(stick.y, c.stick.y, 1e-4f) << c.hero.x << ", " << c.hero.y;
  }
  // The map spans x -20 ... 20: pressed against its left edge it slides down along it.
  const glm::vec2 edge = place({-19, 0}, {{-16, 0}});
  EXPECT_GE(edge.x, 0.f);
  EXPECT_LT(edge.y, -0.5f);

  const auto offer = [](BuffType type) {
    BuffData d;
    d.Buff = type;
    return d;
  };
  const BuffData offers[] = {offer(BuffType::STATS_UP), offer(BuffType::GIANT), offer(BuffType::LINKEN)};
  EXPECT_EQ(bot.PickOffer(run, offers), 2);
  EXPECT_EQ(bot.PickOffer(run, std::span(offers, 2)), 1);
}

// Scripted battles: one wave of one kind of monster walking at a hero who
// stands still, at a fixed seed, counted from the event log.
class ScriptedBattleTest : public HeadlessBattleTest {
 protected:
  struct Tally {
    int monsterHits = 0, heroHits = 0, kills = 0, spawned = 0;
    std::string line;
  };
  // A step to start the battle, then still.
  struct StandStill : BattleInput {
    glm::vec2 Stick(HeadlessBattle& battle) override { return battle.ticks() < 2 ? glm::vec2(1, 0) : glm::vec2(0, 0); }
  };

  // Without `touchHurts` a monster touching the hero does not hurt it: only
  // the monsters' weapons do.
  static Tally Play(const std::string& monster, int count, std::vector<Text> weapons, bool touchHurts = true) {
    BattleRandom::SetSeedOverride(7);
    Ref<BattleData> battle = Level("C1_L1", 1, 0);
    auto unit = New<WaveUnitData>();
    unit->Unit = monster;
    unit->Num = count;
    unit->Interval = 0.5f;
    unit->IntervalRadius = 1;
    unit->MinDis = 3;
    unit->MaxDis = 5;
    auto wave = New<WaveData>();
    wave->Units = NewList<Ref<WaveUnitData>>({unit});
    battle->waves = NewList<Ref<WaveData>>({wave});
    battle->vuKhi = NewList<Text>(std::move(weapons));
    HeadlessBattle run;
    Tally tally;
    run.SetEventSink([&](const BattleEvent& e) {
      if (e.kind == BattleEventKind::Hit) (e.team == 0 ? tally.heroHits : tally.monsterHits) += 1;
      tally.kills += e.kind == BattleEventKind::Killed;
      tally.spawned += e.kind == BattleEventKind::UnitSpawned;
    });
    run.Start(battle);
    if (!touchHurts) run.manager().GetHero()->gameObject().GetComponent<PlayerHitbox>()->SetEnabled(false);
    StandStill still;
    tally.line = run.Run(still, 600).Line();
    return tally;
  }

  // The monster's plain template, armed with its row of the weapon table,
  // which it fires at the hero as it walks.
  static void Arm(const std::string& monster) {
    const std::string path = std::string(VuskWaveSpawner::kUnitTemplatePrefix) + monster;
    const engine::TemplatePtr plain = engine::Templates::Get(path);
    const engine::TemplatePtr weapon = engine::Templates::Get("Weapons/" + monster);
    ASSERT_TRUE(plain && weapon) << monster;
    engine::Templates::Register(path, [plain, weapon](engine::TemplateBuild& build) {
      plain->build(build);
      engine::GameObject& root = build.root();
      engine::GameObject* hand = BattleTemplates::Instantiate(*weapon, &root);
      hand->SetActive(true);
      auto* vukhi = hand->GetComponent<VukhiCls>();
      vukhi->SetOwner(root.GetComponent<DonViChienDau>());
      root.GetComponent<DonViQuai>()->vukhis.push_back(vukhi);
      root.AddComponent<AutoFireWhenMoving>()->vuKhi = vukhi;
    });
  }
};

// Each shipped hero-side weapon alone in the hero's hands: it hits and kills.
TEST_F(ScriptedBattleTest, EachShippedHeroWeaponHitsAndKills) {
  struct Case {
    const char* weapon;
    int hits, kills;  // at least, within the ticks
  } cases[] = {
      {"SungLuc", 6, 3},       // bullet
      {"Pet_Chuot", 4, 2},     // growing bullet
      {"HeroMeoMun", 6, 3},    // crossbow bolt
      {"Pet_Ca", 2, 1},        // whale
      {"Pet_Soi", 6, 3},       // returning axe
      {"Pet_Ech", 4, 2},       // water balloon and its burst
      {"KiemGo", 5, 2},        // sword
      {"KiemDong", 6, 3},      // spinning axe
      {"KiemBac", 3, 1},       // scythe
      {"KiemVang", 4, 2},      // hammer
      {"KiemKimCuong", 6, 3},  // fist and its small fists
      {"Pet_Chim", 4, 1},      // eagle
      {"Pet_Rong", 5, 2},      // fireball
      {"HeroMeoTrang", 6, 3},  // shotgun and its pellets
      {"HeroMeoCam", 7, 3},    // chain lightning
      {"HeroMeoDen", 3, 1},    // laser
  };
  for (const Case& c : cases) {
    const Tally tally = Play("ZomThuong", 6, {std::string(c.weapon)});
    EXPECT_GE(tally.monsterHits, c.hits) << c.weapon << ": " << tally.line;
    EXPECT_GE(tally.kills, c.kills) << c.weapon << ": " << tally.line;
  }
}

// Each shipped monster weapon in the hands of its monster, against an
// unarmed hero: it hurts the hero.
TEST_F(ScriptedBattleTest, EachShippedMonsterWeaponHurtsTheHero) {
  struct Case {
    const char* monster;
    int heroHits;  // at least, within the ticks
    int spawned;   // monsters, the wave's 3 included
  } cases[] = {
      {"ZomThuong", 2, 3},       // hit box
      {"ZomNhanh", 2, 3},        // single blow
      {"ZomNem", 2, 3},          // grenade and its explosion
      {"ZomBeo", 2, 3},          // contact explosion
      {"ZomNo", 2, 3},           // explosion
      {"ZomThuongManh", 2, 3},   // dropping bullet
      {"ZomNhanhManh", 2, 3},    // bullet
      {"BossZomVua", 2, 3},      // rocket and its explosion
      {"BossZomBang", 2, 5},     // spawner bullet and the monsters it releases
      {"BossZomKhongLo", 2, 3},  // lingering zone
  };
  for (const Case& c : cases) {
    Arm(c.monster);
    const Tally tally = Play(c.monster, 3, {}, false);
    EXPECT_GE(tally.heroHits, c.heroHits) << c.monster << ": " << tally.line;
    EXPECT_EQ(tally.monsterHits, 0) << c.monster << ": never its own side";
    EXPECT_GE(tally.spawned, c.spawned) << c.monster << ": " << tally.line;
  }
}

}  // namespace

TEST_F(HeadlessBattleTest, EveryBossOfTheSampleDataHasAShippedTemplateWithWhatItsTreeNeeds) {
  HeadlessBattle run;  // a runtime to build on
  const std::set<std::string> bosses = SampleBosses();
  EXPECT_GE(bosses.size(), 3u);
  for (const std::string& boss : bosses) {
    const engine::TemplatePtr tmpl = engine::Templates::Get(std::string(VuskWaveSpawner::kUnitTemplatePrefix) + boss);
    ASSERT_TRUE(tmpl) << boss;
    engine::GameObject* copy = BattleTemplates::Instantiate(*tmpl, &run.scene());
    const auto* behavior = copy->GetComponent<BossBehavior>();
    ASSERT_NE(behavior, nullptr) << boss << " has the plain template";
    ASSERT_FALSE(behavior->treePath.empty()) << boss;
    // The tree's objects (the weapons it fires) are children of the boss.
    EXPECT_NO_THROW(BattleTaskKinds::LoadTree(behavior->treePath, *copy)) << boss;
    std::set<std::string> called;
    TemplatesCalled(ResourceJson(behavior->treePath), called);
    for (const std::string& path : called) EXPECT_TRUE(engine::Templates::Get(path)) << boss << " calls " << path;
    for (const auto& ref : copy->GetComponent<DonViQuai>()->vukhis) {
      const VukhiCls* weapon = ref.get();
      ASSERT_NE(weapon, nullptr) << boss;
      EXPECT_EQ(weapon->GetOwner(), copy->GetComponent<DonViChienDau>()) << boss;
    }
    engine::GameObject::Destroy(copy);
  }
}

TEST_F(HeadlessBattleTest, EachBossFightsWithItsTreeInItsHuntAtAFixedSeed) {
  struct Case {
    const char* level;
    const char* boss;
    std::vector<TreeAction> actions;
    std::vector<std::string> weapons;  // each fires at least once
  } cases[] = {
      {"ThoRen_BossZomKhongLo", "BossZomKhongLo", {TreeAction::Dash, TreeAction::Jump}, {"Gun"}},
      {"ThoRen_BossZomBang", "BossZomBang", {}, {"Gun", "GunLeft", "GunRight", "SnowGun"}},
      {"ThoRen_BossZomVua", "BossZomVua",
       {TreeAction::Dash, TreeAction::Summon, TreeAction::Transform, TreeAction::Reappear}, {"Gun"}},
  };
  for (const Case& c : cases) {
    BattleRandom::SetSeedOverride(5);
    HeadlessBattle run;
    BattleBot bot;
    std::map<TreeAction, int> actions;
    std::set<std::string> fired;
    engine::WeakRef<DonViChienDau> boss;
    int bossId = -1;
    run.SetEventSink([&](const BattleEvent& e) {
      if (e.kind == BattleEventKind::TreeAction && e.unit == bossId) ++actions[static_cast<TreeAction>(e.a)];
    });
    run.Start(Level(c.level, 1, 0));
    const auto done = [&] {
      for (TreeAction a : c.actions)
        if (!actions.count(a)) return false;
      return fired.size() == c.weapons.size();
    };
    // Until the tree has done all it should (at most 90 s of play).
    while (run.ticks() < 90 * 60 && !done() && run.Tick(bot)) {
      if (bossId < 0)
        for (DonViChienDau* unit : run.manager().Units())
          if (const auto* monster = unit->gameObject().GetComponent<DonViQuai>(); monster && monster->unitName == c.boss) {
            boss = unit;
            bossId = unit->UnitID;
            EXPECT_EQ(unit->gameObject().GetComponent<BossBehavior>()->treePath, std::string("Behavior/") + c.boss);
          }
      if (!boss) continue;
      // A dealer remembers the weapon that fired it last, also back in its pool.
      for (engine::GameObject* object : run.runtime().Objects()) {
        const auto* dealer = object->GetComponent<SatThuongCls>();
        const VukhiCls* weapon = dealer ? dealer->onDeactiveDan.get() : nullptr;
        if (weapon && weapon->GetOwner() == boss.get()) fired.insert(weapon->gameObject().name());
      }
    }
    ASSERT_GE(bossId, 0) << c.level << " has no " << c.boss;
    for (TreeAction a : c.actions) EXPECT_GT(actions[a], 0) << c.boss << " action " << static_cast<int>(a);
    for (const std::string& w : c.weapons) EXPECT_TRUE(fired.count(w)) << c.boss << " weapon " << w;
    BattleRandom::SetSeedOverride(std::nullopt);
  }
}
