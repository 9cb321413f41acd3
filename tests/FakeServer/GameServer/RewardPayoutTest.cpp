/*
 * Exercises RewardPayout against a database that holds one newly created gamer. A test passes a
 * map of reward keys and amounts together with a UserInfo, then compares up to three results: the
 * processed copy that comes back, the lists and currencies filled into the UserInfo, and the rows
 * read again from the tables. Configuration, clock and random source are global state, so the
 * fixture holds scoped objects for the first two and seeds the third before each test body. Tests
 * that need exact draws swap in a weight table, drop rates or a counting source of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/GrownUpUI.h"
#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/TestDatabase.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "FakeServer/GameServer/RewardPayout.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

using engine::DateTime;

// Counts the draws asked for; doubles are 0.5, integers the lower bound.
class CountingSource : public RandomUtils::Source {
 public:
  // The seed-box test makes a new source for each case, so the count begins at 0 each time.
  int doubles = 0;
  double NextDouble() override {
    ++doubles;
    return 0.5;
  }
  // Integer draws are left uncounted, so the number compared in the seed-box test is that of the
  // double draws alone.
  int32_t NextInt(int32_t a, int32_t) override { return a; }
};

// The configuration has to be loaded before the database is made and the gamer created. Tests may
// then change ConfigManager's tables freely, within the scope of the config member.
class GrantRewardTest : public DatabaseTest {
 protected:
  void SetUp() override {
    {
      // The inner block ends the log capture as soon as loading is done, so messages from the test
      // itself are not captured.
      engine::ScopedLogCapture quiet;
      ConfigManager::LoadConfigs();
    }
    // Fatal on purpose: tests dereference Vuon for HatRarity and SeedDropRate, and googletest
    // skips the body after a fatal failure in SetUp.
    ASSERT_NE(ConfigManager::Vuon, nullptr) << "the shipped configuration";
    db = MakeDatabase();
    gid = GamerUI::CreateGamer(std::string("Tom"), std::string("English"), std::string("Android"))->GID;
    // Seeded last, so the draws of a test begin at the same point whatever the setup above has
    // drawn.
    RandomUtils::Seed(7);
  }

  // Carries nothing but the GID. A fresh one for each grant keeps the lists of an earlier grant
  // out of the next answer.
  Ref<UserInfo> Info() const {
    auto info = New<UserInfo>();
    info->GID = gid;
    return info;
  }
  // A missing row and a stored 0 both read as 0.
  int32_t Material(const std::string& name) const {
    Ref<MaterialData> row = MaterialUI::Get(gid, name);
    return row ? row->Num : 0;
  }
  // Answers null when the gamer has no row for the track, so callers assert on it before reading
  // VIP or SUPER.
  Ref<GrownUpData> StoredTrack(std::string_view track) const {
    const auto rows = GrownUpUI::GetAll(gid);
    for (const auto& row : *rows)
      if (row->Name == std::string(track)) return row;
    return nullptr;
  }

  // Constructed before SetUp runs, so both the loading and a test's own edits fall within its
  // scope.
  ConfigManager::ScopedState config;
  TimeUtils::FrozenClock clock{DateTime(2024, 6, 10, 12, 0, 0)};
  // Replaced in the reload test, where the old database is destroyed before a new one is made.
  FakeServerDataBase* db = nullptr;
  int64_t gid = 0;
};

TEST_F(GrantRewardTest, EveryKindOfKeyIsPaidAndCoinsSurviveAReload) {
  // With a single entry in the table both lucky draws must give M_LuckyStone, which makes the
  // expected 2 exact.
  ConfigManager::WeightTable = NewMap<std::string, float>();
  ConfigManager::WeightTable->insert_or_assign("M_LuckyStone", 1.f);

  // What an amount means depends on its key: a quantity for Gem, the item's level for KiemGo, a
  // number of cards for Pet_Soi.
  GeneralReward reward(CardReward{
      {"Gem", 10},
      {"Gold", 20},
      {"Coin", 30},
      {"M_TicketThanDen", 2},
      {"VP_Stone", 3},
      {"KiemGo", 5},
      {"HeroMeoDen", 1},
      {"Pet_Soi", 3},
      {"LuckyDraw", 2},
      {"HopHatRandom", 3},
      {"HopHat1", 2},
      {"HopHatJunk", 4},
      {"Pass_GrownUpThanDen_Vip", 1},
      {"Pass_GrownUpChapter_Super", 1},
      {"DailyOffer_Gem7", 1},
  });
  auto chest = New<ChestReward>();
  // Adds to the reward's own 10 gems, so the gamer must end with 15.
  chest->AddReward("Gem", 5);
  chest->AddReward("M_TicketPet", 1);
  chest->AddReward("Pet_Ca", 4);  // a chest's keys are paid plainly: no pet
  reward.Chests = NewList<Ref<ChestReward>>({chest});
  const GeneralReward original = reward;

  Ref<UserInfo> info = Info();
  Ref<GeneralReward> paid = RewardPayout::GrantReward(info, reward, "test", true, 0);
  ASSERT_NE(paid, nullptr);
  EXPECT_EQ(reward, original) << "the caller's reward is not changed";

  // The processed copy: draws and boxes expanded, an unknown box kept.
  EXPECT_FALSE(paid->contains("LuckyDraw"));
  EXPECT_EQ(paid->GetReward("M_LuckyStone"), 2);
  EXPECT_FALSE(paid->contains("HopHatRandom"));
  EXPECT_FALSE(paid->contains("HopHat1"));
  EXPECT_EQ(paid->GetReward("HopHatJunk"), 4);
  int64_t seeds = 0;
  // Which seeds come out is random, but their sum is not: 3 from HopHatRandom and 2 from HopHat1
  // make 5.
  for (const auto& [seed, rarity] : *ConfigManager::Vuon->HatRarity) seeds += paid->GetReward(seed);
  EXPECT_EQ(seeds, 5);
  // A lower bound, because the random box may roll the same seed on top of the 2 from HopHat1.
  EXPECT_GE(paid->GetReward("M_HatCaChua"), 2) << "the box of rarity 1 holds the one Uncommon seed";
  ASSERT_NE(info->Rewards, nullptr);
  ASSERT_EQ(info->Rewards->size(), 1u);
  EXPECT_EQ((*info->Rewards)[0], paid);

  // Currencies, in the answer and stored.
  ASSERT_NE(info->Gamer, nullptr);
  EXPECT_EQ(info->Gamer->Gem, 15);
  EXPECT_EQ(info->Gamer->Gold, 20);
  EXPECT_EQ(info->Gamer->Coin, 30);
  Ref<GamerData> stored = GamerUI::Get(gid);
  EXPECT_EQ(stored->Gem, 15);
  EXPECT_EQ(stored->Gold, 20);
  EXPECT_EQ(stored->Coin, 30);
  EXPECT_EQ(stored->BattlePoint, info->Gamer->BattlePoint) << "recomputed after the pet cards";

  // Materials of every prefix, from the reward and its chest.
  EXPECT_EQ(Material("M_TicketThanDen"), 2);
  EXPECT_EQ(Material("VP_Stone"), 3);
  EXPECT_EQ(Material("M_TicketPet"), 1);
  EXPECT_EQ(Material("M_LuckyStone"), 2);
  // The number of these seeds varies with the draws, so the stored row is checked against the
  // processed copy instead of a constant.
  EXPECT_EQ(Material("M_HatCaChua"), paid->GetReward("M_HatCaChua"));

  // The item at the amount's level, the hero, the pet.
  ASSERT_NE(info->ListItems, nullptr);
  ASSERT_EQ(info->ListItems->size(), 1u);
  const Ref<ItemData> item = info->ListItems->front();
  EXPECT_EQ(item->Name, std::string("KiemGo"));
  EXPECT_EQ(item->Level, 5);
  EXPECT_EQ(item->GID, gid);
  ASSERT_TRUE(item->ID.has_value());
  ASSERT_EQ(ItemUI::GetAll(gid)->size(), 1u);
  EXPECT_EQ(ItemUI::GetAll(gid)->front()->ID, item->ID);
  ASSERT_EQ(HeroUI::GetAll(gid)->size(), 1u);
  EXPECT_EQ(HeroUI::GetAll(gid)->front()->Name, std::string("HeroMeoDen"));
  Ref<PetData> pet = PetUI::FindByName(gid, "Pet_Soi");
  ASSERT_NE(pet, nullptr);
  // Of the 3 cards one makes the pet and the other 2 stay as cards.
  EXPECT_EQ(pet->CardNumber, 2);
  EXPECT_EQ(pet->Level, 1);
  EXPECT_EQ(pet->Rarity, 2);
  EXPECT_EQ(PetUI::FindByName(gid, "Pet_Ca"), nullptr);
  ASSERT_NE(info->ListPets, nullptr);
  EXPECT_EQ(info->ListPets->size(), 1u);

  // Passes and the daily offer.
  ASSERT_NE(StoredTrack(GrownUpData::GrownUpType[0]), nullptr);
  // The Vip key sets one flag of its track and leaves SUPER alone; the Super key below belongs to
  // the other track.
  EXPECT_TRUE(StoredTrack(GrownUpData::GrownUpType[0])->VIP);
  EXPECT_FALSE(StoredTrack(GrownUpData::GrownUpType[0])->SUPER);
  ASSERT_NE(StoredTrack(GrownUpData::GrownUpType[1]), nullptr);
  EXPECT_TRUE(StoredTrack(GrownUpData::GrownUpType[1])->SUPER);
  ASSERT_NE(info->DailyRewardOffers, nullptr);
  ASSERT_EQ(info->DailyRewardOffers->size(), 1u);
  EXPECT_EQ(info->DailyRewardOffers->front()->Name, std::string("DailyOffer_Gem7"));
  EXPECT_EQ(info->DailyRewardOffers->front()->lastIndex, -1);

  // Saved with the tables and read back by a new database.
  DestroyDatabase(db);
  // From here the rows come from what the old database saved, so the expected totals are the same
  // as before the reload.
  db = MakeDatabase();
  ASSERT_TRUE(db->IsLoaded());
  stored = GamerUI::Get(gid);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Coin, 30);
  EXPECT_EQ(stored->Gem, 15);
  EXPECT_EQ(stored->Gold, 20);
  EXPECT_EQ(Material("M_TicketThanDen"), 2);
}

TEST_F(GrantRewardTest, TheBonusRaisesGemsAndFirstPrefixMaterialsOnly) {
  struct Case {
    const char* key;
    int64_t amount;
    int16_t bonus;
    int64_t paid;
  } cases[] = {
      {"Gem", 25, 10, 27},  // 2.5 rounds to 2
      {"Gem", 35, 10, 39},  // 3.5 rounds to 4
      {"Gem", 25, 0, 25},
      {"Gem", 10, -50, 5},
      {"M_TicketThanDen", 25, 10, 27},
      {"VP_Stone", 25, 10, 25},
      {"Gold", 100, 10, 100},
      {"Coin", 100, 10, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " " << c.amount << " +" << c.bonus << "%");
    GeneralReward reward(CardReward{{c.key, c.amount}});
    // Reads the returned copy, not the stored balance: the cases share one gamer, whose gems add
    // up from case to case. The bonus is a percentage and may be negative, as 10 gems at -50 give
    // 5. Halves round to the even number.
    EXPECT_EQ(RewardPayout::GrantReward(Info(), reward, "test", false, c.bonus)->GetReward(c.key), c.paid);
  }
}

TEST_F(GrantRewardTest, PetCardsMakeAPetOrAddToIt) {
  // Written straight to the table, so that Pet_Ech exists at level 2 with 5 cards before the
  // grant. Its 3 new cards then all count, giving 8, and the level stays.
  auto owned = New<PetData>();
  owned->GID = gid;
  owned->Name = std::string("Pet_Ech");
  owned->Level = 2;
  owned->CardNumber = 5;
  PetUI::Upsert(owned);
  struct Case {
    const char* pet;
    int64_t cards;
    int64_t cardNumber;
    int32_t level;
  } cases[] = {{"Pet_Chuot", 1, 0, 1}, {"Pet_Chim", 3, 2, 1}, {"Pet_Ech", 3, 8, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pet);
    RewardPayout::GrantReward(Info(), GeneralReward(CardReward{{c.pet, c.cards}}), "test", false, 0);
    Ref<PetData> pet = PetUI::FindByName(gid, c.pet);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->CardNumber, c.cardNumber);
    EXPECT_EQ(pet->Level, c.level);
  }
  // A pet key that names no known pet makes the grant throw instead of being passed over.
  EXPECT_THROW(RewardPayout::GrantReward(Info(), GeneralReward(CardReward{{"Pet_Unknown", 1}}), "test", false, 0),
               std::runtime_error);
}

TEST_F(GrantRewardTest, ItemsAreMadeAtTheAmountsLevelOrThePlayers) {
  struct Case {
    int64_t amount;
    int32_t playerLevel;
    int32_t itemLevel;
  } cases[] = {{5, 7, 5}, {0, 7, 7}, {-2, 7, 7}, {0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "amount " << c.amount << ", player level " << c.playerLevel);
    // An amount above 0 is the level itself; 0 or less falls back to the player's level, and a
    // player at level 0 still gets an item of level 1.
    GamerUI::SetExpLevel(gid, 0, c.playerLevel);
    Ref<UserInfo> info = Info();
    const std::vector<std::string> ids = RewardPayout::GrantItems(info, CardReward{{"KiemGo", c.amount}});
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(info->ListItems->back()->Level, c.itemLevel);
    EXPECT_EQ(info->ListItems->back()->ID, ids[0]);
  }
}

TEST_F(GrantRewardTest, AHeroThePlayerOwnsIsNotAddedAgain) {
  // The first grant makes the player an owner. GrantHeroes is then called directly because its
  // result lists the heroes it added, which must be none.
  RewardPayout::GrantReward(Info(), GeneralReward(CardReward{{"HeroMeoDen", 1}}), "test", false, 0);
  Ref<UserInfo> info = Info();
  EXPECT_TRUE(RewardPayout::GrantHeroes(info, CardReward{{"HeroMeoDen", 1}}).empty());
  EXPECT_EQ(HeroUI::GetAll(gid)->size(), 1u);
}

TEST_F(GrantRewardTest, SeedsSplitByTheirWeights) {
  ConfigManager::Vuon->SeedDropRate = NewList<int32_t>({60, 30, 10});
  EXPECT_EQ(RewardPayout::SplitSeedCounts(100, 0), (std::vector<int32_t>{60, 30, 10}));
  // Starting at index 1 leaves the weights 30 and 10, a sum of 40: 100 * 30 / 40 = 75 and 100 * 10
  // / 40 = 25.
  EXPECT_EQ(RewardPayout::SplitSeedCounts(100, 1), (std::vector<int32_t>{75, 25}));
  EXPECT_EQ(RewardPayout::SplitSeedCounts(0, 0), (std::vector<int32_t>{0, 0, 0}));
  // Weights that sum to 0 give no shares at all, unlike a count of 0, which gives a 0 for each
  // weight.
  ConfigManager::Vuon->SeedDropRate = NewList<int32_t>({0, 0});
  EXPECT_TRUE(RewardPayout::SplitSeedCounts(100, 0).empty());
}

TEST_F(GrantRewardTest, SmallSeedBoxesRollEachSeedLargeOnesSplit) {
  // For 11 seeds the shares 6.6, 3.3 and 1.1 are cut to 6, 3 and 1. That makes 10, so one seed is
  // left to draw. 100 seeds split into 60, 30 and 10 with no rest.
  ConfigManager::Vuon->SeedDropRate = NewList<int32_t>({60, 30, 10});
  struct Case {
    int64_t seeds;
    int draws;  // rarity draws: one per seed up to 10, else one per seed the split leaves over
  } cases[] = {{1, 1}, {10, 10}, {11, 1}, {100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seeds);
    auto source = std::make_shared<CountingSource>();
    RandomUtils::ScopedSource scoped(source);
    Ref<GeneralReward> paid = RewardPayout::GrantReward(
        Info(), GeneralReward(CardReward{{"HopHatRandom", c.seeds}}), "test", false, 0);
    EXPECT_EQ(source->doubles, c.draws);
    int64_t total = 0;
    // The box key itself is gone from the copy, so the sum over its keys is the number of seeds
    // paid.
    for (const auto& [key, amount] : *paid) total += amount;
    EXPECT_EQ(total, c.seeds);
  }
  EXPECT_THROW(RewardPayout::RandomSeedName(7), std::runtime_error) << "no seed of that rarity";
}

TEST_F(GrantRewardTest, ALuckyDrawWithoutWeightsFails) {
  ConfigManager::WeightTable = nullptr;
  EXPECT_THROW(RewardPayout::GrantReward(Info(), GeneralReward(CardReward{{"LuckyDraw", 1}}), "test", false, 0),
               std::runtime_error);
  // A null UserInfo is reported as invalid_argument, a different type from the runtime_error of a
  // missing weight table.
  EXPECT_THROW(RewardPayout::GrantReward(nullptr, GeneralReward(), "test", false, 0), std::invalid_argument);
}

}  // namespace
