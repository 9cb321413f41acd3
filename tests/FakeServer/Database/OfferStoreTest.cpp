/*
 * Builds a player's offer list from a small shop configuration under a frozen clock, and checks
 * both the answered list and the rows it leaves in the table. The fixture makes the database,
 * installs the configuration and creates a player; most tests then build once, alter a row, a
 * counter or the developer flag, and build again, because renewal, refill and booster rules run
 * during a build. List and table differ on purpose: definitions are attached to the answered
 * entries alone, and sold-out rows stay stored but are not listed.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/DatabaseTexts.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/OfferStoreUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/RequestTransaction.h"
#include "FakeServer/Database/RewardAdsChestUI.h"
#include "FakeServer/Database/TestDatabase.h"
#include "ShareClientServer/CashShopUtils.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/OfferStoreConfig.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

TimeSpan Days(int32_t d) { return TimeSpan(d, 0, 0, 0); }

// One offer of each kind the builder tells apart; "shared_id" is both a hero
// and a farmer offer.
constexpr const char* kCashShop = R"({
  "KeyPrefix": "com.test",
  "AllOffers": {
    "gem_1": {"Bonus": 20}, "gold_1": {}, "coin_1": {}, "pack_1": {},
    "feature_open": {"MinuteOnStock": 60}, "feature_locked": {"MinuteOnStock": 60},
    "special_1": {}
  },
  "Booster": {"boost_a": {"ChapterUnlock": 3, "MinuteOnStock": 30},
              "boost_b": {"ChapterUnlock": 3, "MinuteOnStock": 30},
              "boost_c": {"ChapterUnlock": 4}},
  "Chapter": {"chap_1": {"ChapterUnlock": 1}, "chap_5": {"ChapterUnlock": 5}},
  "Hero": {"hero_1": {}, "shared_id": {}},
  "Premium": {"premium": {"Content": {"Gem": 1}}},
  "Farmer": {"farmer": {"Content": {"Gold": 7}}, "shared_id": {}},
  "DailyShop": {"daily_1": {"Bonus": 5}}
})";

class OfferStoreTest : public DatabaseTest {
 protected:
  void SetUp() override {
    MakeDatabase();
    CashShopUtils::SetConfig(boost::json::parse(kCashShop));
    // feature_open has no entry here and so is not gated, while 9999 lies far beyond the progress
    // a new player gets. The threshold of 4 is the number of defeats the booster test counts up
    // to.
    ConfigManager::GeneralSettings =
        boost::json::parse(R"({"FeatureUnlock": {"feature_locked": 9999}, "BoosterLossThreshold": 4})");
    gid = NewPlayer();
  }

  // Progress 3, 2 decides which gated offers appear: chap_1 needs 1 and is shown, chap_5 needs 5
  // and is not, boost_a and boost_b need 3 and can be offered, boost_c needs 4. The same pair
  // names the loss counter.
  int64_t NewPlayer() const {
    const int64_t id = GamerUI::CreateGamer(std::string("Tom"), std::string("English"), std::string("Android"))->GID;
    ProgressUI::Set(id, 3, 2);
    return id;
  }
  // The gamer is read again for each build, so a change made between two builds, such as a premium
  // pass, is seen by the second.
  RowCopies<OfferStoreData> Build(int64_t player) const {
    UserInfo info;
    info.GID = player;
    info.Gamer = GamerUI::Get(player);
    return OfferStoreUI::BuildOfferList(info, true);
  }
  RowCopies<OfferStoreData> Build() const { return Build(gid); }
  // The names keep the order of the list, so comparing them checks the order of the offers as well
  // as their presence.
  static std::vector<std::string> Names(const RowCopies<OfferStoreData>& list) {
    std::vector<std::string> names;
    for (const auto& row : *list) names.push_back(*row->PackageName);
    return names;
  }
  // Looks in an answered list, where Stored reads the table. This name hides the base class's
  // Entry, which is why that one is called as DatabaseTest::Entry further down.
  static Ref<OfferStoreData> Entry(const RowCopies<OfferStoreData>& list, const std::string& name) {
    for (const auto& row : *list)
      if (row->PackageName == name) return row;
    return nullptr;
  }
  Ref<OfferStoreData> Stored(const std::string& name) const { return OfferStoreUI::FindByName(gid, name); }
  // UpdatePurchase takes both counts, so the all-time count is read from the row and handed back
  // unchanged. The row must exist already, which means a build has to come first.
  void SetExpiry(const std::string& name, int32_t buyCount, DateTime expiry) const {
    Ref<OfferStoreData> row = Stored(name);
    OfferStoreUI::UpdatePurchase(gid, name, buyCount, row->AllTimeBuyCount, expiry);
  }

  ConfigManager::ScopedState config;
  // With time standing still, expiries can be compared exactly with now plus a period.
  TimeUtils::FrozenClock clock{DateTime(2024, 6, 10, 12, 0, 0)};
  int64_t gid = 0;
};

TEST_F(OfferStoreTest, AFirstBuildMakesARowForEveryOfferThePlayerMaySee) {
  const RowCopies<OfferStoreData> list = Build();
  // shared_id is configured as hero and as farmer but appears once, at its hero place; the table
  // below expects the hero type and the hero's 3600 days for it.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"gem_1", "gold_1", "coin_1", "pack_1", "feature_open", "chap_1",
                                                   "hero_1", "shared_id", "premium", "farmer", "daily_1", "special_1"}))
      << "no booster, no locked feature, no chapter not reached";
  // Nothing is sold out yet, so a row stored for an offer that was left out would make the table
  // longer than the list.
  EXPECT_EQ((*FakeServerDataBase::CurrentTables())[TableId::OfferStoreData].size(), list->size());

  const DateTime now = clock.Now();
  // gem_1 starts at 100 although its configured bonus is 20, because it has not been bought yet.
  // feature_open lasts its 60 minutes, and daily_1 ends at the next midnight, 11 June.
  struct Expect {
    const char* name;
    OfferType type;
    int16_t bonus;
    int32_t stock;
    DateTime expiry;
  } expected[] = {
      {"gem_1", OfferType::GemOffer, 100, OfferStoreUI::kUnlimitedStock, now + Days(180)},
      {"gold_1", OfferType::GemOffer, 0, OfferStoreUI::kUnlimitedStock, now + Days(180)},
      {"pack_1", OfferType::GemOffer, 0, 1, now + Days(180)},
      {"feature_open", OfferType::GemOffer, 0, 1, now + TimeSpan(0, 1, 0, 0)},
      {"chap_1", OfferType::Chapter, 0, 1, now + Days(180)},
      {"hero_1", OfferType::Hero, 0, 1, now + Days(3600)},
      {"shared_id", OfferType::Hero, 0, 1, now + Days(3600)},
      {"daily_1", OfferType::DailyShop, 5, 1, DateTime(2024, 6, 11)},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.name);
    Ref<OfferStoreData> row = Stored(e.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GID, gid);
    EXPECT_EQ(row->Type, e.type);
    EXPECT_EQ(row->BonusRate, e.bonus);
    EXPECT_EQ(row->StockCount, e.stock);
    EXPECT_EQ(row->BuyCount, 0);
    EXPECT_EQ(row->ExpireTime, e.expiry);
  }
  // No expiry at first: renewed to the first 180-day step from the zero
  // time that lies 30 days or more ahead.
  const int64_t step = Days(180).Ticks();
  // Worked through: now plus 30 days is 10 July 2024, 12:00, which is 739,076.5 days from the zero
  // time. Adding step - 1 before the integer division rounds up, to 4106 x 180 = 739,080 days,
  // midnight on 14 July.
  const int64_t target = (now + Days(30)).Ticks();
  EXPECT_EQ(Stored("special_1")->ExpireTime, DateTime((target + step - 1) / step * step));

  // The definitions go with the answer, not into the table.
  ASSERT_NE(Entry(list, "gem_1")->config, nullptr);
  // The definition keeps its own bonus of 20 while the row's rate is 100, so the two values must
  // not be mixed up.
  EXPECT_EQ(Entry(list, "gem_1")->config->Bonus, 20);
  EXPECT_EQ(Stored("gem_1")->config, nullptr);
  EXPECT_EQ(*Entry(list, "farmer")->config->Content, (CardReward{{"Gold", 7}}));
}

TEST_F(OfferStoreTest, AGemPackHasTheFirstPurchaseBonusUntilItIsBought) {
  Build();
  EXPECT_EQ(Stored("gem_1")->BonusRate, 100);
  // One purchase ends the first-purchase bonus. The next build then writes the configured 20 into
  // the stored row as well as the answer.
  OfferStoreUI::UpdatePurchase(gid, "gem_1", 1, 1, Stored("gem_1")->ExpireTime);
  EXPECT_EQ(Entry(Build(), "gem_1")->BonusRate, 20);
  EXPECT_EQ(Stored("gem_1")->BonusRate, 20);
  OfferStoreUI::SetStock(gid, "gem_1", 999);
  Build();
  // A stock of 999 on a gem offer is brought to kUnlimitedStockFloor by the build, not to the
  // kUnlimitedStock a new row starts with.
  EXPECT_EQ(Stored("gem_1")->StockCount, OfferStoreUI::kUnlimitedStockFloor);
}

TEST_F(OfferStoreTest, ExpiriesCloseAtHandAreRenewedByWholePeriods) {
  Build();
  const DateTime now = clock.Now();
  // An expiry less than 30 days ahead is moved by the offer's own period: 10 + 180 = 190 for
  // gold_1, 20 + 3600 = 3620 for hero_1. At 40 days there is nothing to do. feature_open follows
  // its purchase instead: unbought it keeps its past expiry, bought it goes from 5 to 185.
  struct Case {
    const char* name;
    int32_t buyCount;
    TimeSpan expiresIn, renewedIn;
  } cases[] = {
      {"gold_1", 0, Days(10), Days(190)},
      {"gold_1", 0, Days(40), Days(40)},
      {"hero_1", 0, Days(20), Days(3620)},
      {"hero_1", 0, Days(-7300), Days(7100)},  // -7300 + 4 x 3600
      {"feature_open", 0, Days(-1), Days(-1)},  // not bought in time: stays, past its expiry
      {"feature_open", 1, Days(5), Days(185)},  // bought: renewed like a 180-day offer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " expiring in " << c.expiresIn.TotalDays() << " days");
    // Sets the buy count as well as the expiry, so a name used in several cases does not carry
    // over what an earlier case left.
    SetExpiry(c.name, c.buyCount, now + c.expiresIn);
    const RowCopies<OfferStoreData> list = Build();
    EXPECT_EQ(Stored(c.name)->ExpireTime, now + c.renewedIn);
    // Holds for the expired feature_open too: a past expiry alone does not take an offer out of
    // the list.
    ASSERT_NE(Entry(list, c.name), nullptr);
    EXPECT_EQ(Entry(list, c.name)->ExpireTime, now + c.renewedIn);
  }
  OfferStoreUI::SetStock(gid, "hero_1", 0);
  Build();
  EXPECT_EQ(Stored("hero_1")->StockCount, 1) << "a hero offer is refilled";
}

TEST_F(OfferStoreTest, TheDailyShopStartsAgainEachDay) {
  Build();
  // Whole days are added until the expiry is no longer past. At 12:00 on 10 June, an expiry of 10
  // June 00:00 becomes 11 June 00:00, and 1 May 06:00 becomes 11 June 06:00, since 06:00 on the
  // 10th has gone by.
  for (DateTime expired : {DateTime(2024, 6, 10), DateTime(2024, 5, 1, 6, 0, 0)}) {
    SCOPED_TRACE(expired.ToIso());
    // The two counts differ so that the reset can be told apart: the day's count of 1 goes back to
    // 0, the all-time count of 3 stays.
    OfferStoreUI::UpdatePurchase(gid, "daily_1", 1, 3, expired);
    // The refill has to happen before sold-out offers are dropped, or daily_1 would be missing
    // from this list.
    OfferStoreUI::SetStock(gid, "daily_1", 0);
    const RowCopies<OfferStoreData> list = Build();
    Ref<OfferStoreData> row = Stored("daily_1");
    EXPECT_EQ(row->BuyCount, 0);
    EXPECT_EQ(row->AllTimeBuyCount, 3);
    EXPECT_EQ(row->StockCount, 1);
    EXPECT_EQ(row->ExpireTime.TimeOfDay(), expired.TimeOfDay()) << "moved by whole days";
    EXPECT_GE(row->ExpireTime, clock.Now());
    EXPECT_LT(row->ExpireTime, clock.Now() + Days(1));
    ASSERT_NE(Entry(list, "daily_1"), nullptr) << "sells again";
  }
}

TEST_F(OfferStoreTest, ABoosterIsOfferedAfterEnoughDefeatsAtTheCurrentLevel) {
  const std::string counter = OfferStoreUI::LossCounterName(3, 2);
  EXPECT_EQ(counter, std::string(consts::LossCounterPrefix) + "3_2");
  // The threshold is inclusive: 3 defeats bring nothing, the 4th brings boost_a and sets the
  // counter back to 0. When both boosters of chapter 3 are offered already, nothing is added and
  // the counter keeps its 5. boost_c needs chapter 4, so it appears under the developer flag
  // alone.
  struct Case {
    const char* name;
    int64_t losses;
    bool developer;
    std::vector<std::string> offeredBefore, boostersAfter;
    int64_t counterAfter;
  } cases[] = {
      {"3 defeats are not enough", 3, false, {}, {}, 3},
      {"the 4th defeat brings the first booster of the chapter", 4, false, {}, {"boost_a"}, 0},
      {"with the chapter's boosters offered, nothing more", 5, false, {"boost_a", "boost_b"},
       {"boost_a", "boost_b"}, 5},
      {"the developer flag offers every booster", 0, true, {}, {"boost_a", "boost_b", "boost_c"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own player, so boosters and counters of earlier cases cannot change the
    // outcome.
    const int64_t player = NewPlayer();
    GamerCounterUI::Set(player, counter, c.losses);
    for (const std::string& name : c.offeredBefore) {
      auto row = New<OfferStoreData>();
      row->GID = player;
      row->PackageName = name;
      row->Type = OfferType::Booster;
      // Without stock the row would count as sold out and be missing from the list.
      row->StockCount = 1;
      OfferStoreUI::Add(row);
    }
    // The flag belongs to the store and not to a player, so each case writes it, 0 included.
    ASSERT_TRUE(store->SetInt(consts::DeveloperFlagPrefKey, c.developer ? 1 : 0));
    const RowCopies<OfferStoreData> list = Build(player);
    std::vector<std::string> boosters;
    for (const auto& row : *list)
      if (row->Type == OfferType::Booster) boosters.push_back(*row->PackageName);
    EXPECT_EQ(boosters, c.boostersAfter);
    if (!c.developer) {
      EXPECT_EQ(GamerCounterUI::Get(player, counter)->Count, c.counterAfter);
    }
  }
}

TEST_F(OfferStoreTest, TheDeveloperFlagLiftsTheFeatureAndChapterGates) {
  // A flag that was never written counts as off.
  EXPECT_FALSE(OfferStoreUI::IsDeveloperMode());
  ASSERT_TRUE(store->SetInt(consts::DeveloperFlagPrefKey, 1));
  EXPECT_TRUE(OfferStoreUI::IsDeveloperMode());
  const std::vector<std::string> names = Names(Build());
  const std::set<std::string> present(names.begin(), names.end());
  for (const char* gated : {"feature_locked", "chap_5", "boost_c"}) EXPECT_TRUE(present.contains(gated)) << gated;
}

TEST_F(OfferStoreTest, ThePremiumOfferShowsTheAdChestUntilThePassIsBought) {
  // The chest's rewards replace the configured content of one gem: with a chest the entry shows 50
  // gold and 2 gems, without one it shows an empty reward. Once the pass is bought the chest no
  // longer matters.
  struct Case {
    const char* name;
    bool chest, pass;
  } cases[] = {{"a chest", true, false}, {"no chest", false, false}, {"the pass bought", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t player = NewPlayer();
    if (c.chest) RewardAdsChestUI::SetRewards(player, New<CardReward>(CardReward{{"Gold", 50}, {"Gem", 2}}));
    if (c.pass) GamerUI::AddPremiumPass(player);
    Ref<OfferStoreData> premium = Entry(Build(player), "premium");
    ASSERT_NE(premium, nullptr);
    if (c.pass) {
      // The offer is still listed after the purchase; what it loses is its definition, so a reader
      // of the list has to allow for a null config.
      EXPECT_EQ(premium->config, nullptr);
    } else {
      ASSERT_NE(premium->config, nullptr);
      EXPECT_EQ(*premium->config->Content, c.chest ? (CardReward{{"Gold", 50}, {"Gem", 2}}) : CardReward());
    }
  }
}

TEST_F(OfferStoreTest, SoldOutOffersAreLeftOutOfTheList) {
  Build();
  // Unlike a hero or daily offer, pack_1 is not refilled by the next build, so its stock stays at
  // 0.
  OfferStoreUI::SetStock(gid, "pack_1", 0);
  const std::vector<std::string> names = Names(Build());
  EXPECT_EQ(std::count(names.begin(), names.end(), "pack_1"), 0);
  EXPECT_NE(Stored("pack_1"), nullptr) << "the row stays";
}

// A build that changes no row only reads the offer table: nothing of it is
// kept for a rollback or written, and it still matches its entry. A rule
// that changes a row (the daily shop of the next day) marks the table, and
// the change is stored with the request.
TEST_F(OfferStoreTest, ABuildThatChangesNoRowLeavesTheTableAsStored) {
  // Makes the missing rows now, so that the build inside the transaction has none to add.
  Build();
  auto unknown = New<OfferStoreData>();  // no definition: answered as the stored row
  unknown->GID = gid;
  unknown->PackageName = std::string("not_configured");
  unknown->StockCount = 1;
  unknown->ExpireTime = clock.Now() + Days(400);
  OfferStoreUI::Add(unknown);
  unknown.reset();  // a stored row held outside the table keeps it from matching its entry
  // Saved before the text is taken, so the baseline holds the rows of the first build and the one
  // added by hand.
  ASSERT_TRUE(FakeServerDataBase::instance->SaveTables(UserInfo::ALL_PROPS));
  // A reference to the live table, so the checks after each commit see its current state, while
  // the stored text below is a copy that stays as it was.
  const ServerTable& table = (*FakeServerDataBase::CurrentTables())[TableId::OfferStoreData];
  const std::string stored = DatabaseTest::Entry(TableId::OfferStoreData);
  {
    RequestTransaction transaction;
    const RowCopies<OfferStoreData> list = Build();
    ASSERT_NE(Entry(list, "not_configured"), nullptr);
    EXPECT_NE(Entry(list, "gem_1")->config, nullptr) << "a configured offer carries its definition";
    ASSERT_TRUE(transaction.Commit());
  }
  EXPECT_EQ(DatabaseTest::Entry(TableId::OfferStoreData), stored);
  EXPECT_NE(table.MatchingStoredText(), nullptr);

  // At 12:00 on 11 June daily_1's midnight expiry has passed, which makes the build change its
  // row. The 180-day and 3600-day offers are still far from their ends, and special_1 has 32.5
  // days left, above the 30-day margin.
  clock.Advance(Days(1));
  {
    RequestTransaction transaction;
    Build();
    ASSERT_TRUE(transaction.Commit());
  }
  EXPECT_NE(DatabaseTest::Entry(TableId::OfferStoreData), stored);
  EXPECT_EQ(DatabaseTest::Entry(TableId::OfferStoreData), table.ToJsonText());
  EXPECT_GE(Stored("daily_1")->ExpireTime, clock.Now());
}

TEST_F(OfferStoreTest, TheBuildNeedsTheGamerAndTheCashShopConfiguration) {
  // The GID alone is not enough: the build expects the caller to have filled in Gamer.
  UserInfo noGamer;
  noGamer.GID = gid;
  EXPECT_THROW(OfferStoreUI::BuildOfferList(noGamer, true), std::runtime_error);
  // Build() fills in the gamer, so the second throw comes from the empty configuration and not
  // from the check above.
  CashShopUtils::SetConfig(boost::json::value());
  EXPECT_THROW(Build(), std::runtime_error);
}

}  // namespace
