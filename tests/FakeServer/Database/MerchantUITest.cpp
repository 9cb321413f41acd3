// The merchant's stock and its refresh windows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "FakeServer/Database/MerchantUI.h"
#include "FakeServer/Database/TableClassTest.h"
#include "ShareClientServer/Rewards.h"

namespace {

using engine::DateTime;

using MerchantUITest = TableClassTest;

TEST_F(MerchantUITest, RefreshWindowsStartEveryPeriodFromMidnight) {
  const float kInf = std::numeric_limits<float>::infinity();
  // The start is midnight plus the whole periods that have passed. With 240 minutes, 13:59 is
  // minute 839, which holds 3 periods, so the window starts at minute 720, 12:00. With 90.5
  // minutes, 3:02 is minute 182, which holds 2 periods, so it starts at minute 181, 3:01. A period
  // longer than the day never completes and leaves midnight.
  struct Case {
    float minutes;
    DateTime t, start;
  } cases[] = {
      {240, DateTime(2030, 6, 15, 13, 59, 0), DateTime(2030, 6, 15, 12, 0, 0)},
      {240, DateTime(2030, 6, 15, 16, 0, 0), DateTime(2030, 6, 15, 16, 0, 0)},
      {240, DateTime(2030, 6, 15, 0, 10, 0), DateTime(2030, 6, 15)},
      {240, DateTime(2030, 6, 15, 23, 59, 59, 9'999'999), DateTime(2030, 6, 15, 20, 0, 0)},
      {90.5f, DateTime(2030, 6, 15, 3, 2, 0), DateTime(2030, 6, 15, 3, 1, 0)},
      {2000, DateTime(2030, 6, 15, 23, 0, 0), DateTime(2030, 6, 15)},  // longer than a day
      {kInf, DateTime(2030, 6, 15, 23, 0, 0), DateTime(2030, 6, 15)},
      // No period: no division by zero; every instant starts a window.
      {0, DateTime(2030, 6, 15, 13, 59, 0), DateTime(2030, 6, 15, 13, 59, 0)},
      {-5, DateTime(2030, 6, 15, 13, 59, 0), DateTime(2030, 6, 15, 13, 59, 0)},
      {std::nanf(""), DateTime(2030, 6, 15, 13, 59, 0), DateTime(2030, 6, 15, 13, 59, 0)},
  };
  for (const Case& c : cases) {
    const DateTime got = MerchantUI::RefreshWindowStart(c.t, c.minutes);
    EXPECT_EQ(got, c.start) << c.minutes << " min at " << c.t.ToIso() << ": " << got.ToIso();
    EXPECT_LE(got, c.t);
  }
  // Just before a window start the single-precision minutes round up to it;
  // the answer is still the window that holds the time.
  const DateTime justBefore = DateTime(2030, 6, 15, 16, 0, 0).AddTicks(-1);
  // One tick before 16:00 is about 959.999999998 minutes. Floats near 960 lie about 0.00006 apart,
  // so the value becomes 960, and 960 / 240 = 4 periods would give 16:00, which is later than the
  // time asked about.
  EXPECT_EQ(MerchantUI::RefreshWindowStart(justBefore, 240), DateTime(2030, 6, 15, 12, 0, 0));

  auto config = New<MerchantConfig>();
  config->RefreshMinutes = 240;
  // The overload without minutes takes the period from this configuration at each call, so the
  // change to 0 further down counts without assigning the object again.
  ConfigManager::Merchant = config;
  EXPECT_EQ(MerchantUI::RefreshWindowStart(DateTime(2030, 6, 15, 13, 59, 0)), DateTime(2030, 6, 15, 12, 0, 0));
  config->RefreshMinutes = 0;
  EXPECT_EQ(MerchantUI::RefreshWindowStart(DateTime(2030, 6, 15, 13, 59, 0)), DateTime(2030, 6, 15, 13, 59, 0));
  // A missing configuration acts like a period of zero: the time itself is answered.
  ConfigManager::Merchant = nullptr;
  EXPECT_EQ(MerchantUI::RefreshWindowStart(DateTime(2030, 6, 15, 13, 59, 0)), DateTime(2030, 6, 15, 13, 59, 0));
}

TEST_F(MerchantUITest, UpdateTakesTheStockWithItsRewardEntriesShared) {
  constexpr int64_t kGid = 7;
  EXPECT_EQ(MerchantUI::Get(kGid), nullptr);
  auto stock = New<MerchantData>();
  stock->GID = kGid;
  stock->lastRefresh = DateTime(2030, 6, 15, 12, 0, 0);
  auto item = New<CardReward>(CardReward{{"Sword", 1}});
  stock->items.emplace(std::vector<Ref<CardReward>>{item});
  stock->prices.emplace(std::vector<Ref<CardReward>>{New<CardReward>(CardReward{{"Gem", 50}})});
  stock->purchased.emplace(std::vector<bool>{false});
  stock->refreshCount = 2;
  MerchantUI::Update(stock);
  // Changed after Update on purpose. The stored row must still say false, so the purchased list
  // has to be copied, while the reward entries are the same objects, as the comparison with item
  // shows.
  stock->purchased->at(0) = true;  // the argument's own array

  Ref<MerchantData> got = MerchantUI::Get(kGid);
  EXPECT_EQ(got->lastRefresh, stock->lastRefresh);
  EXPECT_EQ(got->refreshCount, 2);
  EXPECT_FALSE(got->purchased->at(0));
  EXPECT_EQ(got->items->at(0), item);
  EXPECT_EQ(got->prices->at(0)->GetGem(), 50);
  EXPECT_EQ(RowCount(TableId::MerchantData), 1u);
}

}  // namespace
