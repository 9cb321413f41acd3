// The list tables: upserts by name or slot keep one row per key and never
// change a row's key fields; buildings are found by ID only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/TableClassTest.h"
#include "ShareClientServer/Rewards.h"

namespace {

// Covers tables where a player can have several rows, each found by a name, a slot or an id. Tests
// send an update, send a second one with the same key and other values, then check that the row
// count stays and which fields moved. Where a stored object is shared with the caller, the tests
// read it directly instead of asking again.
constexpr int64_t kGid = 7;

template <class R>
Ref<R> Make(int64_t gid) {
  auto r = New<R>();
  r->GID = gid;
  return r;
}

// freeNumToday is derived from the level, so level 2 gives 3 and a test can see that both fields
// were copied.
Ref<BossHuntData> Boss(const char* name, int32_t level) {
  auto b = Make<BossHuntData>(kGid);
  b->Name = std::string(name);
  b->level = level;
  b->freeNumToday = level + 1;
  return b;
}

using PlayerListUITest = TableClassTest;

TEST_F(PlayerListUITest, BossHuntRowsAreOnePerName) {
  Ref<BossHuntData> first = BossHuntUI::Update(Boss("ThoRen", 1));
  Ref<BossHuntData> second = BossHuntUI::Update(Boss("ThoRen", 2));
  // The second update changes the row in place, so `first` now shows level 2 as well.
  EXPECT_EQ(first, second) << "the same stored row";
  EXPECT_EQ(BossHuntUI::GetAll(kGid)->size(), 1u);
  EXPECT_EQ(BossHuntUI::FindByName(kGid, "ThoRen")->level, 2);
  EXPECT_EQ(BossHuntUI::FindByName(kGid, "ThoRen")->freeNumToday, 3);

  auto other = Boss("TheGioi", 5);
  other->ID = std::string("ignored");
  BossHuntUI::Update(other);
  RowCopies<BossHuntData> all = BossHuntUI::GetAll(kGid);
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ(all->at(1)->Name, "TheGioi");
  EXPECT_NE(all->at(1)->ID, "ignored") << "a new row takes a new row id";
  EXPECT_EQ(BossHuntUI::FindByName(kGid, "Nobody"), nullptr);
}

TEST_F(PlayerListUITest, DailyOfferAndPlotUpdatesKeepTheKeyFields) {
  auto offer = Make<DailyRewardOfferData>(kGid);
  offer->Name = std::string("DailyOffer_Gem7");
  DailyRewardOfferUI::Update(offer);
  // Takes a copy of the id by value, to compare after the next update.
  const Text id = DailyRewardOfferUI::GetAll(kGid)->at(0)->ID;
  // The row is found by its name, so this other id neither makes a second row nor replaces the
  // first one's id.
  offer->ID = std::string("other-id");
  offer->lastIndex = 4;
  offer->allClaimed = true;
  DailyRewardOfferUI::Update(offer);
  Ref<DailyRewardOfferData> stored = DailyRewardOfferUI::GetAll(kGid)->at(0);
  EXPECT_EQ(DailyRewardOfferUI::GetAll(kGid)->size(), 1u);
  EXPECT_EQ(stored->ID, id);
  EXPECT_EQ(stored->Name, "DailyOffer_Gem7");
  EXPECT_EQ(stored->lastIndex, 4);
  EXPECT_TRUE(stored->allClaimed);

  auto plot = Make<VuonData>(kGid);
  plot->Slot = 3;
  plot->Plant = std::string("M_HatCaRot");
  Ref<VuonData> saved = VuonUI::SavePlot(plot);
  ASSERT_TRUE(saved->ID.has_value()) << "the copy carries the new plot's id";
  EXPECT_EQ(plot->ID, std::nullopt) << "the argument is not the stored row";
  plot->Plant = std::string();  // harvested
  plot->Status = 2;
  // Slot 3 finds the plot although the argument still has no id; the answer carries the one given
  // at the first save.
  EXPECT_EQ(VuonUI::SavePlot(plot)->ID, saved->ID);
  ASSERT_EQ(VuonUI::GetPlots(kGid)->size(), 1u) << "an emptied plot keeps its row";
  EXPECT_EQ(VuonUI::GetPlots(kGid)->at(0)->Plant, "");
  EXPECT_EQ(VuonUI::GetPlots(kGid)->at(0)->Status, 2);
}

TEST_F(PlayerListUITest, BuildingsAreFoundByIdOnly) {
  auto lamp = Make<BuildingData>(kGid);
  lamp->Name = std::string("ThanDen");
  BuildingUI::Add(lamp);
  ASSERT_TRUE(lamp->ID.has_value()) << "the argument itself is stored";

  // Name stays null in `change`: the id alone leads to the row. `lamp` is that stored row, so its
  // fields show the effect without another read.
  auto change = Make<BuildingData>(kGid);
  change->ID = lamp->ID;
  change->Level = 4;
  change->EXP = 9;
  change->UpradeTime = engine::DateTime(2031, 1, 1);
  BuildingUI::UpdateLevelExp(change);
  EXPECT_EQ(lamp->Level, 4);
  EXPECT_EQ(lamp->UpradeTime, engine::DateTime()) << "the time is not part of this update";
  BuildingUI::SetUpgradeTime(change);
  EXPECT_EQ(lamp->UpradeTime, engine::DateTime(2031, 1, 1));

  auto unknown = Make<BuildingData>(kGid);
  unknown->ID = std::string("no-such-id");
  unknown->Level = 99;
  // The name matches the lamp but the id does not, so nothing is updated and no row is added.
  unknown->Name = std::string("ThanDen");
  BuildingUI::UpdateLevelExpTime(unknown);
  EXPECT_EQ(RowCount(TableId::BuildingData), 1u);
  EXPECT_EQ(lamp->Level, 4);
}

TEST_F(PlayerListUITest, FarmOwnerRowSharesItsRewardObject) {
  EXPECT_EQ(VuonUI::GetGamer(kGid), nullptr);
  auto farmer = Make<VuonGamer>(kGid);
  farmer->LoaiDebuff = 2;
  farmer->Reward = New<CardReward>(CardReward{{"Gem", 3}});
  Ref<VuonGamer> got = VuonUI::SaveGamer(farmer);
  EXPECT_EQ(got->LoaiDebuff, 2);
  EXPECT_EQ(got->Reward, farmer->Reward);
  // Added through the caller's object after the save: 3 + 1 = 4 shows up in the table because the
  // bag is shared, not copied.
  farmer->Reward->AddGem(1);
  EXPECT_EQ(VuonUI::GetGamer(kGid)->Reward->GetGem(), 4);
}

}  // namespace
