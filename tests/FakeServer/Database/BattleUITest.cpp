// The battle tables: stored rows, the two tables kept apart, and the bound
// on finished battles that keeps the tables from growing without end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FakeServer/Database/BattleUI.h"
#include "FakeServer/Database/TableClassTest.h"
#include "ShareClientServer/Rewards.h"

namespace {

constexpr int64_t kGid = 7;

using BattleUITest = TableClassTest;

TEST_F(BattleUITest, CreateStoresTheGivenRecordItself) {
  Ref<BattleData> fresh = BattleUI::New(kGid);
  EXPECT_EQ(fresh->GID, kGid);
  EXPECT_EQ(fresh->bTime, 90);
  EXPECT_EQ(RowCount(TableId::BattleData), 0u) << "New stores nothing";

  // Create stores the very object it is given and fills in its ID, mode and times. The tests below
  // rely on this: setting a field through the returned reference changes the stored row.
  Ref<BattleData> created = BattleUI::Create(kGid, BattleMod::Normal, fresh);
  EXPECT_EQ(created, fresh);
  ASSERT_TRUE(fresh->ID.has_value());
  EXPECT_EQ(fresh->Mod, BattleMod::Normal);
  EXPECT_EQ(fresh->STime, clock.Now());
  // The end time is five minutes after the start and is not derived from bTime, which is 90.
  EXPECT_EQ(fresh->ETime, clock.Now().AddMinutes(5));
  EXPECT_EQ(BattleUI::Get(*fresh->ID), fresh);
  EXPECT_EQ(BattleUI::GetAll(kGid)->at(0), fresh);
}

TEST_F(BattleUITest, SetOperationsChangeOnlyAPresentRow) {
  Ref<BattleData> b = BattleUI::Create(kGid, BattleMod::Normal, BattleUI::New(kGid));
  BattleUI::SetStatus(*b->ID, 1);
  BattleUI::MarkRevived(*b->ID);
  // A second record that carries the row's ID and a reward. SetReward finds the row by that ID and
  // gives it the same reward object, not a copy.
  auto rewarded = BattleUI::New(kGid);
  rewarded->ID = b->ID;
  rewarded->reward = New<CardReward>(CardReward{{"Gold", 10}});
  BattleUI::SetReward(rewarded);
  EXPECT_EQ(b->Status, 1);
  EXPECT_EQ(b->luotHS, 1);
  EXPECT_EQ(b->reward, rewarded->reward) << "the argument's reward object";

  // The text of the whole table is compared, so a row added for the unknown ID would show as well
  // as a changed one.
  const std::string before = (*FakeServerDataBase::CurrentTables())[TableId::BattleData].ToJsonText();
  BattleUI::SetStatus("unknown", 2);
  BattleUI::MarkRevived("unknown");
  rewarded->ID = std::string("unknown");
  BattleUI::SetReward(rewarded);
  EXPECT_EQ((*FakeServerDataBase::CurrentTables())[TableId::BattleData].ToJsonText(), before);
}

TEST_F(BattleUITest, CampaignAndBossBattlesLiveInTheirOwnTables) {
  Ref<BattleData> campaign = BattleUI::Create(kGid, BattleMod::Normal, BattleUI::New(kGid));
  Ref<BattleData> boss = BossBattleUI::Create(kGid, BattleMod::ThoRen, BossBattleUI::New(kGid));
  // Each ID is looked up in the other class's table, where it must not be found.
  EXPECT_EQ(BattleUI::Get(*boss->ID), nullptr);
  EXPECT_EQ(BossBattleUI::Get(*campaign->ID), nullptr);
  EXPECT_EQ(BossBattleUI::Get(*boss->ID)->Mod, BattleMod::ThoRen);
  EXPECT_EQ(BattleUI::GetAll(kGid)->size(), 1u);
  EXPECT_EQ(BossBattleUI::GetAll(kGid)->size(), 1u);

  // The row must be fetched again from here on: boss still refers to the object from before the
  // restart and serves just for its ID.
  Restart();
  ASSERT_NE(BossBattleUI::Get(*boss->ID), nullptr) << "found in the boss table after a restart";
  EXPECT_EQ(BossBattleUI::Get(*boss->ID)->Mod, BattleMod::ThoRen);
}

TEST_F(BattleUITest, RemoveDropsTheRowAndItsIndexEntry) {
  Ref<BattleData> a = BattleUI::Create(kGid, BattleMod::Normal, BattleUI::New(kGid));
  Ref<BattleData> b = BattleUI::Create(kGid, BattleMod::Normal, BattleUI::New(kGid));
  EXPECT_FALSE(BattleUI::Remove(kGid, "unknown"));
  // The lists are compared in order, so this also checks that battles are listed in the order they
  // were started.
  EXPECT_EQ(IdsOf(BattleUI::GetAll(kGid)), (std::vector<std::string>{*a->ID, *b->ID}));
  EXPECT_TRUE(BattleUI::Remove(kGid, *a->ID));
  // The second call finds no row, so the result tells whether something was removed.
  EXPECT_FALSE(BattleUI::Remove(kGid, *a->ID));
  EXPECT_EQ(IdsOf(BattleUI::GetAll(kGid)), (std::vector<std::string>{*b->ID}));
  BattleUI::Create(kGid + 1, BattleMod::Normal, BattleUI::New(kGid + 1));
  BattleUI::RemoveAll(kGid);
  EXPECT_TRUE(BattleUI::GetAll(kGid)->empty());
  EXPECT_EQ(BattleUI::GetAll(kGid + 1)->size(), 1u) << "another player's battles stay";
}

// Every start adds a row; only the most recent open and the most recent
// finished ones are kept, in both tables, whatever the players do.
TEST_F(BattleUITest, OpenAndFinishedBattlesBeyondTheMostRecentOnesAreDropped) {
  // The two classes share no type here, so their static functions are wrapped and the same checks
  // run on both tables.
  struct Table {
    const char* name;
    TableId id;
    std::function<Ref<BattleData>(int64_t)> start;
    std::function<StoredRows<BattleData>(int64_t)> all;
  } tables[] = {
      {"BattleUI", TableId::BattleData,
       [](int64_t g) { return BattleUI::Create(g, BattleMod::Normal, BattleUI::New(g)); }, BattleUI::GetAll},
      {"BossBattleUI", TableId::BossBattle,
       [](int64_t g) { return BossBattleUI::Create(g, BattleMod::TheGioi, BossBattleUI::New(g)); }, BossBattleUI::GetAll},
  };
  constexpr int32_t kKept = BattleUI::kKeptFinishedBattles;
  constexpr int32_t kKeptOpen = BattleUI::kKeptOpenBattles;
  // The numbers below rest on these bounds: the loop leaves seven battles open, so with fewer than
  // seven kept there are old ones to drop, and it finishes far more than the kept number.
  static_assert(kKept >= 20 && kKeptOpen >= 2 && kKeptOpen < 7);
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    // Seven battles left open along the way (the game closed mid-battle).
    std::vector<std::string> open;
    std::vector<std::string> finished;
    for (int i = 0; i < 200; ++i) {
      Ref<BattleData> b = t.start(kGid);
      // Create returns the stored row, so setting Status on it finishes the other player's battle
      // at once.
      t.start(kGid + 1)->Status = 2;  // another player finishes as many
      if (i == 3 || i == 50 || i == 120 || i == 150 || i == 160 || i == 170 || i == 199) {
        open.push_back(*b->ID);
        continue;
      }
      // By the remainder of i, 0, 1 and 2 give the statuses 1, 2 and 3, so i = 4 is lost. All
      // three have to count as finished.
      b->Status = i % 3 == 0 ? 1 : (i % 3 == 1 ? 2 : 3);  // won, lost, extra reward taken
      finished.push_back(*b->ID);
    }
    // The newest finish counts after the next start, which is open too.
    open.push_back(*t.start(kGid)->ID);
    // Despite its name, want holds the rows really left in the table; expectKept is worked out
    // from the starts noted above.
    const std::vector<std::string> want = IdsOf(t.all(kGid));
    // Eight battles were left open, counting the extra start. With a bound of 2, those of i = 199
    // and the extra start would stay and the six older ones would go.
    std::vector<std::string> expectKept(open.end() - kKeptOpen, open.end());
    expectKept.insert(expectKept.end(), finished.end() - kKept, finished.end());
    for (const std::string& id : expectKept)
      EXPECT_NE(std::find(want.begin(), want.end(), id), want.end()) << id;
    for (auto id = open.begin(); id != open.end() - kKeptOpen; ++id)
      EXPECT_EQ(std::find(want.begin(), want.end(), *id), want.end()) << "the oldest open ones go: " << *id;
    EXPECT_EQ(want.size(), static_cast<std::size_t>(kKeptOpen + kKept)) << "the last open and finished ones";
    // Rows are trimmed at a start, and this player's last battle was finished after its own
    // start's trim, hence one more than the bound.
    EXPECT_EQ(t.all(kGid + 1)->size(), static_cast<std::size_t>(kKept + 1));
    // Counts the rows of both players, so it would also show rows that no player's list holds.
    EXPECT_EQ(RowCount(t.id), want.size() + kKept + 1);
  }
  // The bound holds for what is saved, and a restart keeps the same rows.
  const std::size_t campaignRows = RowCount(TableId::BattleData);
  Restart();
  EXPECT_EQ(RowCount(TableId::BattleData), campaignRows);
  // The player is at both bounds already, so one open row comes and one goes and the total stays
  // the same.
  BattleUI::Create(kGid, BattleMod::Normal, BattleUI::New(kGid));
  EXPECT_EQ(RowCount(TableId::BattleData), campaignRows) << "the new open battle replaces the oldest open one";
}

TEST_F(BattleUITest, ARowsTableFromAnEarlierVersionIsTrimmedAtThePlayersNextStart) {
  // Rows saved before the bound existed: 60 finished battles.
  TypedTable<BattleData> rows = Rows<BattleData>(TableId::BattleData);
  // Inserted straight into the table: BattleUI::Create would trim the rows as they were added, and
  // 60 would not build up.
  for (int i = 0; i < 60; ++i) {
    auto b = BattleUI::New(kGid);
    b->Status = 1;
    rows.InsertRow(kGid, b);
  }
  Restart();
  EXPECT_EQ(BattleUI::GetAll(kGid)->size(), 60u) << "listing alone drops nothing";
  // Returns the number of rows dropped, 60 - 20 = 40. A second call finds the bound met and drops
  // none.
  EXPECT_EQ(BattleUI::Prune(kGid), 40);
  EXPECT_EQ(BattleUI::GetAll(kGid)->size(), 20u);
  EXPECT_EQ(BattleUI::Prune(kGid), 0);
}

}  // namespace
