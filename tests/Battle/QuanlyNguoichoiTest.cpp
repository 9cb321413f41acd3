/*
 * Drives the player's side of a battle through the shared fixture and checks experience, level-up
 * offers, weapon chests, ground drops, revives and the way a battle ends. The usual path is to
 * build a BattleData, start it, make the first move, then call the player or deal damage through
 * the manager and step frames, because timed results such as drop flights and end decisions need
 * frames to pass. Results are read from hero and player state, from the manager's decisions and
 * from recorded battle events. Tests that need the client's answers install their own BattleHooks
 * callbacks, and the table-driven tests call Fresh() before a row starts its battle.
 */
#include <gtest/gtest.h>

#include "Battle/BattleEffect/HieuUngNhanVat.h"
#include "Battle/BattleFixture.h"
#include "Battle/ChestElite.h"
#include "Battle/UnitDropMovement.h"
#include "Engine/Jobs/Jobs.h"
#include "Engine/Time.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"

namespace {

class QuanlyNguoichoiTest : public BattleFixture {
 protected:
  std::vector<BattleEvent> Progress() const { return EventsOf(BattleEventKind::ExpProgress); }
  // A drop of `exp` lying at the point.
  std::shared_ptr<UnitDrop> LayDrop(glm::vec2 at, int64_t exp = 40) {
    // The drop is registered before it is placed, as the position goes on its first visual. The
    // pick-up tests measure distance from that visual, so moving it is what puts the drop in or
    // out of reach.
    auto drop = std::make_shared<UnitExpDrop>();
    drop->EXP = exp;
    player->RegisterDrop(drop, ExpDropType::Normal);
    drop->Visuals.front()->transform().SetPosition(glm::vec3(at, 0.f));
    return drop;
  }
  TestWeaponSlots* GiveSlots(std::vector<std::string> weapons) {
    // Needs a spawned hero, so call it only after the battle has started. The returned pointer
    // belongs to the hero's game object and must not be kept past that battle.
    auto* slots = hero->gameObject().AddComponent<TestWeaponSlots>();
    slots->weapons = std::move(weapons);
    return slots;
  }
};

TEST_F(QuanlyNguoichoiTest, ExperienceLevelsUpAgainstTheCumulativeNeed) {
  // Levels 2, 3 and 4 need 100, 300 and 600 experience in total, not per level. A gain of 350
  // therefore passes two levels and leaves the bar at 350 / 600, which is 583 thousandths. In the
  // tutorial 40 and 5 are halved one by one to 20 and 2, giving 22 of 100, or 220.
  struct Case {
    const char* name;
    const char* id;
    std::vector<int64_t> gains;
    int level, pending;
    int64_t exp, lastBar;  // lastBar: thousandths, -1 for no bar
  } cases[] = {
      {"one gain crosses two levels", "battle-1", {350}, 3, 2, 350, 583},
      {"exactly the need levels up", "battle-1", {100}, 2, 1, 100, 333},
      {"gains add up", "battle-1", {60, 60}, 2, 1, 120, 400},
      {"the tutorial halves, towards zero", consts::TutorialBattleId.data(), {40, 5}, 1, 0, 22, 220},
      {"at the cap it still adds, with no bar", "battle-1", {600, 50}, 4, 3, 650, -1},
  };
  for (const Case& c : cases) {
    Fresh();
    Ref<BattleData> battle = MakeBattle();
    battle->ID = std::string(c.id);
    Start(battle);
    FirstMove();
    for (int64_t gain : c.gains) player->GetExp(gain);
    EXPECT_EQ(player->battleLevel(), c.level) << c.name;
    EXPECT_EQ(player->pendingLevelUps(), c.pending) << c.name;
    EXPECT_EQ(player->GetBattleExp(), c.exp) << c.name;
    EXPECT_EQ(CountEvents(BattleEventKind::LevelUp), c.level - 1) << c.name;
    const std::vector<BattleEvent> bars = Progress();
    // Level 4 is the cap here. Bars sent on the way up are allowed, but the last one must carry a
    // level below the cap, so nothing may be sent for the 50 gained after reaching it.
    if (c.lastBar < 0) {
      EXPECT_TRUE(bars.empty() || bars.back().b < c.level) << c.name;
    } else {
      ASSERT_FALSE(bars.empty()) << c.name;
      EXPECT_EQ(bars.back().a, c.lastBar) << c.name;
    }
  }
}

TEST_F(QuanlyNguoichoiTest, LevelUpsAreOfferedOneChoiceAtATime) {
  StartDefault();
  FirstMove();
  // 350 experience is worth two level-ups, so one offer opens at once and a second has to wait.
  // The open offer holds the time scale at 0, yet the frames stepped below still run, which is how
  // the waiting offer could wrongly appear.
  player->GetExp(350);
  EXPECT_TRUE(manager->Decisions().IsOpen(DecisionKind::PowerUpChoice));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  Step(4);
  EXPECT_EQ(manager->Decisions().open().size(), 1u) << "only one choice opens";
  player->PickPowerUp(BuffData{BuffType::GIANT});
  EXPECT_EQ(hero->CountBuff(BuffType::GIANT), 1);
  EXPECT_FLOAT_EQ(hero->InvulnerableTime, 1.f) << "a pick makes the hero invulnerable for a moment";
  EXPECT_FALSE(manager->Decisions().IsOpen(DecisionKind::PowerUpChoice));
  Step(2);
  EXPECT_TRUE(manager->Decisions().IsOpen(DecisionKind::PowerUpChoice)) << "the next one, two frames later";
  player->PickPowerUp(BuffData{BuffType::GIANT});
  // Only one level-up was left before the two picks, so this extra one finds nothing to spend and
  // is ignored: the pending count stays at 0 and the chosen buffs stay at two.
  player->PickPowerUp(BuffData{BuffType::GIANT});
  EXPECT_EQ(player->pendingLevelUps(), 0);
  EXPECT_EQ(player->GetChosenBuffs().size(), 2u);
  Step(4);
  EXPECT_TRUE(manager->Decisions().open().empty());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  // A pick over the kind's cap uses the level-up and gives nothing.
  player->AddPendingLevelUps(1);
  // The hero already holds two GIANT buffs, which is the cap. ChooseBuff is called directly with
  // no frame in between, so no offer has to be open for the level-up to be spent.
  player->ChooseBuff(BuffData{BuffType::GIANT});
  EXPECT_EQ(hero->CountBuff(BuffType::GIANT), 2);
  EXPECT_EQ(player->pendingLevelUps(), 0);
}

TEST_F(QuanlyNguoichoiTest, WeaponChestsFillFreeSlotsThenGrantTheMissingExperience) {
  // Flights pair a weapon with the index of its target slot. When a chest cannot give a weapon, it
  // grants what is missing to the next level: from 30 that is 70, ending on 100. Halving the grant
  // in the tutorial would end on 65 instead.
  struct Case {
    const char* name;
    const char* id;
    std::vector<std::string> slots;
    std::vector<std::string> chestWeapons;
    int chests;
    std::vector<std::pair<std::string, int>> flights;
    int64_t expBefore, expAfter;
  } cases[] = {
      {"the first chest weapon into the first free slot", "battle-1", {"A", "", ""}, {"X", "Y"}, 1,
       {{"X", 1}}, 0, 0},
      {"two chests in one flight go to two slots", "battle-1", {"A", "", ""}, {"X", "Y"}, 2,
       {{"X", 1}, {"Y", 2}}, 0, 0},
      {"no free slot: the experience to the next level", "battle-1", {"A", "B"}, {"X"}, 1, {}, 30, 100},
      {"no chest weapon left: the same", "battle-1", {"A", ""}, {}, 1, {}, 30, 100},
      {"in the tutorial the grant is not halved", consts::TutorialBattleId.data(), {"A"}, {}, 1, {}, 30,
       100},
      {"at the level cap nothing", "battle-1", {"A"}, {}, 1, {}, 700, 700},
  };
  for (const Case& c : cases) {
    Fresh();
    Ref<BattleData> battle = MakeBattle();
    battle->ID = std::string(c.id);
    battle->ruongVuKhi = NewList<Text>();
    for (const std::string& w : c.chestWeapons) battle->ruongVuKhi->push_back(w);
    Start(battle);
    FirstMove();
    TestWeaponSlots* slots = GiveSlots(c.slots);
    player->blockLvlUp = false;
    // 700 lies past the 600 that level 4 needs, so the level is set by hand to match the
    // experience written directly below; the row then starts at the cap.
    if (c.expBefore >= 600) {
      player->SetBattleLevel(4);
    }
    player->SetBattleExp(c.expBefore);
    // The chests open with no frame between them, so the slot and weapon claimed by the first
    // flight must already count as taken while it is still in the air. X goes to slot 1 and Y to
    // slot 2.
    for (int i = 0; i < c.chests; ++i) player->OpenWeaponChest({3, 3});
    EXPECT_EQ(slots->flights, c.flights) << c.name;
    EXPECT_EQ(player->GetBattleExp(), c.expAfter) << c.name;
  }
}

TEST_F(QuanlyNguoichoiTest, AChestOpensWhenTheHeroComesNear) {
  Ref<BattleData> battle = MakeBattle();
  battle->ruongVuKhi = NewList<Text>({Text("X")});
  Start(battle);
  FirstMove();
  TestWeaponSlots* slots = GiveSlots({""});
  // Killing this carrier leaves the chest 5.5 from the hero at the origin. Moving the hero to x =
  // 1 cuts the distance to 4.5, so the two checks pin the opening radius between those values.
  DonViChienDau* carrier = MakeMonster({5.5f, 0});
  carrier->SetChestCarrier(true);
  MakeMonster({40, 40});
  manager->ApplyDamage(HitFrom(hero, *carrier, 100000), carrier);
  Step(2);
  EXPECT_TRUE(slots->flights.empty()) << "5.5 away: closed";
  hero->transform().SetPosition(glm::vec3(1, 0, 0));
  Step(2);
  EXPECT_EQ(slots->flights.size(), 1u);
  Step(2);
  EXPECT_EQ(slots->flights.size(), 1u) << "an open chest does nothing more";
}

TEST_F(QuanlyNguoichoiTest, DropsArePickedUpStrictlyInsideTheRadiusWidenedByRangeUp) {
  // The base radius is 3 and a drop at exactly that distance stays on the ground. One RANGE_UP
  // widens it by half to 4.5; the rows with two show that a second adds nothing, since 4.5 is
  // still out of reach.
  struct Case {
    int rangeUps;
    float distance;
    bool picked;
  } cases[] = {{0, 3.f, false}, {0, 2.99f, true}, {1, 4.5f, false}, {1, 4.49f, true}, {2, 4.49f, true},
               {2, 4.5f, false}};
  for (const Case& c : cases) {
    Fresh();
    StartDefault();
    FirstMove();
    for (int i = 0; i < c.rangeUps; ++i) hero->AddBuff(BuffData{BuffType::RANGE_UP});
    LayDrop({c.distance, 0});
    Step();
    EXPECT_EQ(player->GroundDrops().empty(), c.picked) << c.rangeUps << " RANGE_UP at " << c.distance;
  }
}

TEST_F(QuanlyNguoichoiTest, AFieldOfDropsIsPickedNewestFirstAtAnyNumberOfThreads) {
  // Enough drops for the scan to run on the workers: every third one in reach.
  for (int workers : {1, 8}) {
    engine::jobs::SetWorkers(workers);
    Fresh();
    StartDefault();
    FirstMove();
    std::vector<int64_t> expected;
    for (int i = 0; i < 900; ++i) {
      // Near drops lie at most about 1.17 from the hero, as y never passes 0.6, well inside the
      // radius of 3; the others start at 5. That makes 300 picked and 600 left.
      const bool near = i % 3 == 0;
      const auto drop = LayDrop({near ? 1.f : 5.f, static_cast<float>(i % 7) * 0.1f});
      // Inserting at the front builds the list newest first. The order of pick-up must match it
      // with one worker or eight, so the threads may not influence the result.
      if (near) expected.insert(expected.begin(), drop->serial);
    }
    Step();
    std::vector<int64_t> picked;
    for (const BattleEvent& e : EventsOf(BattleEventKind::DropPicked)) picked.push_back(e.b);
    EXPECT_EQ(picked, expected) << workers << " threads";
    EXPECT_EQ(player->GroundDrops().size(), 600u) << workers << " threads";
  }
  // The worker count is set for the whole job system, not for one battle, so it is put back to 0
  // for whatever runs afterwards.
  engine::jobs::SetWorkers(0);
}

TEST_F(QuanlyNguoichoiTest, APickedDropFliesToTheHeroAndIsCreditedEvenWhilePaused) {
  StartDefault();
  FirstMove();
  std::shared_ptr<UnitDrop> drop = LayDrop({2, 0});
  engine::WeakRef<engine::GameObject> visual = drop->Visuals.front();
  manager->OpenPause();
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  // Pick-up and flight both have to work at time scale 0. The drop leaves the ground on this
  // frame, but its 40 experience arrives only at the end of the flight: not after 0.25 s, but by
  // 0.35 s.
  Step();
  EXPECT_TRUE(player->GroundDrops().empty());
  hero->transform().SetPosition(glm::vec3(-1, 0, 0));  // the hero moves while it flies
  StepSeconds(0.25);
  EXPECT_EQ(player->GetBattleExp(), 0);
  StepSeconds(0.1);
  EXPECT_EQ(player->GetBattleExp(), 40) << "credited 300 ms of real time later";
  EXPECT_FALSE(visual) << "its visual went back";
  EXPECT_EQ(CountEvents(BattleEventKind::DropCredited), 1);
}

TEST_F(QuanlyNguoichoiTest, ADropFollowsItsTargetAndAZeroFlightTakesATenth) {
  StartDefault();
  engine::GameObject* object = engine::GameObject::Create("drop", scene);
  auto* movement = object->AddComponent<UnitDropMovement>();
  // A flight time of 0 is replaced by 0.1 s instead of landing at once. The drop is still moving
  // after three frames and has arrived after six.
  movement->FlyToTarget(0, glm::vec3(6, 0, 0));
  Step(3);
  EXPECT_TRUE(movement->IsMoving());
  Step(3);
  EXPECT_FALSE(movement->IsMoving()) << "0.1 s";
  EXPECT_EQ(object->transform().position(), glm::vec3(6, 0, 0));
  // The target is passed as a transform, not as a fixed point, so the hero's move on the next line
  // has to bend a flight already under way. Nineteen frames cover its 0.3 s.
  movement->OnCollectorReached(0.3f, &hero->transform());
  hero->transform().SetPosition(glm::vec3(0, 4, 0));
  Step(19);
  EXPECT_EQ(object->transform().position(), glm::vec3(0, 4, 0)) << "it lands where the hero is now";
}

TEST_F(QuanlyNguoichoiTest, ADropConsumedWithoutAHeroGivesItsVisualBack) {
  // With no hero to fly to, consuming the drop must still release its visual. The battle is
  // started on the player directly, with a spawn hook that returns null.
  BattleHooks::Get().spawnHero = [](const BattleData&, std::span<const StatMod>) { return nullptr; };
  player->StartBattle(MakeBattle());
  std::shared_ptr<UnitDrop> drop = LayDrop({1, 1});
  engine::WeakRef<engine::GameObject> visual = drop->Visuals.front();
  player->ConsumDrop(drop);
  Step();
  EXPECT_FALSE(visual);
}

TEST_F(QuanlyNguoichoiTest, AFallWithoutReviveLeftGoesStraightToTheEnd) {
  // Three separate reasons rule out a revive offer: the one revive is used, the battle is the
  // tutorial, or its mode is TheGioi. The outcome is the same for all three: slow motion at once,
  // no decision at 1.9 s, and an End decision with result 2 by 2.1 s.
  struct Case {
    const char* name;
    int used;
    BattleMod mod;
    bool tutorial;
  } cases[] = {{"a revive used already", 1, BattleMod::Normal, false},
               {"the tutorial", 0, BattleMod::Normal, true},
               {"a world boss", 0, BattleMod::TheGioi, false}};
  for (const Case& c : cases) {
    Fresh();
    Ref<BattleData> battle = MakeBattle(90, 1, c.mod);
    battle->luotHS = c.used;
    if (c.tutorial) battle->ID = std::string(consts::TutorialBattleId);
    Start(battle);
    FirstMove();
    manager->ApplyDamage(HitFrom(nullptr, *hero, 100000));
    EXPECT_EQ(manager->State(), BattleState::Ended) << c.name;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), battle::kSlowMotionTimeScale) << c.name;
    StepSeconds(1.9);
    EXPECT_TRUE(manager->Decisions().open().empty()) << c.name;
    StepSeconds(0.2);
    const BattleDecision* end = manager->Decisions().Find(DecisionKind::End);
    ASSERT_NE(end, nullptr) << c.name;
    EXPECT_EQ(end->result, 2) << c.name;
  }
}

