/*
 * Runs whole battles frame by frame and checks the rules of the battle manager: the day and night
 * clock, damage, kills, victory and defeat, target search, counters and pausing. Tests configure
 * waves or units first, start the battle, make the first move, which lets time run, and then step
 * until a state is reached. The manager, the spawner and the player share one battle, so kills and
 * finished waves together decide the end. Open decisions hold the time scale at 0, and the final
 * result is itself such a decision. Step limits are in frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Battle/BattleFixture.h"
#include "Battle/DonViQuai.h"
#include "Engine/Time.h"
#include "ShareClientServer/GameConstants.h"

namespace {

class QuanlyManchoiTest : public BattleFixture {
 protected:
  // A wave of single monsters, one entry per unit name.
  static Ref<WaveData> Wave(float spawnTime, std::vector<std::string> units) {
    auto wave = New<WaveData>();
    wave->SpawnTime = spawnTime;
    wave->Units = NewList<Ref<WaveUnitData>>();
    for (const std::string& name : units) {
      auto entry = New<WaveUnitData>();
      entry->Unit = name;
      // One monster per entry, so the spawned list follows the order of the names and tests can
      // address monsters by index.
      entry->Num = 1;
      entry->MinDis = entry->MaxDis = 20;
      wave->Units->push_back(entry);
    }
    return wave;
  }
  // Waves whose monsters are bare units: a "Boss..." name makes a boss;
  // "Nothing" has no template.
  void UseWaves(Ref<BattleData> battle, std::vector<Ref<WaveData>> waves) {
    // Templates are created before the list is moved from below. This has to be called before
    // Start, because the spawner works from the battle's waves.
    for (const Ref<WaveData>& wave : waves)
      for (const Ref<WaveUnitData>& entry : *wave->Units)
        if (*entry->Unit != "Nothing") MonsterTemplate(*entry->Unit);
    battle->waves = NewList<Ref<WaveData>>(std::move(waves));
  }
  void Kill(DonViChienDau* unit) {
    // Far more than any monster's HP here. Going through ApplyDamage, instead of setting CurrentHP
    // to 0, makes the manager count the kill, leave drops and check for victory.
    SatThuongDT hit = HitFrom(hero, *unit, 1000000);
    manager->ApplyDamage(hit, unit);
  }
  // 0 means that no end decision is open yet, 1 a victory and 2 a defeat.
  int EndResult() const {
    const BattleDecision* end = manager->Decisions().Find(DecisionKind::End);
    return end ? end->result : 0;
  }
};

TEST_F(QuanlyManchoiTest, TheClockStandsUntilTheFirstMoveThenRunsDayAndNight) {
  Ref<BattleData> battle = MakeBattle(90);
  UseWaves(battle, {Wave(0, {"ZomThuong"})});
  Start(battle);
  // About 167 s, longer than the 90 s of day and 60 s of night together, so a clock that ran early
  // would show.
  Step(10000);
  EXPECT_EQ(manager->State(), BattleState::Started);
  EXPECT_EQ(manager->dayElapsed(), 0.0) << "no time passes before the first move";
  EXPECT_TRUE(spawner->startedWaves().empty()) << "no wave starts";
  EXPECT_EQ(manager->GetDayTimeLeft(), 90);

  FirstMove();
  EXPECT_EQ(manager->State(), BattleState::FirstAct);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  Step(1);
  EXPECT_EQ(spawner->startedWaves().size(), 1u) << "a wave at 0 s starts on the first running frame";
  // The wave has started, but its first monster takes some more frames to appear.
  ASSERT_TRUE(StepUntil([&] { return !spawned.empty(); }, 200));
  DonViChienDau* monster = spawned.front();
  // The first frame of night: the factor is still 1; 3 s later it is 2.
  ASSERT_TRUE(StepUntil([&] { return manager->GetDayTimeLeft() == 0; }, 6000));
  const double nightfall = manager->dayElapsed();
  EXPECT_NEAR(nightfall, 90.0, 1.0 / 60);
  EXPECT_EQ(CountEvents(BattleEventKind::NightStarted), 1);
  EXPECT_FLOAT_EQ(manager->unitTimeScale(), 1.f);
  // The factor climbs evenly from 1 to 2 over 3 s: 90 frames are 1.5 s and give 1.5. The 91 frames
  // that follow pass the 3 s mark, after which it stays at 2.
  Step(90);
  EXPECT_NEAR(manager->unitTimeScale(), 1.5f, 0.01f);
  Step(91);
  EXPECT_FLOAT_EQ(manager->unitTimeScale(), 2.f);
  EXPECT_FLOAT_EQ(monster->TimeScale, 2.f) << "live monsters run by the factor";
  // The state changes 3 s before the night's end, 90 + 60 - 3 = 147. On the first frame past that
  // mark a little under 3 s remain, which is reported as the whole number 2.
  ASSERT_TRUE(StepUntil([&] { return manager->State() == BattleState::NightTimeOver; }, 6000));
  EXPECT_NEAR(manager->dayElapsed(), 147.0, 1.0 / 30);
  EXPECT_EQ(manager->GetNightTimeLeft(), 2);
  EXPECT_FALSE(manager->OpenPause()) << "the pause menu no longer opens";
  ASSERT_TRUE(StepUntil([&] { return manager->State() == BattleState::Ended; }, 600));
  EXPECT_NEAR(manager->dayElapsed(), 150.0, 1.0 / 30);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), battle::kSlowMotionTimeScale);
  // The battle has ended, but the result is held back while the slow motion plays.
  EXPECT_FALSE(manager->Decisions().IsOpen(DecisionKind::End));
  StepSeconds(0.5);
  EXPECT_EQ(EndResult(), 2) << "the night ran out: defeat, 0.5 s later";
  EXPECT_EQ(manager->Decisions().Find(DecisionKind::End)->text, battle::kNightOverTextKey);
}

TEST_F(QuanlyManchoiTest, AWorldBossBattleEndsWithItsDay) {
  Start(MakeBattle(10, 1, BattleMod::TheGioi));
  FirstMove();
  // 700 frames are about 11.7 s, enough for the 10 s of day. Unlike a night that runs out, this
  // end opens its decision in the same frame, so no further step is needed before reading the
  // result.
  ASSERT_TRUE(StepUntil([&] { return manager->State() == BattleState::Ended; }, 700));
  EXPECT_NEAR(manager->dayElapsed(), 10.0, 1.0 / 60);
  EXPECT_EQ(EndResult(), 2);
  EXPECT_EQ(CountEvents(BattleEventKind::NightStarted), 0) << "its night never comes";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the end holds the battle paused";
}

TEST_F(QuanlyManchoiTest, TheReviveBlastBringsDaylight) {
  // By night: the day is lengthened so that Params[0] = 10 s lie ahead.
  Start(MakeBattle(90));
  FirstMove();
  // 130.6 s is 40.6 s into the night. Adding 10 gives 140.6, which is rounded to a day length of
  // 141; the odd fraction tells rounding from cutting off.
  ASSERT_TRUE(StepUntil([&] { return manager->dayElapsed() >= 130.6; }, 10000));
  const double elapsed = manager->dayElapsed();
  manager->ExplodeRevive({0, 0});
  EXPECT_EQ(manager->DayLength(), static_cast<int>(std::nearbyint(elapsed + 10)));
  EXPECT_EQ(manager->DayLength(), 141);
  EXPECT_EQ(CountEvents(BattleEventKind::DayStarted), 1);
  Step(61);
  EXPECT_FLOAT_EQ(manager->unitTimeScale(), 1.f) << "back to 1 within 1 s";
  // About 19.4 of the night's 60 s were unused at the blast and are still to come after the added
  // daylight.
  EXPECT_GT(manager->nightLeft(), 0) << "the night keeps what was left";

}

TEST_F(QuanlyManchoiTest, TheReviveBlastByDayAddsItsSeconds) {
  Start(MakeBattle(90));
  FirstMove();
  // By day the seconds are simply added to what is left: 20 + 10 = 30.
  ASSERT_TRUE(StepUntil([&] { return manager->GetDayTimeLeft() == 20; }, 10000));
  manager->ExplodeRevive({0, 0});
  EXPECT_EQ(manager->GetDayTimeLeft(), 30);
}

TEST_F(QuanlyManchoiTest, HitsOnTheHeroGrowWithBossNightAndKind) {
  struct Case {
    const char* name;
    int32_t incBoss;
    bool fromBoss;
    float nightScale;  // 0: by day
    std::string source;
    int64_t atk;
    int64_t expected;
  } cases[] = {
      {"a boss's 1 doubles", 100, true, 0, "ZomThuong", 1, 2},
      {"half a boss bonus of 1 adds nothing", 50, true, 0, "ZomThuong", 1, 1},
      {"a boss's 50 becomes 100", 100, true, 0, "ZomThuong", 50, 100},
      {"the tenfold kind", 100, false, 0, std::string(battle::kTenfoldMonster), 7, 70},
      {"night 1.125 rounds to 112 %", 100, false, 1.125f, "ZomThuong", 333, 372},
      {"night 1.5", 100, false, 1.5f, "ZomThuong", 333, 499},
      {"a boss's 50 at full night", 100, true, 2.f, "ZomThuong", 50, 200},
  };
  // The boss bonus comes first and the night factor after it: 50 becomes 100, then 200. The night
  // factor works in whole percent and drops fractions: 333 * 112 / 100 = 372.96 gives 372, and 333
  // * 1.5 = 499.5 gives 499.
  for (const Case& c : cases) {
    Fresh();  // a battle of its own
    ConfigManager::Game->IncBossATK = c.incBoss;
    manager->NightTimeScale = c.nightScale > 0 ? c.nightScale : 2.f;
    // A day of 1 s followed by 5 s of stepping is 4 s into the night, past the 3 s climb, so the
    // full night factor applies. With a day of 90 s the hit lands in daylight and NightTimeScale
    // has no effect.
    Start(MakeBattle(c.nightScale > 0 ? 1 : 90), Stats(100000, 0));
    FirstMove();
    if (c.nightScale > 0) StepSeconds(5);
    DonViChienDau* source = MakeMonster({5, 0}, Stats(100, c.atk), c.fromBoss ? 2 : 0, c.source);
    // The unit's name is what marks the tenfold kind, so the monster needs this component with its
    // name filled in before the hit.
    source->gameObject().AddComponent<DonViQuai>()->unitName = c.source;
    SatThuongDT hit = HitFrom(source, *hero, c.atk);
    hit.TeamID = -1;  // any team at or below 0 hits the hero
    manager->ApplyDamage(hit);
    EXPECT_EQ(hero->CurrentHP, 100000 - c.expected) << c.name;
  }
}

TEST_F(QuanlyManchoiTest, ALandedHitPausesHitsOnTheHeroOutsideTheTutorial) {
  for (int chapter : {0, 1}) {
    Fresh();
    Start(MakeBattle(90, chapter));
    FirstMove();
    SatThuongDT hit = HitFrom(nullptr, *hero, 10);
    // NotHUD hides the number of hits on monsters; on the hero it makes no difference.
    hit.NotHUD = true;
    manager->ApplyDamage(hit);
    Step();
    // One frame after the first hit. In chapter 0 both land, 1000 - 10 - 10 = 980; in chapter 1
    // the second falls into the pause and neither hurts nor shows a number.
    manager->ApplyDamage(hit);
    EXPECT_EQ(hero->CurrentHP, chapter == 0 ? 980 : 990) << "chapter " << chapter;
    EXPECT_EQ(CountEvents(BattleEventKind::DamageNumber), chapter == 0 ? 2 : 1) << "the hero always shows a number";
  }
}

TEST_F(QuanlyManchoiTest, HitsOnMonstersPushCountAndShowTheirNumber) {
  StartDefault();
  FirstMove();
  struct Case {
    float knockBack, resistance;
    int32_t type;
    bool notHud;
    float pushed;
  } cases[] = {{3, 0, 0, false, 3}, {3, 5, 0, false, 0}, {3, 5, -1, true, 3}, {3, 1, 0, false, 2}};
  int64_t total = 0;
  int numbers = 0;
  // The push is the knock-back less the resistance and never below 0: 3 - 1 = 2, while 3 against 5
  // gives 0. A hit of type -1 ignores the resistance and pushes the full 3.
  for (const Case& c : cases) {
    UnitStat stats = Stats(1000, 0);
    stats.KNOCK_BACK_RES = c.resistance;
    DonViChienDau* unit = MakeMonster({10, 0}, stats);
    SatThuongDT hit = HitFrom(hero, *unit, 25);
    hit.KnockBack = c.knockBack;
    hit.Type = c.type;
    hit.NotHUD = c.notHud;
    // The push leads away from this point. With the unit at x = 10 it runs along +x alone, so
    // comparing x is enough.
    hit.SrcPos = {0, 0};
    manager->ApplyDamage(hit);
    // The push is carried out over the following frames, not inside ApplyDamage.
    Step(10);
    EXPECT_NEAR(unit->Position().x, 10 + c.pushed, 1e-4f) << c.knockBack << " against " << c.resistance;
    total += 25;
    numbers += c.notHud ? 0 : 1;
  }
  EXPECT_EQ(manager->GetCounters().at(std::string(consts::WorldBossScoreKey)), total) << "every landed hit counts";
  EXPECT_EQ(CountEvents(BattleEventKind::DamageNumber), numbers) << "no number when NotHUD";

  // A caller that empties the counters mid-battle: the next hits count
  // from nothing into a new entry.
  manager->GetCounters().clear();
  DonViChienDau* unit = MakeMonster({-10, 0}, Stats(1000, 0));
  for (int i = 0; i < 2; ++i) manager->ApplyDamage(HitFrom(hero, *unit, 25));
  EXPECT_EQ(manager->GetCounters().at(std::string(consts::WorldBossScoreKey)), 50);
}

TEST_F(QuanlyManchoiTest, AKillLeavesDropsOrAChestAndTheBodyGoesLater) {
  StartDefault();
  FirstMove();
  struct Case {
    int count;
    ExpDropType type;
    bool chest;
    std::size_t drops;
    int64_t exp;
  } cases[] = {{1, ExpDropType::Normal, false, 1, 40},
               {3, ExpDropType::Big, false, 3, 200},
               {0, ExpDropType::Normal, false, 0, 0},
               {2, ExpDropType::Normal, true, 0, 0}};
  // The drop type sets the EXP of each single drop, not a total to be shared: three Big drops
  // carry 200 each. A chest carrier leaves its chest in place of drops, even with a drop count of
  // 2.
  for (const Case& c : cases) {
    // Drops of earlier cases stay on the ground, so only the ones added by this kill are looked
    // at.
    const std::size_t before = player->GroundDrops().size();
    DonViChienDau* unit = MakeMonster({20, 20});
    unit->m_ExpDropCount = c.count;
    unit->m_ExpDropType = c.type;
    if (c.chest) unit->SetChestCarrier(true);
    MakeMonster({-20, -20});  // someone still alive: no victory
    Kill(unit);
    // The unit leaves the registry at once, but its object lives on for a while, which is why the
    // pointer may still be used further down.
    EXPECT_EQ(manager->GetUnit(unit->UnitID, 1), nullptr) << "out of play at once";
    ASSERT_EQ(player->GroundDrops().size() - before, c.drops);
    Step(10);
    for (std::size_t i = before; i < player->GroundDrops().size(); ++i) {
      const auto& drop = player->GroundDrops()[i];
      EXPECT_EQ(static_cast<const UnitExpDrop&>(*drop).EXP, c.exp);
      const glm::vec3 p = drop->Visuals.front()->transform().position();
      const float d = std::hypot(p.x - 20.f, p.y - 20.f);
      if (c.count == 1) {
        EXPECT_EQ(d, 0.f) << "a single drop lies on the corpse";
      } else {
        EXPECT_LE(d, 1.f) << "several scatter within 1";
      }
    }
    // The event count runs over the whole battle; it fits each case because the chest carrier
    // comes last.
    EXPECT_EQ(CountEvents(BattleEventKind::ChestSpawned), c.chest ? 1 : 0);
    // A weak reference turns empty when the object is destroyed, so the last check does not touch
    // a dangling pointer.
    engine::WeakRef<engine::GameObject> body(&unit->gameObject());
    StepSeconds(1.7);  // 1.87 s after the kill
    EXPECT_TRUE(body->activeSelf());
    // 10 frames + 1.7 s + 0.2 s make 2.07 s, just past the hiding. The further second makes 3.07
    // s, just past the destruction.
    StepSeconds(0.2);
    EXPECT_FALSE(body->activeSelf()) << "hidden 2 s of real time after the kill";
    StepSeconds(1.0);
    EXPECT_FALSE(body) << "destroyed 3 s of game time after the kill";
  }
  // One kill for each of the four cases; the bystanders were never killed.
  EXPECT_EQ(manager->GetCounters().at(std::string(consts::KillCountKey)), 4);
}

TEST_F(QuanlyManchoiTest, TheLastMonsterOfTheLastWaveWinsTwoSecondsLater) {
  Ref<BattleData> battle = MakeBattle();
  UseWaves(battle, {Wave(0, {"ZomThuong"})});
  Start(battle);
  FirstMove();
  // A kill wins only when no wave has monsters left to bring, so the test waits for the waves
  // before it strikes.
  ASSERT_TRUE(StepUntil([&] { return spawner->AllWavesDone(); }, 200));
  Kill(spawned.front());
  EXPECT_EQ(manager->State(), BattleState::Ended) << "checked in the frame of the kill";
  // 1.9 s and then 0.2 s more enclose the 2 s between the winning kill and the opening of the
  // result.
  StepSeconds(1.9);
  EXPECT_EQ(EndResult(), 0);
  StepSeconds(0.2);
  EXPECT_EQ(EndResult(), 1);
}

TEST_F(QuanlyManchoiTest, NoMonsterAtAllWinsAfterTheLastWave) {
  Ref<BattleData> battle = MakeBattle();
  UseWaves(battle, {Wave(0, {"Nothing"})});
  Start(battle);
  FirstMove();
  ASSERT_TRUE(StepUntil([&] { return manager->State() == BattleState::Ended; }, 600));
  // The entry without a template is skipped; the victory check comes 1 s
  // after the wave's routine has ended.
  EXPECT_GT(manager->dayElapsed(), 1.0);
  EXPECT_LT(manager->dayElapsed(), 1.2);
}

TEST_F(QuanlyManchoiTest, TheLastBossWinsOnlyOnceEveryBossWaveIsOver) {
  // Wave 0: a boss and a minion; wave 1 (at 30 s): another boss.
  Ref<BattleData> battle = MakeBattle();
  UseWaves(battle, {Wave(0, {"BossZomA", "ZomThuong"}), Wave(30, {"BossZomB"})});
  Start(battle);
  FirstMove();
  ASSERT_TRUE(StepUntil([&] { return spawned.size() == 1; }, 200));
  // Wave 0 is still bringing its minion and wave 1 has not begun, so neither this kill nor the end
  // of wave 0 may win the battle.
  Kill(spawned[0]);
  ASSERT_TRUE(StepUntil([&] { return spawned.size() == 2; }, 200));
  EXPECT_NE(manager->State(), BattleState::Ended) << "a later wave still holds a boss";
  // 3000 frames are 50 s, enough for the wave due at 30 s. The spawned list then holds the first
  // boss, the minion and the second boss.
  ASSERT_TRUE(StepUntil([&] { return spawned.size() == 3; }, 3000));
  EXPECT_NE(manager->State(), BattleState::Ended);
  Kill(spawned[2]);
  EXPECT_EQ(manager->State(), BattleState::Ended) << "the last boss wins with a minion alive";
  StepSeconds(2.1);
  EXPECT_EQ(EndResult(), 1);
}

TEST_F(QuanlyManchoiTest, ABossKilledBeforeItsWaveFinishedWinsWhenTheWaveEnds) {
  Ref<BattleData> battle = MakeBattle();
  UseWaves(battle, {Wave(0, {"BossZomA", "ZomThuong", "ZomThuong"})});
  Start(battle);
  FirstMove();
  ASSERT_TRUE(StepUntil([&] { return spawned.size() == 1; }, 200));
  // Killed while two minions of the same wave are still to come. The victory waits for the wave's
  // routine to finish, and then the living minions do not prevent it.
  Kill(spawned[0]);
  EXPECT_NE(manager->State(), BattleState::Ended);
  ASSERT_TRUE(StepUntil([&] { return manager->State() == BattleState::Ended; }, 400));
  EXPECT_EQ(spawned.size(), 3u) << "won when the boss's wave finished";
}

TEST_F(QuanlyManchoiTest, TargetQueriesSkipHiddenAndDeadUnitsAndTheRadiusItself) {
  StartDefault();
  FirstMove();
  DonViChienDau* atRadius = MakeMonster({5, 0});
  DonViChienDau* first = MakeMonster({0, 3});
  DonViChienDau* tie = MakeMonster({3, 0});
  DonViChienDau* hidden = MakeMonster({1, 0});
  DonViChienDau* dead = MakeMonster({0, 1});
  manager->HideUnit(*hidden);
  dead->CurrentHP = 0;
  // Both first and tie are 3 away. The hidden and the dead unit are nearer, at distance 1, and
  // would win if they were not skipped.
  EXPECT_EQ(manager->FindNearestEnemy({0, 0}, 5), first) << "a tie goes to the earlier registered";
  // The unit at {5, 0} is exactly 0.5 away, and the search takes only distances strictly below the
  // radius.
  EXPECT_EQ(manager->FindNearestEnemy({5.5f, 0}, 0.5f), nullptr) << "a unit exactly at the radius is not found";
  EXPECT_EQ(manager->FindNearestEnemy({5.5f, 0}, 0.51f), atRadius);
  manager->ShowUnit(*hidden);
  EXPECT_EQ(manager->FindNearestEnemy({0, 0}, 5), hidden);
  // Within 4 units lie first, tie and the unit shown again. The one at distance 5 is out of reach
  // and the dead one stays excluded, so repeated draws must never return either.
  for (int i = 0; i < 50; ++i) {
    DonViChienDau* r = manager->FindRandomEnemy({0, 0}, 4);
    EXPECT_TRUE(r == first || r == tie || r == hidden);
  }
  EXPECT_EQ(manager->FindRandomEnemy({100, 100}, 1), nullptr);
}

TEST_F(QuanlyManchoiTest, TheNightOverlayNeedsNoHero) {
  // Has to be set before StartBattle, which then runs the battle without a hero.
  BattleHooks::Get().spawnHero = [](const BattleData&, std::span<const StatMod>) { return nullptr; };
  engine::GameObject* overlay = engine::GameObject::Create("Night", scene);
  manager->mNightEff = overlay;
  // With a day of 1 s, the 3 s stepped below end 2 s into the night, when the overlay must be
  // showing.
  player->StartBattle(MakeBattle(1));
  FirstMove();
  StepSeconds(3);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(manager->GetHero(), nullptr);
}

TEST_F(QuanlyManchoiTest, ZombieCountersKeepTheirFirstValueUnderTheCodeName) {
  ConfigManager::ZomDex = New<ZomDexConfig>();
  ConfigManager::ZomDex->realCodename = NewMap<std::string, Text>();
  ConfigManager::ZomDex->realCodename->insert_or_assign("ZomThuongManh", Text("ZomThuong"));
  StartDefault();
  // Recording looks up the code name first, so ZomThuongManh is counted under ZomThuong. That key
  // already holds 5 and is left alone, neither raised nor reset; a name without an entry in the
  // map is used as it stands.
  manager->GetCounters()["ZomThuong_seen"] = 5;
  manager->RecordZomSeen("ZomThuongManh");
  manager->RecordZomKilled("ZomNhanh");
  EXPECT_EQ(manager->GetCounters().at("ZomThuong_seen"), 5);
  EXPECT_EQ(manager->GetCounters().at("ZomNhanh_killed"), 1);
}

TEST_F(QuanlyManchoiTest, DecisionsHoldThePauseTogether) {
  StartDefault();
  FirstMove();
  EXPECT_TRUE(manager->OpenPause());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  const int choice = manager->Decisions().Open(DecisionKind::PowerUpChoice);
  // Closing one decision does not restart time while another is open; the scale returns to 1 with
  // the last one. Open returns the id by which a single decision is closed.
  manager->ClosePause();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the choice is still open";
  manager->Decisions().Close(choice);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_TRUE(manager->OpenPause());
  // Quitting works from within the open pause, and the result is there at once, without a delay.
  manager->QuitBattle();
  EXPECT_EQ(manager->State(), BattleState::Ended);
  EXPECT_EQ(EndResult(), 2) << "leaving is a defeat";
}

TEST_F(QuanlyManchoiTest, APauseOpenedBeforeTheStartHoldsThroughIt) {
  ASSERT_EQ(manager->State(), BattleState::None);
  EXPECT_TRUE(manager->OpenPause()) << "the back key works while the battle loads";
  EXPECT_FALSE(manager->OpenPause()) << "one pause at a time";
  StartDefault();
  EXPECT_EQ(manager->State(), BattleState::Started);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the start does not run under the open pause";
  manager->ClosePause();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(QuanlyManchoiTest, WithoutAReviveRowTheBlastStillEndsTheSlowMotion) {
  StartDefault();
  FirstMove();
  // The blast takes its seconds of daylight from this row. With the row gone it adds none, but it
  // still has to undo the slow motion set by OnHeroDown, or the battle would go on slowed down.
  std::erase_if(*ConfigManager::Game->Buffs, [](const BuffStat& row) { return row.Type == BuffType::REVIVE; });
  manager->OnHeroDown();
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), battle::kSlowMotionTimeScale);
  manager->ExplodeRevive({0, 0});
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(manager->DayLength(), 90) << "no daylight without the row";
}

TEST_F(QuanlyManchoiTest, AMonsterDestroyedWhileRegisteredLeavesTheRegistry) {
  StartDefault();
  FirstMove();
  DonViChienDau* unit = MakeMonster({1, 0});
  const int id = unit->UnitID;
  // Destroyed directly, without a kill. The registry must drop the unit by itself, or the searches
  // would go on handing out a pointer to a dead object.
  engine::GameObject::Destroy(&unit->gameObject());
  Step();
  EXPECT_EQ(manager->GetUnit(id, 1), nullptr);
  EXPECT_TRUE(manager->Units().empty());
  EXPECT_EQ(manager->FindNearestEnemy({0, 0}, 5), nullptr);
}

TEST_F(QuanlyManchoiTest, AWaveWhoseRoutineIsCutShortNoLongerRuns) {
  Ref<BattleData> battle = MakeBattle();
  UseWaves(battle, {Wave(0, {"ZomThuong", "ZomThuong", "ZomThuong"})});
  Start(battle);
  FirstMove();
  ASSERT_TRUE(StepUntil([&] { return spawned.size() == 1; }, 200));
  ASSERT_EQ(spawner->runningWaves().size(), 1u);
  // Only one of three monsters has appeared. If the stopped wave still counted as running,
  // AllWavesDone would stay false and the battle could not be won.
  spawner->gameObject().SetActive(false);  // its routine stops
  EXPECT_TRUE(spawner->runningWaves().empty());
  EXPECT_TRUE(spawner->AllWavesDone()) << "a victory stays possible";
}

TEST_F(QuanlyManchoiTest, ADayOfNoLengthShowsItsProgressAsFull) {
  Start(MakeBattle(0));
  // A day of 0 s offers no length to measure progress against, so the full value is reported,
  // which is 95 here and not 100.
  EXPECT_FLOAT_EQ(manager->GetProgressPercent(), 95.f);
}

}  // namespace
