/*
 * Tests the merchant's stock generation at two levels: the price of a single card, computed from a
 * configuration and a rate, and the whole stock, built for a player in a test database. Random
 * draws are replaced by a constant, which makes the rolled rarity predictable. The stock tests set
 * up a tiny configuration with one possible item, so that a slot's contents and price can be
 * worked out by hand. The lamp building is left out of the common setup because its absence is one
 * of the tested cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/TestDatabase.h"
#include "FakeServer/GameServer/MerchantStock.h"
#include "FakeServer/GameServer/RandomUtils.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/TimeUtils.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

using engine::DateTime;

// Every double drawn is the same; integers are the lower bound.
class SteadySource : public RandomUtils::Source {
 public:
  explicit SteadySource(double value) : value_(value) {}
  // The constant steers the rarity roll: with an Uncommon rate of 5, a draw of 0.0 gives Uncommon
  // and 0.99 falls through to Common.
  double NextDouble() override { return value_; }
  int32_t NextInt(int32_t a, int32_t) override { return a; }

 private:
  double value_;
};

// Sets just the three fields the price tests vary; the rest keep their defaults, and callers that
// need more fill them in afterwards.
MerchantConfig Prices(float costRate, float maxTickets, int32_t gemsPerTicket) {
  MerchantConfig config;
  config.CostRate = costRate;
  config.MaxTicketThanDen = maxTickets;
  config.BuaQuyDoiGem = gemsPerTicket;
  return config;
}

// The ticket price is the cost divided by the rate, rounded up: 100 / 5 = 20, 50 / 5 = 10, and 100
// / 30 = 3.33 becomes 4. Exactly the limit still sells for tickets. Above it the ticket count is
// multiplied by the gems per ticket, so 20 tickets over a limit of 19 cost 200 gems, and a product
// too large for 32 bits is held at the maximum.
TEST(MerchantCardTest, PricesFollowTheRateInTicketsOrGems) {
  const std::string ticket(consts::LampTicketName);
  const std::string gem(CardReward::GEM_CARD);
  struct Case {
    const char* name;
    MerchantConfig config;
    float rate;
    std::string key;
    int64_t amount;
  } cases[] = {
      {"rate 5 at cost 100: 20 tickets", Prices(100, 20, 10), 5, ticket, 20},
      {"20 tickets above the ticket limit: 20 x 10 gems", Prices(100, 19, 10), 5, gem, 200},
      {"cost 50 halves the price", Prices(50, 20, 10), 5, ticket, 10},
      {"a fraction of a ticket is a whole ticket", Prices(100, 20, 10), 30, ticket, 4},
      {"gems held at the 32-bit range", Prices(100, 0, std::numeric_limits<int32_t>::max()), 5, gem,
       std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<CardReward> price = MerchantStock::MakeMerchantCard(c.config, c.rate, 100);
    ASSERT_NE(price, nullptr);
    // Compares the whole reward, so a second currency in the price would fail too.
    EXPECT_EQ(*price, (CardReward{{c.key, c.amount}}));
  }
}

TEST(MerchantCardTest, ARateWithoutAFinitePriceGivesNoPrice) {
  const MerchantConfig config = Prices(100, 20, 10);
  // The last value is above zero, yet 100 divided by it exceeds the float range. A check for rates
  // of 0 or below would therefore not be enough.
  for (float rate : {0.f, -1.f, std::nanf(""), std::numeric_limits<float>::denorm_min()}) {
    SCOPED_TRACE(rate);
    EXPECT_EQ(MerchantStock::MakeMerchantCard(config, rate, 100), nullptr);
  }
}

class MerchantStockTest : public DatabaseTest {
 protected:
  void SetUp() override {
    // The database must exist before CreateGamer can write the player's row.
    MakeDatabase();
    gid = GamerUI::CreateGamer(std::string("Tom"), std::string("English"), std::string("Android"))->GID;
    // Level 12 is what the cards are expected to carry later.
    GamerUI::SetExpLevel(gid, 0, 12);

    auto lamp = New<ThanDenConfig>();
    lamp->ExpByLevel = NewList<int32_t>({10, 20});
    lamp->CoinPerExpByLevel = NewList<int64_t>({1, 1});
    lamp->ratesByLoai = NewMap<std::string, float>();
    // VuKhi has the only weight above 0, which fits the single item defined below. Weight on
    // another type would lead to slots with no matching item.
    for (const char* type : {"VuKhi", "Giap", "Mu", "Tay", "Chan"})
      lamp->ratesByLoai->insert_or_assign(type, type == std::string("VuKhi") ? 1.f : 0.f);
    // Common's own 80 would give a price of 100 / 80, rounded up to 2 tickets. With Uncommon at 5
    // the expected 20 shows which rate was used.
    lamp->rates = NewMap<std::string, ListRef<float>>();
    lamp->rates->insert_or_assign("Common", NewList<float>({80, 80}));
    lamp->rates->insert_or_assign("Uncommon", NewList<float>({5, 5}));
    ConfigManager::ThanDen = lamp;

    ConfigManager::ItemDefs = NewMap<std::string, CauHinhTrangBi>();
    ConfigManager::ItemDefs->insert_or_assign("KiemGo", CauHinhTrangBi{0, 0});  // a common weapon only

    auto merchant = New<MerchantConfig>(Prices(100, 20, 10));
    merchant->NumItem = 3;
    merchant->BuffRatio = 1;
    ConfigManager::Merchant = merchant;
  }

  // Carries nothing but the gid, so the generator has to load the gamer and the buildings by
  // itself.
  Ref<UserInfo> Info() const {
    auto info = New<UserInfo>();
    info->GID = gid;
    return info;
  }
  void AddLamp() const {
    auto lamp = New<BuildingData>();
    lamp->GID = gid;
    lamp->Name = std::string(consts::LampBuildingName);
    lamp->Level = 1;
    BuildingUI::Add(lamp);
  }

  // ConfigManager's state is static and shared with other tests. As a member, this object is
  // constructed before SetUp starts to replace the configuration.
  ConfigManager::ScopedState config;
  TimeUtils::FrozenClock clock{DateTime(2024, 6, 10, 12, 0, 0)};
  int64_t gid = 0;
};

TEST_F(MerchantStockTest, CardsAreCommonWeaponsAtThePlayersLevelPricedByTheirRate) {
  AddLamp();
  // Has to stay in scope until the stock has been generated.
  RandomUtils::ScopedSource source(std::make_shared<SteadySource>(0.99));  // no rarity is accepted: Common
  Ref<UserInfo> info = Info();
  Ref<MerchantData> stock = MerchantStock::GenerateMerchantStock(info);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->GID, gid);
  ASSERT_EQ(stock->items->size(), 3u);
  ASSERT_EQ(stock->prices->size(), 3u);
  EXPECT_EQ(*stock->purchased, std::vector<bool>(3, false));
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE((*stock->items)[i], nullptr);
    EXPECT_EQ(*(*stock->items)[i], (CardReward{{"KiemGo", 12}}));
    // Common takes the last rate tried, Uncommon's 5: 100 / 5 = 20 tickets.
    EXPECT_EQ(*(*stock->prices)[i], (CardReward{{std::string(consts::LampTicketName), 20}}));
  }
  EXPECT_NE(info->Gamer, nullptr) << "what it needed is loaded into the UserInfo";
  EXPECT_NE(info->ListBuilding, nullptr);
}

// An empty slot is null in both lists, and the stock still has its full three slots. In the first
// case the only item defined is a common one. In the second, Common takes over Uncommon's rate of
// 0, which has no finite price.
TEST_F(MerchantStockTest, SlotsWithoutAnItemOrAFinitePriceStayEmpty) {
  AddLamp();
  struct Case {
    const char* name;
    double draw;
    float uncommonRate;
  } cases[] = {
      {"Uncommon is rolled, and no Uncommon item exists", 0.0, 5},
      {"Common with a rate of 0 has no price", 0.99, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the rate for each case, so the 0 of one case cannot carry over to another.
    ConfigManager::ThanDen->rates->insert_or_assign("Uncommon", NewList<float>({c.uncommonRate, c.uncommonRate}));
    RandomUtils::ScopedSource source(std::make_shared<SteadySource>(c.draw));
    Ref<MerchantData> stock = MerchantStock::GenerateMerchantStock(Info());
    ASSERT_NE(stock, nullptr);
    ASSERT_EQ(stock->items->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ((*stock->items)[i], nullptr);
      EXPECT_EQ((*stock->prices)[i], nullptr);
    }
  }
}

// The order matters. The missing lamp is tested before AddLamp supplies it, and the configuration
// is removed only after the checks that need it, since without it no stock could be generated for
// anyone.
TEST_F(MerchantStockTest, NoStockWithoutThePlayerTheLampOrTheConfiguration) {
  EXPECT_EQ(MerchantStock::GenerateMerchantStock(Info()), nullptr) << "no lamp building";
  AddLamp();
  auto stranger = New<UserInfo>();
  stranger->GID = gid + 1;
  EXPECT_EQ(MerchantStock::GenerateMerchantStock(stranger), nullptr) << "no gamer row";
  ConfigManager::Merchant = nullptr;
  EXPECT_EQ(MerchantStock::GenerateMerchantStock(Info()), nullptr) << "no merchant configuration";
  EXPECT_EQ(MerchantStock::GenerateMerchantStock(nullptr), nullptr);
}

}  // namespace
