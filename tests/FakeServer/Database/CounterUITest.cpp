// Lifetime and daily counters: one row per name, the lifetime table's own
// save requests, and the daily reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "FakeServer/Database/CounterUI.h"
#include "FakeServer/Database/TableClassTest.h"

namespace {

constexpr int64_t kGid = 7;

// Records the store's writes, to tell which counter calls ask for a save of their own.
class CounterUITest : public TableClassTest {
 protected:
  // Writes of the lifetime-counter table's entry since the recorder began,
  // after the save routines have run.
  int LifetimeWrites() {
    // Several frames, because a save asked for while an earlier one is running waits for a later
    // frame. The recorder is not reset, so the result is a running total and the tests compare it
    // with the total so far.
    for (int i = 0; i < 4; ++i) Frame();
    const auto keys = recorder.TableKeys();
    return static_cast<int>(std::count(keys.begin(), keys.end(), std::string(ServerTables::EntryKey(TableId::GamerCounter))));
  }
  StoreRecorder recorder{*store};
};

TEST_F(CounterUITest, LifetimeCountersAddUpAndAskForTheirOwnSave) {
  EXPECT_EQ(GamerCounterUI::Increment(kGid, "Lose_1_2", 3)->Count, 3);
  EXPECT_EQ(LifetimeWrites(), 1);
  EXPECT_EQ(GamerCounterUI::Increment(kGid, "Lose_1_2", 2)->Count, 5);
  EXPECT_EQ(LifetimeWrites(), 2);
  EXPECT_EQ(GamerCounterUI::GetAll(kGid)->size(), 1u);

  EXPECT_EQ(GamerCounterUI::Get(kGid, "Lose_1_2")->Count, 5);
  EXPECT_EQ(LifetimeWrites(), 2) << "reading an existing counter asks for no save";
  // Reading a name that has no row makes one with count 0, and the new row is saved, which brings
  // the total to 3.
  EXPECT_EQ(GamerCounterUI::Get(kGid, "lose_1_2")->Count, 0) << "names are case-sensitive: a new counter";
  EXPECT_EQ(LifetimeWrites(), 3);
  EXPECT_EQ(GamerCounterUI::Set(kGid, "Lose_1_2", -4)->Count, -4);
  // -4 plus the smallest int64 is below the range, so the count stops at the smallest value and
  // does not wrap round to a positive one.
  EXPECT_EQ(GamerCounterUI::Increment(kGid, "Lose_1_2", std::numeric_limits<int64_t>::min())->Count,
            std::numeric_limits<int64_t>::min()) << "saturates";
  // Set and Increment ran with no frame in between, yet each gets its own write: 3 + 2 = 5.
  EXPECT_EQ(LifetimeWrites(), 5);
  EXPECT_EQ(GamerCounterUI::GetAll(kGid)->size(), 2u);
  EXPECT_TRUE(GamerCounterUI::GetAll(kGid + 1)->empty());

  Restart();
  EXPECT_EQ(GamerCounterUI::Get(kGid, "lose_1_2")->Count, 0);
  // Get would make a lost counter anew with 0, so it is the size of 2 that shows both rows came
  // back.
  EXPECT_EQ(GamerCounterUI::GetAll(kGid)->size(), 2u) << "the table was written and read back";
}

TEST_F(CounterUITest, DailyCountersAreDroppedByTheReset) {
  EXPECT_EQ(GamerDailyCounterUI::ResetAll(kGid), 0);
  for (const char* name : {"MuaHatAds", "RefreshBinhNuoc", "Other"}) GamerDailyCounterUI::Increment(kGid, name, 1);
  // Adds to the row made in the loop, 1 + 2 = 3, so there are still three rows and the first one
  // holds 3.
  GamerDailyCounterUI::Increment(kGid, "MuaHatAds", 2);
  GamerDailyCounterUI::Increment(kGid + 1, "MuaHatAds", 1);
  EXPECT_EQ(GamerDailyCounterUI::GetAll(kGid)->size(), 3u);
  EXPECT_EQ(GamerDailyCounterUI::GetAll(kGid)->at(0)->Count, 3);
  EXPECT_EQ(LifetimeWrites(), 0) << "the daily table is saved with the player's parts, not by itself";

  // The result is the number of rows dropped, not the sum of their counts.
  EXPECT_EQ(GamerDailyCounterUI::ResetAll(kGid), 3);
  EXPECT_TRUE(GamerDailyCounterUI::GetAll(kGid)->empty());
  EXPECT_EQ(GamerDailyCounterUI::GetAll(kGid + 1)->size(), 1u) << "another player's counters stay";
  EXPECT_EQ(GamerDailyCounterUI::ResetAll(kGid), 0);

  clock.Advance(engine::TimeSpan::FromDays(1));
  // Starts again from nothing: the count is 1, not the 3 from before the reset plus 1.
  Ref<DailyCounter> fresh = GamerDailyCounterUI::Increment(kGid, "MuaHatAds", 1);
  EXPECT_EQ(fresh->Count, 1);
  EXPECT_EQ(fresh->Date, clock.Now().Date()) << "dated today, at 00:00";
  EXPECT_EQ(GamerDailyCounterUI::GetAll(kGid)->size(), 1u);
}

}  // namespace
