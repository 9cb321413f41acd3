/*
 * Drives the farm commands through the fake server as one logged-in player and checks both the
 * reply and the stored rows. Test bodies arrange state straight in the database or the shared
 * configuration, move the fixture's clock, then send a command by name. Refusals go through a
 * helper that compares the text of all tables before and after, so a refused command must leave no
 * trace. Later steps in a test often rest on what earlier ones left behind, such as seeds spent,
 * plots opened or minutes passed, so their order matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/DateTime.h"
#include "Engine/Json.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/GameServer/ServerFixture.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "Localization/Localization.h"
#include "ShareClientServer/Config/HomeConfigs.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/FarmOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

constexpr int kOk = 0;
constexpr int kInvalidToken = static_cast<int>(ERROR_CODE::INVALIDATE_ACCESS_TOKEN);
constexpr int kDisplayMessage = static_cast<int>(ERROR_CODE::DISPLAY_MESSAGE);
constexpr int kInvalidRequest = static_cast<int>(ERROR_CODE::INVALID_REQUEST);

constexpr std::string_view kCommonSeed = "M_HatCaRot";  // 10 minutes, 3 x M_Cu

class FarmHandlersTest : public ServerFixture {
 protected:
  void SetUp() override {
    player = Login("farm-device", "Farmer");
    ASSERT_NE(player.gid, 0);
    // Five seeds let a test plant more than once, and keep a refusal in the planting cases from
    // being caused by a lack of carrot seeds.
    SetMaterial(kCommonSeed, 5);
  }

  // An empty name leaves the Name key out of the body altogether instead of sending an empty
  // string, which is what the "no name" case needs. Commands that only take a plot number use the
  // same form.
  static std::string Plot(int32_t slot, std::string_view name = {}) {
    boost::json::object o;
    o["Slot"] = slot;
    if (!name.empty()) o["Name"] = name;
    return boost::json::serialize(o);
  }
  std::string Run(std::string_view command, const std::string& json = "{}") { return SendAs(player, command, json); }

  // The table snapshot is taken before the command runs, so a handler that spends or writes
  // something and only then refuses is caught. The ASSERT returns from this helper only; the
  // calling test goes on with its next line, so one wrong code can bring further failures after
  // it.
  void ExpectRefused(std::string_view command, const std::string& json, int code, std::string_view key) {
    const std::vector<std::string> before = AllTableTexts();
    const std::string answer = Run(command, json);
    ASSERT_EQ(ErrorCode(answer), code) << answer;
    EXPECT_EQ(Parse<ExDataBase>(answer).ErrorMessage, Localization::Get(key));
    EXPECT_EQ(AllTableTexts(), before);
  }
  void ExpectOk(std::string_view command, const std::string& json = "{}") {
    const std::string answer = Run(command, json);
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  }

  Ref<GamerData> Gamer() const { return GamerUI::Get(player.gid); }
  // AddGem takes a change, not a balance, so the difference is added: from 20 gems, SetGems(49)
  // adds 29, and from 60 it adds -11.
  void SetGems(int64_t gems) const { GamerUI::AddGem(player.gid, gems - Gamer()->Gem); }
  int32_t Material(std::string_view name) const {
    const auto m = MaterialUI::Get(player.gid, name);
    return m ? m->Num : 0;
  }
  // As with gems, the count is reached by a difference. A material without a row counts as 0, and
  // the widening to 64 bits comes before the subtraction so that it cannot overflow.
  void SetMaterial(std::string_view name, int32_t count) const {
    MaterialUI::ChangeCount(player.gid, name, static_cast<int64_t>(count) - Material(name));
  }
  // Gives null when no plot has that slot number. Tests that dereference the result directly rely
  // on the plot existing; where the row itself is in question, as for plot 4 after an unlock, they
  // assert on it first.
  Ref<VuonData> StoredPlot(int32_t slot) const {
    const auto plots = VuonUI::GetPlots(player.gid);
    if (plots)
      for (const auto& p : *plots)
        if (p->Slot == slot) return p;
    return nullptr;
  }
  // Writes a plot row directly, without the unlock command and its price. Status 1 is an open plot
  // and 0 a locked one; nothing is planted on it.
  void SavePlot(int32_t slot, int32_t status) const {
    auto plot = New<VuonData>();
    plot->GID = player.gid;
    plot->Slot = slot;
    plot->Status = status;
    VuonUI::SavePlot(plot);
  }
  // The water bottle at that value (made when missing).
  void SetBottle(int32_t value, int32_t maximum) const {
    // An existing bottle row is changed in place, with its time stamp put at StartTime(); a row is
    // created only when the search finds none, so the player does not end up with two bottles.
    const auto values = GTTGUI::GetAll(player.gid);
    if (values)
      for (const auto& v : *values)
        if (v->Name == std::string(consts::WaterBottleName)) {
          v->Val = value;
          v->MaxVal = maximum;
          v->LastUpdate = StartTime();
          GTTGUI::UpdateValue(v);
          return;
        }
    GTTGUI::Create(player.gid, consts::WaterBottleName, value, maximum);
  }
  // Needs the player to have stored values, since the list is dereferenced without a check. The
  // tests call SetBottle first, which makes sure the bottle is there.
  Ref<GTTG> Bottle() const {
    const auto values = GTTGUI::GetAll(player.gid);
    for (const auto& v : *values)
      if (v->Name == std::string(consts::WaterBottleName)) return v;
    return nullptr;
  }
  // The pest and seed pack commands answer MsgFeatureLocked until this has run. Planting,
  // watering, harvesting, unlocking and refilling work without it.
  void UnlockFarmFeature() const { ProgressUI::Set(player.gid, 2, 1); }
  // Gives the shared configuration itself, not a copy, so a value written through it is the one
  // the handlers work with on the next command.
  VuonConfig& Config() const { return *ConfigManager::Vuon; }

  ServerSession player;
};

TEST_F(FarmHandlersTest, PlantStartsGrowthAndSpendsTheSeed) {
  const std::string answer = Run("RequestPlantFarm", Plot(0, kCommonSeed));
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto plot = StoredPlot(0);
  EXPECT_EQ(plot->Plant, std::string(kCommonSeed));
  // The clock has not moved since the login, so the planting time is exactly the start time.
  EXPECT_EQ(plot->STime, StartTime());
  EXPECT_EQ(plot->Duration, 10);
  EXPECT_EQ(Material(kCommonSeed), 4);
}

TEST_F(FarmHandlersTest, PlantRefusals) {
  // Plot 1 is planted first to give the busy case its plot. That spends one of the five seeds, and
  // the four left mean that the locked and busy cases are refused for their plot and not for
  // missing seeds.
  ExpectOk("RequestPlantFarm", Plot(1, kCommonSeed));
  struct Case {
    const char* name;
    std::string json;
    std::string_view key;
  };
  // Each body has a single thing wrong with it. M_Cu is a real material but the produce, not a
  // seed. A plot number that does not exist answers just like a locked plot.
  const Case cases[] = {
      {"no name", Plot(0), consts::MsgInvalidRequest},
      {"not a seed", Plot(0, "M_Cu"), consts::MsgInvalidRequest},
      {"no seed held", Plot(0, "M_HatDuaHau"), consts::MsgNotEnough},
      {"locked plot", Plot(3, kCommonSeed), consts::MsgPlotLocked},
      {"no such plot", Plot(42, kCommonSeed), consts::MsgPlotLocked},
      {"planted plot", Plot(1, kCommonSeed), consts::MsgPlotBusy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused("RequestPlantFarm", c.json, kInvalidRequest, c.key);
  }
}

// The pest's time and reward may only be drawn anew when no reward is waiting; otherwise a player
// could lose an uncollected reward by planting.
TEST_F(FarmHandlersTest, PlantingOnAnEmptyFarmKeepsAWaitingPestReward) {
  auto farm = VuonUI::GetGamer(player.gid);
  ASSERT_TRUE(farm);
  farm->MinuteGetDebuff = StartTime().AddMinutes(-5);  // the pest is there
  farm->Reward = New<CardReward>(CardReward{{"Gem", 5}});
  VuonUI::SaveGamer(farm);
  ExpectOk("RequestPlantFarm", Plot(0, kCommonSeed));
  const auto after = VuonUI::GetGamer(player.gid);
  // Time and reward must both be untouched: the pest is still five minutes overdue and still
  // carries its 5 gems.
  EXPECT_EQ(after->MinuteGetDebuff, StartTime().AddMinutes(-5));
  EXPECT_EQ(after->Reward->GetGem(), 5);

  // With nothing waiting, planting on an empty farm restarts the pest.
  ExpectOk("RequestGatLuaFarm", (clock.Advance(engine::TimeSpan::FromMinutes(10)), Plot(0)));
  // The harvest has emptied the plot, so the farm is empty once more. This record was read before
  // it and still has the overdue pest time; only its reward is cleared, which leaves the empty
  // reward as the difference from the first planting.
  after->Reward = New<CardReward>();
  VuonUI::SaveGamer(after);
  ExpectOk("RequestPlantFarm", Plot(0, kCommonSeed));
  const auto restarted = VuonUI::GetGamer(player.gid);
  const engine::DateTime now = StartTime().AddMinutes(10);
  // The new time counts from the moment of planting, ten minutes after the start, with the lower
  // bound included and the upper one excluded.
  EXPECT_GE(restarted->MinuteGetDebuff, now.AddMinutes(Config().MinMinuteDebuff));
  EXPECT_LT(restarted->MinuteGetDebuff, now.AddMinutes(Config().MaxMinuteDebuff));
  EXPECT_FALSE(restarted->Reward->empty());
}

TEST_F(FarmHandlersTest, WateringMakesThePlantGrownThenIsRefused) {
  // Thirty minutes is more than the whole ten-minute growth, so one watering is sure to finish the
  // plant whatever time is left.
  Config().BinhNuocTime = 30;
  SetBottle(3, 5);
  ExpectOk("RequestPlantFarm", Plot(0, kCommonSeed));
  clock.Advance(engine::TimeSpan::FromMinutes(5));  // 5 minutes left
  ExpectOk("RequestWaterFarm", Plot(0));
  EXPECT_EQ(Bottle()->Val, 2);
  // Watering moves the planting time back by BinhNuocTime and leaves the duration alone: 0 - 30
  // gives minute -30. At minute 5 the plant is then 35 minutes old, well past its 10.
  EXPECT_EQ(StoredPlot(0)->STime, StartTime().AddMinutes(-30));
  // A grown plant takes no more water. The unchanged tables also show that the bottle keeps its
  // remaining 2.
  ExpectRefused("RequestWaterFarm", Plot(0), kInvalidRequest, consts::MsgPlotBusy);
  ExpectOk("RequestGatLuaFarm", Plot(0));  // grown at once
}

TEST_F(FarmHandlersTest, WaterRefusals) {
  // The bottle holds water here, so the first two refusals can only come from the plot.
  SetBottle(3, 5);
  struct Case {
    const char* name;
    std::string json;
    std::string_view key;
  };
  const Case cases[] = {
      {"locked plot", Plot(3), consts::MsgPlotLocked},
      {"nothing planted", Plot(0), consts::MsgNothingPlanted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused("RequestWaterFarm", c.json, kInvalidRequest, c.key);
  }
  ExpectOk("RequestPlantFarm", Plot(0, kCommonSeed));
  // Emptied only after planting, so that the bottle is the one thing left to refuse for.
  SetBottle(0, 5);
  ExpectRefused("RequestWaterFarm", Plot(0), kInvalidRequest, consts::MsgNotEnough);
}

TEST_F(FarmHandlersTest, HarvestAtTheExactEndOfGrowth) {
  ExpectOk("RequestPlantFarm", Plot(0, kCommonSeed));
  const int32_t produce = Material("M_Cu");
  // Stops one second short, at 9:59 of the 10:00 growth. The next second brings the clock to the
  // exact end, which must already count as grown.
  clock.Advance(engine::TimeSpan::FromMinutes(10) - engine::TimeSpan::FromSeconds(1));
  ExpectRefused("RequestGatLuaFarm", Plot(0), kInvalidRequest, consts::MsgNotGrownYet);
  clock.Advance(engine::TimeSpan::FromSeconds(1));
  ExpectOk("RequestGatLuaFarm", Plot(0));
  EXPECT_EQ(Material("M_Cu") - produce, 3);
  const auto plot = StoredPlot(0);
  // A harvested plot may hold either a null or an empty plant name; both mean nothing is planted.
  EXPECT_TRUE(!plot->Plant || plot->Plant->empty());
  EXPECT_EQ(plot->Duration, 10);  // kept
  // The same harvest sent twice must not pay twice.
  ExpectRefused("RequestGatLuaFarm", Plot(0), kInvalidRequest, consts::MsgNothingPlanted);
  ExpectRefused("RequestGatLuaFarm", Plot(3), kInvalidRequest, consts::MsgPlotLocked);
}

TEST_F(FarmHandlersTest, UnlockOpensThePlotAndShowsTheNext) {
  // Shipped: plots 0-2 open, 3 locked; plot 3 costs 50 gems.
  SetGems(49);
  // With 49 gems plot 4 is refused because plot 3 is still locked, so the order of the plots is
  // judged ahead of the price.
  ExpectRefused("RequestUnlockFarm", Plot(4), kDisplayMessage, consts::MsgOpenEarlierPlotFirst);
  ExpectRefused("RequestUnlockFarm", Plot(3), kInvalidRequest, consts::MsgNotEnoughGems);
  // Plot 2 is open already, which has its own message and is no matter of gems or order.
  ExpectRefused("RequestUnlockFarm", Plot(2), kDisplayMessage, consts::MsgCannotOpenPlot);
  SetGems(50);
  ExpectOk("RequestUnlockFarm", Plot(3));
  EXPECT_EQ(Gamer()->Gem, 0);
  EXPECT_EQ(StoredPlot(3)->Status, 1);
  // Opening plot 3 also stores a row for plot 4 in the locked state; that row is what makes it the
  // next plot to buy.
  ASSERT_TRUE(StoredPlot(4));
  EXPECT_EQ(StoredPlot(4)->Status, 0);
  // A plot whose price is 0 opens without gems.
  (*Config().GemUnlock)[4] = 0;
  ExpectOk("RequestUnlockFarm", Plot(4));
  EXPECT_EQ(StoredPlot(4)->Status, 1);
}

TEST_F(FarmHandlersTest, UnlockPastThePriceListIsInvalid) {
  // Plots 3 to 15 are opened directly, so 16 is the first locked plot, and the gems are plentiful.
  // Neither order nor balance can refuse it; what remains is that the price list has no entry for
  // 16.
  for (int32_t slot = 3; slot < 16; ++slot) SavePlot(slot, 1);
  SavePlot(16, 0);
  SetGems(100000);
  ExpectRefused("RequestUnlockFarm", Plot(16), kInvalidRequest, consts::MsgInvalidRequest);
}

TEST_F(FarmHandlersTest, UnlockWalksThePlotsInSlotOrder) {
  // Stored order 0 1 2 3 5 4: plot 5 comes before the locked plot 4.
  SavePlot(5, 0);
  SavePlot(4, 0);
  SetGems(100000);
  ExpectOk("RequestUnlockFarm", Plot(3));
  // Plot 5 is stored ahead of plot 4, so a walk in stored order would meet 5 first and open it. By
  // slot number the locked plot 4 comes first and blocks it.
  ExpectRefused("RequestUnlockFarm", Plot(5), kDisplayMessage, consts::MsgOpenEarlierPlotFirst);
  // The rows are read again from the store, and the answer must not depend on the order in which
  // they come back.
  RestartDatabase();
  ExpectRefused("RequestUnlockFarm", Plot(5), kDisplayMessage, consts::MsgOpenEarlierPlotFirst);
  const std::string answer = Run("RequestUnlockFarm", Plot(4));
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto plots = Parse<UserInfoResponse>(answer).UInfo->ListVuons;
  // The list in the reply is sorted as well: the plot at index i has slot i, with no gap.
  for (size_t i = 0; i < plots->size(); ++i) EXPECT_EQ((*plots)[i]->Slot, static_cast<int32_t>(i));
}

TEST_F(FarmHandlersTest, PestIsCollectedOnceItIsThere) {
  ExpectRefused("RequestGetAFKBug", "{}", kDisplayMessage, consts::MsgFeatureLocked);
  UnlockFarmFeature();
  auto farm = VuonUI::GetGamer(player.gid);
  // Due in one minute, so the first try is early, and after the advance the clock stands exactly
  // on the due time, which must be enough.
  farm->MinuteGetDebuff = StartTime().AddMinutes(1);
  farm->Reward = New<CardReward>(CardReward{{"Gem", 7}});
  VuonUI::SaveGamer(farm);
  ExpectRefused("RequestGetAFKBug", "{}", kDisplayMessage, consts::MsgNoPestYet);
  clock.Advance(engine::TimeSpan::FromMinutes(1));
  const int64_t gems = Gamer()->Gem;
  ExpectOk("RequestGetAFKBug");
  EXPECT_EQ(Gamer()->Gem - gems, 7);
  const auto next = VuonUI::GetGamer(player.gid);
  const engine::DateTime now = StartTime().AddMinutes(1);
  // Collecting draws the next pest time, counted from the moment of collection and not from the
  // old due time.
  EXPECT_GE(next->MinuteGetDebuff, now.AddMinutes(Config().MinMinuteDebuff));
  EXPECT_LE(next->MinuteGetDebuff, now.AddMinutes(Config().MaxMinuteDebuff));
}

TEST_F(FarmHandlersTest, SeedPacks) {
  ExpectRefused("RequestMuaHatAds", R"({"adsId":"ad"})", kDisplayMessage, consts::MsgFeatureLocked);
  ExpectRefused("RequestMuaHatGem", "{}", kDisplayMessage, consts::MsgFeatureLocked);
  UnlockFarmFeature();
  // With the feature open, a missing adsId is the next thing checked, and it is an invalid
  // request, not a message for the player.
  ExpectRefused("RequestMuaHatAds", "{}", kInvalidRequest, consts::MsgInvalidRequest);
  Config().SoHatPackShop = 1;  // only the Epic-or-better seed
  // Uses up the day's whole allowance of ad packs. Each pack holds one seed of count 1, and the
  // next request after the loop must be refused.
  for (int32_t i = 0; i < Config().LuotMuaHatByAd; ++i) {
    const std::string answer = Run("RequestMuaHatAds", R"({"adsId":"ad"})");
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const auto response = Parse<ClaimRrewardResponse>(answer);
    ASSERT_TRUE(response.reward);
    ASSERT_EQ(response.reward->size(), 1u);
    const auto& [seed, count] = *response.reward->begin();
    EXPECT_EQ(count, 1);
    EXPECT_GE(static_cast<int32_t>(Config().HatRarity->at(seed)), static_cast<int32_t>(Rarity::Epic)) << seed;
  }
  ExpectRefused("RequestMuaHatAds", R"({"adsId":"ad"})", kDisplayMessage, consts::MsgNoMoreToday);

  // One gem short is refused and the exact price is accepted, leaving 0. The gem pack can still be
  // bought although the ad packs of the day are used up.
  SetGems(Config().CostMuaHat - 1);
  ExpectRefused("RequestMuaHatGem", "{}", kDisplayMessage, consts::MsgNotEnoughGems);
  SetGems(Config().CostMuaHat);
  ExpectOk("RequestMuaHatGem");
  EXPECT_EQ(Gamer()->Gem, 0);
}

TEST_F(FarmHandlersTest, RefillCostsTheEntryOfTheDaysRefill) {
  SetBottle(5, 5);
  ExpectRefused("RequestRefillBinhNuoc", "{}", kDisplayMessage, consts::MsgBottleFull);
  const int32_t first = ConfigManager::GetWaterRefillGemCost(0);
  const int32_t second = ConfigManager::GetWaterRefillGemCost(1);
  SetBottle(0, 5);
  // Enough for the first refill but one gem short of a second. If the prices were 10 and 20, the
  // player would start with 29, keep 19 after the first, and be refused at 20.
  SetGems(first + second - 1);
  ExpectOk("RequestRefillBinhNuoc");
  EXPECT_EQ(Bottle()->Val, 5);
  EXPECT_EQ(Gamer()->Gem, second - 1);
  // Emptied again, since a full bottle would be refused as full before the price came into
  // question.
  SetBottle(0, 5);
  ExpectRefused("RequestRefillBinhNuoc", "{}", kDisplayMessage, consts::MsgNotEnoughGems);
  SetGems(second);
  ExpectOk("RequestRefillBinhNuoc");
  EXPECT_EQ(Gamer()->Gem, 0);
}

TEST_F(FarmHandlersTest, EveryCommandChecksTheToken) {
  // The player id is right and only the token is wrong. The feature is still locked in this test,
  // so the pest and seed pack commands must look at the token before the feature.
  const ServerSession wrong{player.gid, "not-the-token"};
  for (std::string_view command : {"RequestPlantFarm", "RequestWaterFarm", "RequestGatLuaFarm", "RequestUnlockFarm",
                                   "RequestGetAFKBug", "RequestMuaHatAds", "RequestMuaHatGem", "RequestRefillBinhNuoc"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(ErrorCode(SendAs(wrong, command, R"({"Slot":0,"Name":"M_HatCaRot","adsId":"ad"})")), kInvalidToken);
  }
}

}  // namespace