TEST_F(QuanlyNguoichoiTest, ARefusedReviveCountsAndEnds) {
  StartDefault();
  FirstMove();
  manager->ApplyDamage(HitFrom(nullptr, *hero, 100000));
  StepSeconds(1.05);
  ASSERT_TRUE(manager->Decisions().IsOpen(DecisionKind::Revive)) << "offered 1 s after the fall";
  // Refusing spends the revive just as accepting does, so the count goes to 1 and the End decision
  // follows without a second offer.
  player->RefuseRevive();
  EXPECT_EQ(player->reviveCount(), 1);
  StepSeconds(0.55);
  EXPECT_TRUE(manager->Decisions().IsOpen(DecisionKind::End));
}

TEST_F(QuanlyNguoichoiTest, ARevivedHeroAtNightBringsTheDayBackBlastsAndPicksUpItsLevelUps) {
  Start(MakeBattle(20));
  FirstMove();
  // Runs past the end of the day so that no day time is left. Without that, the later check for
  // daylight would pass even if the blast had changed nothing.
  ASSERT_TRUE(StepUntil([&] { return manager->dayElapsed() > 25; }, 4000));
  ASSERT_EQ(manager->GetDayTimeLeft(), 0);
  DonViChienDau* near = MakeMonster({2, 0}, Stats(100000, 0));
  DonViChienDau* far = MakeMonster({4, 0}, Stats(100000, 0));
  MakeMonster({30, 0}, Stats(100000, 0));  // outside the blast
  player->AddPendingLevelUps(1);  // waiting through the fall
  manager->ApplyDamage(HitFrom(near, *hero, 1000000));
  ASSERT_EQ(manager->State(), BattleState::Ended);
  StepSeconds(1.05);
  ASSERT_TRUE(manager->Decisions().IsOpen(DecisionKind::Revive));
  player->AcceptRevive();
  EXPECT_EQ(manager->State(), BattleState::FirstAct);
  EXPECT_TRUE(manager->Decisions().IsOpen(DecisionKind::PowerUpChoice)) << "the offer loop starts again";
  player->PickPowerUp(BuffData{BuffType::STATS_UP});
  StepSeconds(3.1);
  EXPECT_EQ(hero->CurrentHP, 500) << "stood up with REVIVE's share";
  EXPECT_GT(manager->GetDayTimeLeft(), 0) << "the blast brought daylight";
  // The blast reaches one monster per frame, nearest first, so the far one may be hit a frame
  // after the near one; the wait of up to ten frames allows for that.
  StepUntil([&] { return far->CurrentHP < 100000; }, 10);
  EXPECT_EQ(near->CurrentHP, 100000 - 300) << "300 % of the hero's 100 ATK";
  EXPECT_EQ(far->CurrentHP, 100000 - 300);
  const std::vector<BattleEvent> blast = EventsOf(BattleEventKind::ReviveBlast);
  ASSERT_EQ(blast.size(), 1u);
  // The event's first value is the number of monsters caught: those at 2 and 4, but not the one at
  // 30.
  EXPECT_EQ(blast.front().a, 2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "the slow motion is over";
}

TEST_F(QuanlyNguoichoiTest, TheEndSendsTheCountersAndLeavesWithTheAnswersReward) {
  struct Sent {
    int result = 0;
    BattleHooks::Counters counters;
  } sent;
  Ref<BattleData> answer = MakeBattle();
  // The answer carries 500 Gold while the battle itself holds 100, so the final check can tell
  // which of the two rewards was shown.
  answer->reward = New<CardReward>(CardReward{{"Gold", 500}});
  BattleHooks& hooks = BattleHooks::Get();
  hooks.requestFinish = [&](const BattleData&, int result, const BattleHooks::Counters& counters, auto done) {
    sent.result = result;
    sent.counters = counters;
    done(true, answer);
  };
  std::vector<std::string> placements;
  hooks.playerChapter = [] { return 3; };
  hooks.noAdToday = [] { return false; };
  hooks.showInterstitial = [&](std::string_view placement, std::function<void()> done) {
    placements.emplace_back(placement);
    done();
  };
  Ref<CardReward> shown;
  hooks.showReward = [&](const Ref<CardReward>& reward) { shown = reward; };
  std::vector<bool> screens;
  hooks.showScreen = [&](bool battleScreen) { screens.push_back(battleScreen); };

  Ref<BattleData> battle = MakeBattle();
  battle->reward = New<CardReward>(CardReward{{"Gold", 100}});
  battle->waves = NewList<Ref<WaveData>>();  // no waves to wait for
  Start(battle);
  FirstMove();
  DonViChienDau* monster = MakeMonster({10, 0});
  // With no waves left, killing the only monster wins the battle. The 1000 damage dealt here is
  // also what the score counter has to report.
  manager->ApplyDamage(HitFrom(hero, *monster, 1000), monster);
  StepSeconds(2.2);
  ASSERT_TRUE(manager->Decisions().IsOpen(DecisionKind::End));
  EXPECT_EQ(sent.result, 1);
  EXPECT_EQ(sent.counters.at(std::string(consts::KillCountKey)), 1) << "the counters go as Tk";
  EXPECT_EQ(sent.counters.at(std::string(consts::WorldBossScoreKey)), 1000);
  player->ContinueFromEnd("victory");
  EXPECT_EQ(placements, std::vector<std::string>{"victory"}) << "an interstitial from chapter 3";
  Step(3);
  EXPECT_EQ(QuanlyManchoi::instance(), nullptr) << "the battle scene is gone";
  // The manager went away with the battle scene, so the fixture's pointer is cleared before
  // anything can use it again.
  manager = nullptr;
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(shown, answer->reward) << "the answer's reward is shown";
  EXPECT_EQ(screens, (std::vector<bool>{true, false}));
}

TEST_F(QuanlyNguoichoiTest, AFailedFinishLeavesWithNoReward) {
  BattleHooks& hooks = BattleHooks::Get();
  hooks.requestFinish = [](const BattleData&, int, const BattleHooks::Counters&, auto done) { done(false, nullptr); };
  bool rewardShown = false;
  hooks.showReward = [&](const Ref<CardReward>&) { rewardShown = true; };
  std::vector<bool> screens;
  hooks.showScreen = [&](bool battleScreen) { screens.push_back(battleScreen); };
  Ref<BattleData> battle = MakeBattle();
  battle->reward = New<CardReward>(CardReward{{"Gold", 100}});  // what a granted finish would have brought
  battle->waves = NewList<Ref<WaveData>>();
  Start(battle);
  FirstMove();
  manager->Victory();
  StepSeconds(2.2);
  const BattleDecision* end = manager->Decisions().Find(DecisionKind::End);
  // A failed request still counts as answered, only with an empty answer. Leaving depends on the
  // first, showing a reward on the second.
  ASSERT_TRUE(end && end->answered);
  ASSERT_FALSE(end->answer);
  player->ContinueFromEnd("victory");
  Step(3);
  EXPECT_EQ(QuanlyManchoi::instance(), nullptr) << "the player still leaves";
  manager = nullptr;
  EXPECT_FALSE(rewardShown) << "nothing was granted, nothing is shown";
  EXPECT_EQ(screens, (std::vector<bool>{true, false}));
}

TEST_F(QuanlyNguoichoiTest, ARevivePaidThroughTheClientWaitsForItsAnswer) {
  std::function<void(bool)> answer;
  // The callback is stored rather than called, which lets the test choose when and how the request
  // is answered. Accepting again after a refusal sends a new request and stores a new callback.
  BattleHooks::Get().requestRevive = [&](const BattleData&, std::function<void(bool)> done) { answer = done; };
  StartDefault();
  FirstMove();
  manager->ApplyDamage(HitFrom(nullptr, *hero, 100000));
  StepSeconds(1.05);
  player->AcceptRevive();
  ASSERT_TRUE(answer);
  answer(false);
  EXPECT_TRUE(manager->Decisions().IsOpen(DecisionKind::Revive)) << "refused: the offer stays";
  EXPECT_EQ(player->reviveCount(), 0);
  player->AcceptRevive();
  answer(true);
  EXPECT_FALSE(manager->Decisions().IsOpen(DecisionKind::Revive));
  EXPECT_EQ(player->reviveCount(), 1);
  EXPECT_EQ(manager->State(), BattleState::FirstAct);
}

TEST_F(QuanlyNguoichoiTest, OnlyCampaignBattlesLogTheirStart) {
  std::vector<std::vector<int64_t>> logged;
  BattleHooks::Get().battlePoint = [] { return int64_t{4321}; };
  BattleHooks::Get().logBattleStart = [&](int32_t chapter, int32_t level, int64_t points, int64_t atk) {
    logged.push_back({chapter, level, points, atk});
  };
  // A start is logged only for a Normal battle with a chapter above 0; the second and third rows
  // each break one of these conditions.
  struct Case {
    int chapter;
    BattleMod mod;
    bool logs;
  } cases[] = {{2, BattleMod::Normal, true}, {0, BattleMod::Normal, false}, {2, BattleMod::ThoRen, false}};
  for (const Case& c : cases) {
    Fresh();
    logged.clear();
    Ref<BattleData> battle = MakeBattle(90, c.chapter, c.mod);
    battle->LvlIdx = 4;
    battle->chiSoNguoiChoi = NewList<Ref<StatModWrapper>>({New<StatModWrapper>(StatMod{StatKind::ATK, ModKind::ADD, 55})});
    Start(battle);
    ASSERT_EQ(logged.size(), c.logs ? 1u : 0u) << c.chapter;
    if (c.logs) {
      // LvlIdx counts from zero and the log from one, so 4 is sent as 5. The 55 is the ATK taken
      // from the battle's player stats.
      EXPECT_EQ(logged.front(), (std::vector<int64_t>{2, 5, 4321, 55}));
    }
  }
}

}  // namespace
