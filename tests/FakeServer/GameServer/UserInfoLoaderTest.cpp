/*
 * Exercises UserInfoLoader::GetUserInfo, which gathers a player's state by the requested parts,
 * creates missing rows, and applies what the passing of time brings. A test usually writes rows
 * through the database classes, moves or relies on the frozen clock, loads, and compares the
 * answer with the rows read back from the tables. Configuration, database tables and clock are
 * shared static state, so the fixture sets them up in a fixed order before a test body runs.
 * Expected values come mostly from the loaded configuration; the idle reward test installs its own
 * rates so that its table can hold plain numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "FakeServer/Database/AfkRewardUI.h"
#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/DatabaseTexts.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/MerchantUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/TestDatabase.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "FakeServer/GameServer/UserInfoLoader.h"
#include "ShareClientServer/Config/HomeConfigs.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

TimeSpan Hours(double h) { return TimeSpan::FromHours(h); }
TimeSpan Minutes(double m) { return TimeSpan::FromMinutes(m); }

// The members below are constructed before SetUp runs, so the configuration state is already
// captured when LoadConfigs changes it, and the clock is already frozen when the database is made.
class GetUserInfoTest : public DatabaseTest {
 protected:
  // Configuration is loaded before the database is made. A failed ASSERT returns from here, and
  // GoogleTest then skips the test body, so no test runs on missing configuration.
  void SetUp() override {
    {
      // The inner block ends the capture right after loading, so messages logged later by the test
      // itself are not swallowed.
      engine::ScopedLogCapture quiet;
      ConfigManager::LoadConfigs();
    }
    ASSERT_TRUE(ConfigManager::loaded);
    MakeDatabase();
  }

  int64_t NewPlayer() const {
    return GamerUI::CreateGamer(std::string("Tom"), std::string("English"), std::string("Android"))->GID;
  }
  // Writes the building row directly, because NewPlayer goes through GamerUI alone. Tests that
  // need a lamp call this before their first load.
  static void AddLamp(int64_t gid) {
    auto lamp = New<BuildingData>();
    lamp->GID = gid;
    lamp->Name = std::string(consts::LampBuildingName);
    lamp->Level = 1;
    BuildingUI::Add(lamp);
  }
  // Row counts per table, for comparing before and after a call. They reveal added or removed rows
  // but not changed values, so tests check important values separately.
  static std::map<TableId, std::size_t> TableSizes() {
    std::map<TableId, std::size_t> sizes;
    for (TableId id : ServerTables::LoadOrder()) sizes[id] = (*FakeServerDataBase::CurrentTables())[id].size();
    return sizes;
  }
  // Returns the first row with the name. A null list and a missing name both give nullptr, so
  // callers assert on the result before reading through it. Duplicates go unnoticed here and need
  // a size check.
  template <class T>
  static Ref<T> Named(const ListRef<Ref<T>>& rows, std::string_view name) {
    if (rows)
      for (const Ref<T>& row : *rows)
        if (row->Name == std::string(name)) return row;
    return nullptr;
  }

  // Puts the static configuration back when the fixture is destroyed, so a test may replace parts
  // of ConfigManager without affecting the next one.
  ConfigManager::ScopedState config;
  // Time stands still at noon unless a test advances it, which lets tests compare times for exact
  // equality and place logins on either side of midnight.
  TimeUtils::FrozenClock clock{DateTime(2024, 6, 10, 12, 0, 0)};
};

TEST_F(GetUserInfoTest, AFreshPlayerGetsEachMissingPartOnceWithItsStartingValues) {
  const int64_t gid = NewPlayer();
  AddLamp(gid);
  auto equipment = New<EquipmentData>();
  equipment->GID = gid;
  EquipmentUI::Add(equipment);
  Ref<UserInfo> info = UserInfoLoader::GetUserInfo(gid, UserInfo::ALL_PROPS);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GID, gid);
  EXPECT_EQ(info->ServerTimeTick, clock.Now().Ticks());

  ASSERT_NE(info->AutoXoaDenData, nullptr);
  EXPECT_EQ(info->AutoXoaDenData->MaxNum, 1);
  EXPECT_EQ(info->AutoXoaDenData->MinRarity, 0);

  // The limits are read from the configuration and follow it, while the three seed counts are
  // literals that must be edited when the shipped starting seeds change.
  const std::pair<std::string_view, int32_t> starting[] = {
      {consts::DailyPetAdTries, ConfigManager::GetDailyPetAdLimit()},
      {consts::DailyTheLucGemTries, ConfigManager::GetEnergyGemLimit()},
      {consts::DailyTheLucAdTries, ConfigManager::GetEnergyAdLimit()},
      {consts::DailyFreeGoldTries, ConfigManager::FreeDailyGoldTry()},
      {consts::DailyAdGoldTries, ConfigManager::AdDailyGoldTry()},
      {"M_HatCaRot", 3}, {"M_HatHoaHuongDuong", 3}, {"M_HatCaChua", 2},  // the shipped starting seeds
  };
  for (const auto& [name, count] : starting) {
    SCOPED_TRACE(name);
    ASSERT_NE(Named(info->ListMaterials, name), nullptr);
    EXPECT_EQ(Named(info->ListMaterials, name)->Num, count);
  }

  ASSERT_NE(info->Progress, nullptr);
  EXPECT_EQ(info->Progress->Chap, 0);
  EXPECT_EQ(info->Progress->Level, 1);
  ASSERT_NE(info->BayNgay, nullptr);
  EXPECT_EQ(info->BayNgay->claimProgress, -1);
  EXPECT_EQ(info->BayNgay->lastClaimTime.Ticks(), 0);
  ASSERT_NE(info->BossHunt, nullptr);
  // The count rules out a duplicate row, which the lookup by name in the loop would hide because
  // it stops at the first match.
  ASSERT_EQ(info->BossHunt->size(), 2u);
  for (std::string_view type : BossHuntData::BossType) {
    SCOPED_TRACE(type);
    Ref<BossHuntData> row = Named(info->BossHunt, type);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->freeNumToday, ConfigManager::BossHunts->at(std::string(type))->freeNum);
    EXPECT_EQ(row->adNumToday, ConfigManager::BossHunts->at(std::string(type))->adNum);
    EXPECT_EQ(row->playCount, 0);
  }
  ASSERT_NE(info->WorldBoss, nullptr);
  ASSERT_NE(info->ZomDex, nullptr);
  ASSERT_TRUE(info->ZomDex->zomStatus.has_value());
  // Equal sizes mean one status for each configured code; the loop after it then checks that they
  // start at 0.
  EXPECT_EQ(info->ZomDex->zomStatus->size(), ConfigManager::ZomDex->zomCodeNames->size());
  for (const auto& [code, status] : *info->ZomDex->zomStatus) EXPECT_EQ(status, 0) << code;
  ASSERT_NE(info->Display, nullptr);
  EXPECT_EQ(info->Display->Name, std::string(consts::DefaultGamerText));
  ASSERT_NE(info->Quest, nullptr);
  EXPECT_EQ(info->Quest->questIdx, 0);
  ASSERT_NE(info->PetEquipment, nullptr);
  ASSERT_NE(info->GrownUp, nullptr);
  EXPECT_EQ(info->GrownUp->size(), 2u) << "both milestone tracks";
  ASSERT_NE(info->AFKReward, nullptr);
  ASSERT_NE(info->DanhHieu, nullptr);
  ASSERT_NE(info->Counters, nullptr);
  EXPECT_TRUE(info->Counters->empty());
  ASSERT_NE(info->ListOffers, nullptr);
  EXPECT_FALSE(info->ListOffers->empty());

  // The farm: the starting plots open, the next one closed.
  const int32_t plots = ConfigManager::Vuon->SoLuongBanDau;
  // One closed plot follows the open ones. With 3 starting plots there would be 4 rows: slots 0 to
  // 2 with status 1 and slot 3 with status 0.
  ASSERT_EQ(info->ListVuons->size(), static_cast<std::size_t>(plots + 1));
  for (int32_t slot = 0; slot <= plots; ++slot) {
    EXPECT_EQ((*info->ListVuons)[slot]->Slot, slot);
    EXPECT_EQ((*info->ListVuons)[slot]->Status, slot < plots ? 1 : 0);
  }
  ASSERT_NE(info->GVuon, nullptr);
  // The moment falls in a half-open range: the minimum delay is allowed, the maximum is not.
  EXPECT_GE(info->GVuon->MinuteGetDebuff, clock.Now() + Minutes(ConfigManager::Vuon->MinMinuteDebuff));
  EXPECT_LT(info->GVuon->MinuteGetDebuff, clock.Now() + Minutes(ConfigManager::Vuon->MaxMinuteDebuff));
  ASSERT_NE(info->GVuon->Reward, nullptr);

  // The merchant's first stock, in the window of now.
  ASSERT_NE(info->Merchant, nullptr);
  EXPECT_EQ(info->Merchant->items->size(), static_cast<std::size_t>(ConfigManager::Merchant->NumItem));
  EXPECT_EQ(info->Merchant->lastRefresh, MerchantUI::RefreshWindowStart(clock.Now()));
  EXPECT_EQ(info->Merchant->refreshCount, 0);

  // The battle point, stored.
  EXPECT_GT(info->Gamer->BattlePoint, 0);
  // Reading the gamer back shows that the computed value reached the table and not just the
  // answer.
  EXPECT_EQ(GamerUI::Get(gid)->BattlePoint, info->Gamer->BattlePoint);

  // Loading again makes nothing new.
  const auto sizes = TableSizes();
  Ref<UserInfo> again = UserInfoLoader::GetUserInfo(gid, UserInfo::ALL_PROPS);
  EXPECT_EQ(TableSizes(), sizes);
  EXPECT_EQ(again->ListMaterials->size(), info->ListMaterials->size());
  EXPECT_EQ(again->ListVuons->size(), info->ListVuons->size());
  // The checks above only place this moment within a range, so exact equality is what shows that
  // the second load kept the stored one.
  EXPECT_EQ(again->GVuon->MinuteGetDebuff, info->GVuon->MinuteGetDebuff);
}

// A configuration bundle may carry any refresh period: one that is no
// period (0 or below, not a number, too long for a time span) never renews
// the stock by time, and loading never fails for it.
TEST_F(GetUserInfoTest, ARefreshPeriodThatIsNoPeriodNeverRestocksTheMerchantAndNeverFails) {
  const float periods[] = {0.f, -30.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           1e30f, std::numeric_limits<float>::max()};
  const PropertyList parts{consts::PROP_GAMER, consts::PROP_BUILDINGS, consts::PROP_MERCHANT};
  for (const float minutes : periods) {
    SCOPED_TRACE(minutes);
    // Shadows the fixture's member and restores the configuration after each pass, so the next
    // copy starts from the shipped merchant again.
    ConfigManager::ScopedState config;
    // A copy is changed and then swapped in, which leaves the loaded merchant object itself
    // untouched.
    auto merchant = New<MerchantConfig>(*ConfigManager::Merchant);
    merchant->RefreshMinutes = minutes;
    ConfigManager::Merchant = merchant;
    const int64_t gid = NewPlayer();
    AddLamp(gid);
    Ref<UserInfo> first;
    ASSERT_NO_THROW(first = UserInfoLoader::GetUserInfo(gid, parts));
    ASSERT_NE(first->Merchant, nullptr);
    // The steps add up: the loads happen 1 minute, then 30 hours and 1 minute, then over 401 days
    // after the first stock. The clock is not set back between periods, but each pass uses a new
    // player whose stock starts at the current time.
    for (const TimeSpan later : {Minutes(1), Hours(30), TimeSpan::FromDays(400)}) {
      clock.Advance(later);
      Ref<UserInfo> again;
      ASSERT_NO_THROW(again = UserInfoLoader::GetUserInfo(gid, parts));
      EXPECT_EQ(again->Merchant->lastRefresh, first->Merchant->lastRefresh) << "no new stock";
    }
  }
  // An ordinary period must still convert unchanged, so the loop above cannot pass merely because
  // no period is accepted.
  EXPECT_EQ(MerchantUI::RefreshPeriod(240.f), Minutes(240));
}

TEST_F(GetUserInfoTest, APlayerNumberWithoutAGamerRowFailsBeforeAnythingIsStored) {
  const int64_t gid = NewPlayer();
  const auto sizes = TableSizes();
  EXPECT_THROW(UserInfoLoader::GetUserInfo(gid + 1, UserInfo::ALL_PROPS), std::runtime_error);
  // The missing gamer is noticed even when the request does not name the gamer part. Otherwise
  // this part would be created for a player who does not exist.
  EXPECT_THROW(UserInfoLoader::GetUserInfo(gid + 1, PropertyList{consts::PROP_AUTO_XOA_DEN}), std::runtime_error);
  EXPECT_EQ(TableSizes(), sizes);
}

TEST_F(GetUserInfoTest, OnlyTheNamedPartsAreLoaded) {
  const int64_t gid = NewPlayer();
  Ref<UserInfo> info = UserInfoLoader::GetUserInfo(gid, PropertyList{consts::PROP_OFFERS});
  EXPECT_EQ(info->ListOffers, nullptr) << "the offer list needs the gamer part";
  EXPECT_EQ(info->Gamer, nullptr);
  EXPECT_EQ(info->ListMaterials, nullptr);

  // Offers depend on the gamer being loaded. Requesting items brings the gamer in as a side
  // effect, which is enough for the offers to appear as well.
  info = UserInfoLoader::GetUserInfo(gid, PropertyList{consts::PROP_OFFERS, consts::PROP_ITEMS});
  EXPECT_NE(info->Gamer, nullptr) << "loaded with the items";
  EXPECT_NE(info->ListOffers, nullptr);
}

TEST_F(GetUserInfoTest, IdleRewardsAccrueUpToTheLargestSpan) {
  // Single-entry rate lists keep the arithmetic simple: 100 gold, half a ticket and, once the farm
  // is open, 2 seeds an hour. The chapter 3 case earns the same rates, so the one entry also
  // serves later progress.
  auto afk = New<AFKConfig>();
  afk->GoldPerHour = NewList<int64_t>({100});
  afk->TicketPerHour = NewList<float>({0.5f});
  afk->MatsPerHour = NewMap<std::string, ListRef<float>>();
  afk->MatsPerHour->insert_or_assign(std::string(consts::AfkSeedMaterial), NewList<float>({2.f}));
  ConfigManager::Afk = afk;
  // The table depends on this cap: 40 hours count as 16, giving 1600 gold and 8 tickets.
  ASSERT_EQ(ConfigManager::GetAfkMaxSpan(), Hours(16));

  const std::string ticket(consts::LampTicketName);
  const std::string seed(consts::AfkSeedMaterial);
  struct Case {
    const char* name;
    // Hours before now; a negative number puts the stored time in the future, as after the clock
    // was set back.
    double claimedHoursAgo, droppedHoursAgo;
    int64_t pendingTickets;
    int32_t chapter;  // the farm (seeds) opens at chapter 2 level 1
    int64_t gold, tickets;
    // How far the ticket drop time advances. After 3 hours at half a ticket an hour, 1.5 tickets
    // have accrued: 1 is paid, 2 hours are used up, and the remaining hour counts towards the next
    // ticket.
    double dropMovedHours;
    int64_t seeds;
  } cases[] = {
      {"40 hours count as 16", 40, 40, 0, 0, 1600, 8, 16, 0},
      {"half a ticket an hour: 3 hours give 1, using 2 hours", 3, 3, 0, 0, 300, 1, 2, 0},
      {"tickets already at the cap stay", 10, 10, 8, 0, 1000, 8, 0, 0},
      {"the clock set back gives nothing", -2, -2, 0, 0, 0, 0, 0, 0},
      {"seeds once the farm is open", 3, 3, 0, 3, 300, 1, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t gid = NewPlayer();
    ProgressUI::Set(gid, c.chapter, 1);
    Ref<AFKRewardData> row = AfkRewardUI::GetOrCreate(gid);
    row->lastClaimTime = clock.Now() - Hours(c.claimedHoursAgo);
    row->lastDropMatTime = clock.Now() - Hours(c.droppedHoursAgo);
    row->lastDropSeedTime = clock.Now() - Hours(c.droppedHoursAgo);
    if (c.pendingTickets) row->afkRewards->insert_or_assign(ticket, c.pendingTickets);
    AfkRewardUI::Update(row);
    // These times are kept as values before loading, because the load moves them.
    const DateTime dropBefore = row->lastDropMatTime;
    const DateTime seedBefore = row->lastDropSeedTime;

    Ref<UserInfo> info = UserInfoLoader::GetUserInfo(gid, PropertyList{consts::PROP_AFK});
    ASSERT_NE(info->AFKReward, nullptr);
    const CardReward& pending = *info->AFKReward->afkRewards;
    EXPECT_EQ(pending.GetGold(), c.gold);
    EXPECT_EQ(pending.GetReward(ticket), c.tickets);
    EXPECT_EQ(pending.GetReward(seed), c.seeds);
    EXPECT_EQ(info->AFKReward->lastDropMatTime, dropBefore + Hours(c.dropMovedHours));
    Ref<AFKRewardData> stored = AfkRewardUI::GetOrCreate(gid);
    EXPECT_EQ(stored->lastDropMatTime, info->AFKReward->lastDropMatTime) << "stored";
    EXPECT_EQ(stored->afkRewards->GetReward(ticket), c.tickets);
    // With the clock set back, the seed time is 14:00 while now is 12:00, so 14:00 must remain. In
    // the other chapter 0 cases it becomes 12:00.
    if (c.chapter == 0) {
      EXPECT_EQ(stored->lastDropSeedTime, std::max(clock.Now(), seedBefore))
          << "no seed rate: the drop time is now, or stays where it is when later (it never moves back)";
    }
  }
}

TEST_F(GetUserInfoTest, TheDailyResetRunsOnALaterUtcDateOnly) {
  const std::string tries(consts::DailyTheLucGemTries);
  const int32_t daily = ConfigManager::GetEnergyGemLimit();
  // Spending all but one must leave a number different from the full daily amount, or the two
  // outcomes below would look alike.
  ASSERT_GT(daily, 1);
  struct Case {
    const char* name;
    // The two dates a year back catch comparisons that ignore the year: 10 June 2024 and 11 June
    // 2023 are both day 162, since 2024 is a leap year.
    DateTime lastLogin;
    bool reset;
  } cases[] = {
      {"yesterday, a second before midnight", DateTime(2024, 6, 9, 23, 59, 59), true},
      {"the same date a year earlier", DateTime(2023, 6, 10, 12, 0, 0), true},
      {"the same day of the year a year earlier", DateTime(2023, 6, 11, 12, 0, 0), true},
      {"earlier today", DateTime(2024, 6, 10, 0, 0, 1), false},
      {"the clock set back: the last login is tomorrow", DateTime(2024, 6, 11, 8, 0, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t gid = NewPlayer();
    // This first load creates the rows that the next lines spend from and change. The last login
    // is set after it, so the second load is the one that decides on the reset.
    UserInfoLoader::GetUserInfo(gid, PropertyList{consts::PROP_MATERIALS, consts::PROP_BOSSHUNT});
    MaterialUI::SpendMaterial(gid, tries, daily - 1, "test");
    GamerDailyCounterUI::Increment(gid, "Anything", 1);
    Ref<BossHuntData> hunt = BossHuntUI::FindByName(gid, BossHuntData::BossType[0]);
    hunt->freeNumToday = 0;
    hunt->playCount = 2;
    BossHuntUI::Update(hunt);
    GamerUI::SetLastLogin(gid, c.lastLogin);

    Ref<UserInfo> info = UserInfoLoader::GetUserInfo(gid, PropertyList{consts::PROP_GAMER});
    ASSERT_NE(info->Gamer, nullptr);
    const Ref<BossHuntData> huntAfter = BossHuntUI::FindByName(gid, BossHuntData::BossType[0]);
    if (c.reset) {
      EXPECT_EQ(MaterialUI::Get(gid, tries)->Num, daily);
      ASSERT_NE(info->ListMaterials, nullptr) << "the reset loads what it changes";
      EXPECT_EQ(Named(info->ListMaterials, tries)->Num, daily);
      EXPECT_TRUE(GamerDailyCounterUI::GetAll(gid)->empty());
      ASSERT_NE(info->Counters, nullptr);
      EXPECT_TRUE(info->Counters->empty());
      EXPECT_EQ(huntAfter->freeNumToday, ConfigManager::BossHunts->at(std::string(BossHuntData::BossType[0]))->freeNum);
      EXPECT_EQ(huntAfter->playCount, 0);
      EXPECT_EQ(info->Gamer->LastLoginTime, clock.Now());
      EXPECT_EQ(GamerUI::Get(gid)->LastLoginTime, clock.Now());
    } else {
      EXPECT_EQ(MaterialUI::Get(gid, tries)->Num, 1);
      EXPECT_EQ(info->ListMaterials, nullptr);
      EXPECT_EQ(GamerDailyCounterUI::GetAll(gid)->size(), 1u);
      EXPECT_EQ(huntAfter->playCount, 2);
      // Without a reset the stored login time stays as it was, so a login dated tomorrow is not
      // pulled back to now.
      EXPECT_EQ(GamerUI::Get(gid)->LastLoginTime, c.lastLogin);
    }
  }
}

TEST_F(GetUserInfoTest, StaminaSpentFromFullStartsItsCycleThen) {
  const int64_t gid = NewPlayer();
  const std::string stamina(consts::StaminaName);
  const int32_t maximum = ConfigManager::GetTimedValueMax(stamina);
  const int32_t cycleSeconds = ConfigManager::GetTimedValueSeconds(stamina);
  GTTGUI::Create(gid, stamina, maximum, maximum);
  clock.Advance(Hours(2));  // full all along

  Ref<UserInfo> info = UserInfoLoader::GetUserInfo(gid, PropertyList{consts::PROP_GTTG});
  Ref<GTTG> value = Named(info->GTTGs, stamina);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->Val, maximum);
  // While the value is full, loading moves its update time along with the clock. Without this, the
  // two hours spent full would count as recovery as soon as something is spent.
  EXPECT_EQ(value->LastUpdate, clock.Now());
  value->Val -= 5;  // a battle spends from the loaded value and stores it
  GTTGUI::UpdateValue(value);

  // The waits add up from the moment of spending. The loads come at 1 second, one second short of
  // a cycle, exactly one cycle and four cycles, giving 0, 0, 1 and 4 points back. Loading in
  // mid-cycle must therefore not restart the cycle.
  struct Step {
    double afterSeconds;
    int32_t val;
  } steps[] = {
      {1, maximum - 5}, {cycleSeconds - 2.0, maximum - 5}, {1, maximum - 4}, {3.0 * cycleSeconds, maximum - 1}};
  for (const Step& s : steps) {
    clock.Advance(TimeSpan::FromSeconds(s.afterSeconds));
    SCOPED_TRACE(testing::Message() << (clock.Now() - value->LastUpdate).TotalSeconds() << " s after spending");
    EXPECT_EQ(Named(UserInfoLoader::GetUserInfo(gid, PropertyList{consts::PROP_GTTG})->GTTGs, stamina)->Val, s.val);
  }
}

TEST_F(GetUserInfoTest, AFullValuesChangedMaximumShowsInTheAnswerOnly) {
  const int64_t gid = NewPlayer();
  const std::string stamina(consts::StaminaName);
  const int32_t maximum = ConfigManager::GetTimedValueMax(stamina);
  GTTGUI::Create(gid, stamina, maximum + 5, maximum + 5);  // full above the configured maximum
  Ref<UserInfo> info = UserInfoLoader::GetUserInfo(gid, PropertyList{consts::PROP_GTTG});
  EXPECT_EQ(Named(info->GTTGs, stamina)->MaxVal, maximum);
  // The table is read again to show that the lowered maximum was not written back to the stored
  // row.
  EXPECT_EQ(Named(GTTGUI::GetAll(gid), stamina)->MaxVal, maximum + 5);
}

}  // namespace
