/*
 * Checks which power-ups are offered on a level-up, how a kind is turned into concrete values, and
 * what a pick does. Most tests replace the configured buff rows by a small table, let the group
 * prepare three offers and compare the kinds drawn. Weight, cap, unlock chapter and battle mode
 * decide who may be drawn, and STATS_UP fills the slots left over. The table has to be set after
 * the battle has started and before the offer is prepared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Battle/BattleFixture.h"
#include "Battle/BattleRandom.h"
#include "Battle/PowerUpGroup.h"
#include "Engine/Random.h"

namespace {

class PowerUpGroupTest : public BattleFixture {
 protected:
  struct Kind {
    // The defaults leave a kind uncapped and unlocked from the start, so a test names only the
    // limits it is about.
    BuffType type;
    int32_t rate;
    int32_t maxCount = 0;
    int32_t unlock = 0;
  };
  // The rules' power-ups become these kinds (with the fixture's parameters)
  // and the STATS_UP row, which is never drawn on its own.
  void UseKinds(std::vector<Kind> kinds) {
    const Ref<GameConfig> rules = TestRules();
    auto rows = NewList<BuffStat>();
    for (const Kind& k : kinds) {
      // Starts from the configured row so that Params stay intact; only the drawing rules are
      // overwritten.
      BuffStat row = ConfigManager::GetBuff(k.type);
      row.RandomRate = k.rate;
      row.MaxCount = k.maxCount;
      row.ChapUnlock = k.unlock;
      rows->push_back(row);
    }
    BuffStat stats = ConfigManager::GetBuff(BuffType::STATS_UP);
    stats.RandomRate = 0;
    rows->push_back(stats);
    // Swapped in last, so that the GetBuff calls above never look into a half-built table.
    ConfigManager::Game->Buffs = rows;
  }
  // Prepares a fresh offer on each call and returns its kinds in the order drawn; nothing is
  // picked, so the hero's buffs and the caps stay as they were.
  std::vector<BuffType> Offer() {
    group->Prepare(3);
    std::vector<BuffType> types;
    for (const BuffData& d : group->offeredBuffs()) types.push_back(d.Buff);
    return types;
  }
  // Created while the fixture is constructed, before any battle starts. Tests that call Fresh()
  // create the group again afterwards.
  PowerUpGroup* group = engine::GameObject::Create("PowerUps")->AddComponent<PowerUpGroup>();
};

TEST_F(PowerUpGroupTest, ThreeDistinctKindsAreDrawnByWeight) {
  StartDefault();
  UseKinds({{BuffType::GIANT, 10}, {BuffType::SUPER_CRIT, 0}, {BuffType::BERSERK, 30}, {BuffType::EVASION_BUILD, 60}});
  std::set<std::vector<BuffType>> orders;
  int evasionFirst = 0;
  // EVASION_BUILD has 60 of the total weight of 100, so about 120 of 200 offers should start with
  // it; 90 and 150 bound that loosely. Three kinds allow six orders, of which at least three must
  // turn up.
  for (int i = 0; i < 200; ++i) {
    std::vector<BuffType> offer = Offer();
    orders.insert(offer);
    evasionFirst += offer[0] == BuffType::EVASION_BUILD ? 1 : 0;
    // Sorted only after the order has been recorded, so that the comparison looks at the set of
    // kinds alone. The expected list has to follow the enum's own order.
    std::sort(offer.begin(), offer.end());
    EXPECT_EQ(offer, (std::vector<BuffType>{BuffType::GIANT, BuffType::BERSERK, BuffType::EVASION_BUILD}))
        << "the kinds of weight 10, 30 and 60, never the one of weight 0";
  }
  EXPECT_GT(orders.size(), 2u) << "in a random order";
  EXPECT_GT(evasionFirst, 90) << "the heaviest kind comes first most often (60 %)";
  EXPECT_LT(evasionFirst, 150);
}

TEST_F(PowerUpGroupTest, AKindHeldUpToItsCapIsNotOfferedAndNoCapMeansNone) {
  StartDefault();
  // The caps of 0 and less both leave a kind uncapped.
  UseKinds({{BuffType::GIANT, 10, 2}, {BuffType::SUPER_CRIT, 10, 0}, {BuffType::PET_POWER, 10, -1}});
  // GIANT reaches its cap of 2, while the two uncapped kinds are held three times each and must
  // still be offered. That leaves two kinds for three slots, so STATS_UP takes the last one.
  for (BuffType type : {BuffType::GIANT, BuffType::GIANT, BuffType::SUPER_CRIT, BuffType::SUPER_CRIT,
                        BuffType::SUPER_CRIT, BuffType::PET_POWER, BuffType::PET_POWER, BuffType::PET_POWER})
    hero->AddBuff(BuffData{type});
  for (int i = 0; i < 20; ++i) {
    std::vector<BuffType> offer = Offer();
    EXPECT_EQ(std::count(offer.begin(), offer.end(), BuffType::GIANT), 0) << "held twice with a cap of 2";
    EXPECT_EQ(std::count(offer.begin(), offer.end(), BuffType::SUPER_CRIT), 1) << "cap 0";
    EXPECT_EQ(std::count(offer.begin(), offer.end(), BuffType::PET_POWER), 1) << "cap -1";
    EXPECT_EQ(std::count(offer.begin(), offer.end(), BuffType::STATS_UP), 1) << "the fallback fills the third";
  }
}

TEST_F(PowerUpGroupTest, AWorldBossBattleOffersNoRevive) {
  const std::pair<BattleMod, bool> cases[] = {{BattleMod::Normal, true}, {BattleMod::TheGioi, false}};
  for (const auto& [mod, revive] : cases) {
    Fresh();
    group = engine::GameObject::Create("PowerUps")->AddComponent<PowerUpGroup>();
    Start(MakeBattle(90, 1, mod));
    // REVIVE outweighs the others 1000 to 3, so in a normal battle it is practically certain to
    // show up within 20 offers. The three light kinds can fill an offer by themselves when it is
    // barred.
    UseKinds({{BuffType::REVIVE, 1000}, {BuffType::GIANT, 1}, {BuffType::BERSERK, 1}, {BuffType::LINKEN, 1}});
    int offered = 0;
    for (int i = 0; i < 20; ++i) {
      const std::vector<BuffType> offer = Offer();
      offered += static_cast<int>(std::count(offer.begin(), offer.end(), BuffType::REVIVE));
    }
    EXPECT_EQ(offered > 0, revive) << engine::EnumName(mod);
  }
}

TEST_F(PowerUpGroupTest, OneEligibleKindIsFollowedByStatsUpTwice) {
  StartDefault();
  UseKinds({{BuffType::GIANT, 10}, {BuffType::BERSERK, 10, 1}});
  hero->AddBuff(BuffData{BuffType::BERSERK});
  // BERSERK is at its cap of 1, which leaves GIANT alone. STATS_UP may repeat within an offer,
  // unlike the drawn kinds, and comes after them.
  EXPECT_EQ(Offer(), (std::vector<BuffType>{BuffType::GIANT, BuffType::STATS_UP, BuffType::STATS_UP}));
}

TEST_F(PowerUpGroupTest, AKindUnlocksAtItsChapterAndLevel) {
  const struct {
    int chapter, level;
    bool unlocked;
  } cases[] = {{2, 2, false}, {2, 3, true}, {3, 0, true}, {1, 9, false}};
  // The unlock value packs the chapter and the level index as chapter * 100 + level: 203 is
  // chapter 2, level 3. So 2/2 gives 202 and stays locked, 3/0 gives 300 and is open, and 1/9
  // gives only 109.
  for (const auto& c : cases) {
    Fresh();
    group = engine::GameObject::Create("PowerUps")->AddComponent<PowerUpGroup>();
    Ref<BattleData> battle = MakeBattle(90, c.chapter);
    battle->LvlIdx = c.level;
    Start(battle);
    UseKinds({{BuffType::GIANT, 10, 0, 203}, {BuffType::BERSERK, 10}});
    const std::vector<BuffType> offer = Offer();
    const bool found = std::find(offer.begin(), offer.end(), BuffType::GIANT) != offer.end();
    EXPECT_EQ(found, c.unlocked) << "chapter " << c.chapter << ", level index " << c.level;
  }
}

TEST_F(PowerUpGroupTest, EveryKindBecomesItsPowerUp) {
  StartDefault();
  // The fixture's rows: RANGE_UP {20, 150, 10}, LINKEN {30, 10}, REVIVE {10, 300, 50}, GIANT {15, 30}.
  EXPECT_EQ(group->MakeBuffData(BuffType::RANGE_UP), (BuffData{BuffType::RANGE_UP, 20, 150, 10, 0}));
  // LINKEN and REVIVE scale their first parameter by 100 (30 becomes 3000, 10 becomes 1000) and
  // copy the others. RANGE_UP and GIANT are copied unchanged, and values without a parameter stay
  // 0.
  EXPECT_EQ(group->MakeBuffData(BuffType::LINKEN), (BuffData{BuffType::LINKEN, 3000, 10, 0, 0}));
  EXPECT_EQ(group->MakeBuffData(BuffType::REVIVE), (BuffData{BuffType::REVIVE, 1000, 300, 50, 0}));
  EXPECT_EQ(group->MakeBuffData(BuffType::GIANT), (BuffData{BuffType::GIANT, 15, 30, 0, 0}));
  EXPECT_EQ(group->MakeBuffData(BuffType::MELEE_BUILD), (BuffData{BuffType::MELEE_BUILD, 10, 0, 0, 0}));
}

TEST_F(PowerUpGroupTest, StatsUpSplitsTwoDifferentStatsFromTheBattlesOwnStream) {
  StartDefault();
  BuffStat row = ConfigManager::GetBuff(BuffType::STATS_UP);
  // With 30, 30 in front the stat named first gets 30 % of its amount and the second 70 %. ATK has
  // 1000 to share out, hence 300 or 700; REGEN has 10, hence 3 or 7, which is then taken as a
  // percentage of the hero's HP.
  row.Params = NewList<int32_t>({30, 30, static_cast<int32_t>(StatKind::ATK), 1000,
                                 static_cast<int32_t>(StatKind::REGEN), 10});
  ConfigManager::Game->Buffs = NewList<BuffStat>({row});
  const int32_t atk = static_cast<int32_t>(StatKind::ATK), regen = static_cast<int32_t>(StatKind::REGEN);
  // Split 30 / 70; the hero has 1000 HP: REGEN 7 % of it is 70 hit points, 3 % is 30.
  const BuffData first{BuffType::STATS_UP, atk, 300, regen, 70};
  const BuffData second{BuffType::STATS_UP, regen, 30, atk, 700};
  std::set<std::pair<int32_t, int32_t>> seen;
  // Seeding, reading one number and seeding again puts the engine's generator back to where that
  // number comes next. If MakeBuffData drew from it even once, the read after the loop would
  // differ from this one.
  engine::Random::InitState(42);
  const int before = engine::Random::Range(0, 1000000);
  engine::Random::InitState(42);
  for (int i = 0; i < 30; ++i) {
    const BuffData d = group->MakeBuffData(BuffType::STATS_UP);
    EXPECT_TRUE(d == first || d == second) << d.P1 << " " << d.P2 << " " << d.P3 << " " << d.P4;
    seen.insert({d.P1, d.P3});
  }
  EXPECT_EQ(seen.size(), 2u) << "either pair comes first";
  EXPECT_EQ(engine::Random::Range(0, 1000000), before) << "the engine's random numbers are left alone";

  // The same battle seed gives the same power-ups.
  std::vector<BuffData> runs[2];
  // Each run builds a new battle and a new group, then gathers five offers of three, so order and
  // values are compared as well as kinds.
  for (std::vector<BuffData>& run : runs) {
    Fresh();
    group = engine::GameObject::Create("PowerUps")->AddComponent<PowerUpGroup>();
    StartDefault();
    for (int i = 0; i < 5; ++i) {
      group->Prepare(3);
      run.insert(run.end(), group->offeredBuffs().begin(), group->offeredBuffs().end());
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(PowerUpGroupTest, OnlyTheFirstPickOfAnOfferCounts) {
  StartDefault();
  UseKinds({{BuffType::GIANT, 10}, {BuffType::BERSERK, 10}, {BuffType::SUPER_CRIT, 10}});
  // Two level-ups are waiting, so the end of the test can tell one used up from both used up.
  player->AddPendingLevelUps(2);
  manager->Decisions().Open(DecisionKind::PowerUpChoice);
  group->Prepare(3);
  const BuffType picked = group->offeredBuffs()[1].Buff;
  group->PickBuff(1);
  EXPECT_TRUE(group->picked());
  EXPECT_EQ(hero->CountBuff(picked), 1) << "the pick reaches the hero";
  EXPECT_FALSE(manager->Decisions().IsOpen(DecisionKind::PowerUpChoice)) << "and closes the choice";
  // The choice is opened again so that the further clicks meet an open decision and are turned
  // away because this offer has already been picked from. Index 7 lies outside the three offers
  // and must do no harm either.
  manager->Decisions().Open(DecisionKind::PowerUpChoice);
  group->PickBuff(0);
  group->PickBuff(7);
  EXPECT_EQ(hero->BuffCount(), 1) << "later clicks of the same offer are ignored";
  EXPECT_EQ(player->pendingLevelUps(), 1);
}

}  // namespace
