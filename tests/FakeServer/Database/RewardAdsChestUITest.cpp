// The ad chest: its reward bag is shared, and setting it asks for the save
// of the chest table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FakeServer/Database/RewardAdsChestUI.h"
#include "FakeServer/Database/TableClassTest.h"
#include "ShareClientServer/Rewards.h"

namespace {

// Follows one ad chest from its absence through setting, saving and sharing to a restart. The
// steps build on each other, so their order matters.
constexpr int64_t kGid = 7;

using RewardAdsChestUITest = TableClassTest;

TEST_F(RewardAdsChestUITest, SettingTheRewardsMakesTheChestAndAsksForOneSave) {
  // Has to exist before the rewards are set, so that the save lands in its list of keys.
  StoreRecorder recorder(*store);
  EXPECT_EQ(RewardAdsChestUI::Get(kGid), nullptr);
  auto bag = New<CardReward>(CardReward{{"Gold", 100}});
  RewardAdsChestUI::SetRewards(kGid, bag);
  Frame();
  const auto keys = recorder.TableKeys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), std::string(ServerTables::EntryKey(TableId::RewardAdsChest))), 1);
  EXPECT_EQ(keys.size(), 1u) << "the chest table alone";
  EXPECT_NE(Entry(TableId::RewardAdsChest).find("\"Gold\":100"), std::string::npos);

  Ref<RewardAdsChest> chest = RewardAdsChestUI::Get(kGid);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->GID, kGid);
  EXPECT_EQ(chest->Rewards, bag) << "the given object";
  chest->Rewards->AddGold(5);
  EXPECT_EQ(RewardAdsChestUI::Get(kGid)->Rewards->GetGold(), 105) << "the bag is shared with the stored chest";

  // The 5 gold went in through the shared bag, after the recorded save and without another
  // SetRewards. It must still survive: 100 + 5 = 105.
  Restart();
  EXPECT_EQ(RewardAdsChestUI::Get(kGid)->Rewards->GetGold(), 105);
}

}  // namespace
