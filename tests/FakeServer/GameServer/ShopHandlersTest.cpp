/*
 * Runs the purchase commands of the local server from request text to stored rows. A test sends a
 * command as the logged-in player, checks the result code and answer, then reads the tables to see
 * what was paid and counted. Refusals go through one helper that also compares all tables before
 * and after. Store purchases carry a transaction id that can be granted once, so tests that buy
 * repeatedly use a new id each time, while gem purchases need none. The clock stands at StartTime
 * throughout, which makes expiry and upgrade times exact.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/DateTime.h"
#include "Engine/Json.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/OfferStoreUI.h"
#include "FakeServer/Database/PlayerListUI.h"
#include "FakeServer/Database/RewardAdsChestUI.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/GameServer/ServerFixture.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "Localization/Localization.h"
#include "ShareClientServer/CashShopUtils.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/OfferStoreConfig.h"
#include "ShareClientServer/Operations/ShopOperations.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

constexpr int kOk = 0;
// The error codes are cast to int because ErrorCode answers the plain number from the response.
constexpr int kInvalidToken = static_cast<int>(ERROR_CODE::INVALIDATE_ACCESS_TOKEN);
constexpr int kDisplayMessage = static_cast<int>(ERROR_CODE::DISPLAY_MESSAGE);
constexpr int kInvalidRequest = static_cast<int>(ERROR_CODE::INVALID_REQUEST);
constexpr int kTransactionExisted = static_cast<int>(ERROR_CODE::IAP_TRANSACTION_EXISTED);

// Offers of the shipped configuration.
constexpr std::string_view kStarterPack = "pack_starter";  // $1.99, stock 1, Gem 200
// Unlimited stock makes this the offer for tests that buy more than once; the starter pack would
// be sold out after the first.
constexpr std::string_view kGemPack = "gem_1";             // $0.99, unlimited, Gem 60
constexpr std::string_view kGoldForGems = "gold_1";        // 50 gems, Gold 5000
constexpr std::string_view kHeroPack = "HeroMeoDen";
constexpr std::string_view kPremium = "premium_pass";
constexpr std::string_view kFarmer = "farmer_pack";

// Each test has its own harness and a freshly logged-in player, so purchases and transaction ids
// do not carry over between tests.
class ShopHandlersTest : public ServerFixture {
 protected:
  void SetUp() override {
    player = Login("shop-device", "Shopper");
    // Login answers GID 0 when it is refused. Stopping here keeps the test body from running
    // without an account.
    ASSERT_NE(player.gid, 0);
  }

  // An empty transID leaves the key out of the request, which is how the case without a
  // transaction id is made.
  static std::string Purchase(std::string_view package, std::string_view transID = {}) {
    boost::json::object o;
    o["packageName"] = package;
    if (!transID.empty()) o["transID"] = transID;
    return boost::json::serialize(o);
  }
  std::string Run(std::string_view command, const std::string& json) { return SendAs(player, command, json); }

  // Expects a refusal of that code and text that leaves every table as it was.
  void ExpectRefused(std::string_view command, const std::string& json, int code, const std::string& message) {
    // Taken right before the request, so a refusal that had already counted a purchase, marked a
    // transaction or changed a balance would show in the comparison.
    const std::vector<std::string> before = AllTableTexts();
    const std::string answer = Run(command, json);
    // A fatal failure leaves this helper but not the calling test, so the remaining cases still
    // run.
    ASSERT_EQ(ErrorCode(answer), code) << answer;
    EXPECT_EQ(Parse<ExDataBase>(answer).ErrorMessage, message);
    EXPECT_EQ(AllTableTexts(), before);
  }
  static std::string Localised(std::string_view key) { return Localization::Get(key); }

  // Reads the row again on each call. Tests keep one result and subtract it from a later one, so
  // two calls must answer separate rows.
  Ref<GamerData> Gamer() const { return GamerUI::Get(player.gid); }
  // Goes through AddGem with the difference, which is negative when the player holds more than
  // wanted: from 300 to 49 it adds -251.
  void SetGems(int64_t gems) const { GamerUI::AddGem(player.gid, gems - Gamer()->Gem); }
  // Answers null while the player has no row for the package, so a test has to buy something
  // before reading one.
  Ref<OfferStoreData> Offer(std::string_view package) const { return OfferStoreUI::FindByName(player.gid, package); }
  // Makes the player's offer rows (the offer list is built by any load of
  // PROP_OFFERS; a refused purchase keeps nothing, so one is bought).
  void MakeOfferRows() { ASSERT_EQ(ErrorCode(Run("RequestBuyOrderStore", Purchase(kGemPack, "setup")) ), kOk); }

  // The price text of an offer, wherever the cash-shop configuration lists it.
  static void SetOfferPrice(std::string_view package, std::string_view price) {
    // Works on a copy and hands it back whole. The package is changed in each group that lists it,
    // and entries that are not objects are passed over.
    boost::json::value config = CashShopUtils::Config();
    for (auto& [key, group] : config.as_object())
      if (group.is_object())
        if (auto* offer = group.as_object().if_contains(package); offer && offer->is_object())
          offer->as_object()["Price"] = price;
    CashShopUtils::SetConfig(std::move(config));
  }
  // An offer row the configuration does not know (BuildOfferList leaves it).
  void AddUnknownOffer(std::string_view package, engine::DateTime expiry) const {
    // The row has stock and an expiry of the caller's choice, so a refusal comes from the expiry
    // or the missing definition and not from being sold out.
    auto row = New<OfferStoreData>();
    row->GID = player.gid;
    row->PackageName = std::string(package);
    row->StockCount = 5;
    row->ExpireTime = expiry;
    OfferStoreUI::Add(row);
  }

  ServerSession player;
};

TEST_F(ShopHandlersTest, StoreGrantCountsThePurchaseAndPaysTheContent) {
  const int64_t gemsBefore = Gamer()->Gem;
  const std::string answer = Run("RequestBuyOrderStore", Purchase(kStarterPack, "T-1"));
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<PurchaseResponse>(answer);
  // The transaction id comes back in the answer, so the client can match it to its store purchase.
  EXPECT_EQ(response.transID, "T-1");
  ASSERT_TRUE(response.UInfo && response.UInfo->ListOffers);
  EXPECT_FALSE(response.UInfo->ListOffers->empty());

  const auto gamer = Gamer();
  EXPECT_EQ(gamer->PurchaseCount, 1);
  // The price counts as a rounded whole number: 1.99 becomes 2.
  EXPECT_EQ(gamer->PurchaseValue, 2);  // $1.99
  // A lower bound: the pack lists 200 gems, and a store purchase may pay more than its list.
  EXPECT_GE(gamer->Gem - gemsBefore, 200);
  const auto row = Offer(kStarterPack);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->BuyCount, 1);
  EXPECT_EQ(row->AllTimeBuyCount, 1);

  // Stock 1: a second store purchase is sold out, naming the offer.
  ExpectRefused("RequestBuyOrderStore", Purchase(kStarterPack, "T-2"), kInvalidRequest,
                Localization::Format(consts::MsgSoldOut, std::string(kStarterPack)));
  // The refused second purchase must not raise the count.
  EXPECT_EQ(Offer(kStarterPack)->BuyCount, 1);
}

TEST_F(ShopHandlersTest, AStoreTransactionIsGrantedOnce) {
  ASSERT_EQ(ErrorCode(Run("RequestBuyOrderStore", Purchase(kGemPack, "GPA.1"))), kOk);
  const auto gamer = Gamer();
  // Every grant command refuses the same transaction, whatever the offer.
  for (std::string_view command : {"RequestBuyOrderStore", "RequestPurchaseOfferHero", "RequestPurchasePremiumOffer",
                                   "RequestPurchaseFarmerOffer"}) {
    SCOPED_TRACE(command);
    // The premium pack is of the wrong type for the hero and farmer commands, yet the answer is
    // still the repeated transaction. The transaction check therefore has to come before the check
    // of the offer's type.
    ExpectRefused(command, Purchase(command == "RequestBuyOrderStore" ? kGemPack : kPremium, "GPA.1"),
                  kTransactionExisted, Localised(consts::MsgTransactionExisted));
  }
  EXPECT_EQ(Gamer()->Gem, gamer->Gem);
  EXPECT_EQ(Gamer()->PurchaseCount, 1);
  // A new transaction of the same (unlimited) offer is granted; and the
  // mark survives a restart of the database.
  ASSERT_EQ(ErrorCode(Run("RequestBuyOrderStore", Purchase(kGemPack, "GPA.2"))), kOk);
  // The session from before the restart is used again below, so the reloaded tables must hold its
  // token as well as the transaction mark.
  RestartDatabase();
  ExpectRefused("RequestBuyOrderStore", Purchase(kGemPack, "GPA.2"), kTransactionExisted,
                Localised(consts::MsgTransactionExisted));
}

TEST_F(ShopHandlersTest, PriceTextsCountTheirRoundedValue) {
  struct Case {
    const char* price;
    int32_t value;
  };
  // The currency sign is dropped and the rest rounded, with halves going to the even number: 2.50
  // gives 2 and 3.50 gives 4. A comma or a minus sign makes the price unreadable.
  const Case cases[] = {{"$0.99", 1}, {"$2.50", 2}, {"$3.50", 4}, {"$4.99", 5}, {"€12", 12},
                        // unreadable prices still grant, counting 0
                        {"", 0}, {"$", 0}, {"$abc", 0}, {"$1,99", 0}, {"$-3", 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    SetOfferPrice(kGemPack, c.price);
    const auto before = Gamer();
    // Each case needs an id of its own, or the second purchase would be refused as a repeated
    // transaction.
    const std::string answer = Run("RequestBuyOrderStore", Purchase(kGemPack, "P-" + std::to_string(++n)));
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    EXPECT_EQ(Gamer()->PurchaseValue - before->PurchaseValue, c.value);
    EXPECT_EQ(Gamer()->PurchaseCount - before->PurchaseCount, 1);
    // The gems are paid even where the price counted 0, since the player's store purchase has
    // already gone through.
    EXPECT_GT(Gamer()->Gem, before->Gem);
  }
}

TEST_F(ShopHandlersTest, StoreGrantRefusals) {
  MakeOfferRows();
  // One second before the frozen clock, the nearest whole second that counts as expired.
  AddUnknownOffer("expired_offer", StartTime().AddSeconds(-1));
  struct Case {
    const char* name;
    std::string json;
    int code;
    std::string message;
  };
  // Each request has one thing wrong with it. The last three carry an id not used before, so the
  // repeated-transaction check cannot answer first.
  const Case cases[] = {
      {"no transaction id", Purchase(kStarterPack), kInvalidRequest, Localised(consts::MsgInvalidRequest)},
      {"unknown offer", Purchase("no_such_offer", "R-1"), kInvalidRequest, Localised(consts::MsgOfferNotFound)},
      {"expired", Purchase("expired_offer", "R-2"), kInvalidRequest, Localised(consts::MsgOfferExpired)},
      {"gem-priced offer", Purchase(kGoldForGems, "R-3"), kInvalidRequest, Localised(consts::MsgWrongPurchaseWay)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused("RequestBuyOrderStore", c.json, c.code, c.message);
  }
}

// The three grants with extras of their own take only offers of their own
// type: a gem pack granted as the premium pass must not buy the pass.
TEST_F(ShopHandlersTest, GrantsWithExtrasTakeOnlyTheirOwnOfferType) {
  MakeOfferRows();
  struct Case {
    const char* command;
    std::string_view package;
  };
  // Both packages exist in the configuration in each pair, and neither is of the command's own
  // type, so the refusal can come from the type check alone.
  const Case cases[] = {
      {"RequestPurchasePremiumOffer", kGemPack},   {"RequestPurchasePremiumOffer", kFarmer},
      {"RequestPurchaseFarmerOffer", kGemPack},    {"RequestPurchaseFarmerOffer", kPremium},
      {"RequestPurchaseOfferHero", kStarterPack},  {"RequestPurchaseOfferHero", kPremium},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + std::string(c.package));
    // A new id for each pair, so an earlier case cannot decide the answer.
    ExpectRefused(c.command, Purchase(c.package, "TYPE-" + std::to_string(++n)), kInvalidRequest,
                  Localised(consts::MsgWrongPurchaseWay));
  }
}

TEST_F(ShopHandlersTest, FailuresAnswerTheSystemMessageNotTheirDetail) {
  for (std::string_view command : {"RequestBuyOrderStore", "RequestPurchaseOfferHero", "RequestPurchasePremiumOffer",
                                   "RequestPurchaseFarmerOffer", "RequestBuyOrderByGem"}) {
    SCOPED_TRACE(command);
    // Uses Send because SendAs parses the text to add the session and would throw in the test
    // itself. Text that cannot be read fails before any token is checked.
    const std::string answer = Send(command, "{not json");
    ASSERT_EQ(ErrorCode(answer), kDisplayMessage) << answer;
    EXPECT_EQ(Parse<ExDataBase>(answer).ErrorMessage, Localised(consts::MsgGeneralFailure));
  }
  // An offer row whose definition is gone fails at the gem-price check:
  // the player reads the system's message; nothing is kept.
  MakeOfferRows();
  // An expiry ten days ahead gets the row past the expiry check, so the request goes on to the
  // missing definition.
  AddUnknownOffer("ghost_offer", StartTime().AddDays(10));
  for (std::string_view command : {"RequestBuyOrderStore", "RequestBuyOrderByGem"}) {
    SCOPED_TRACE(command);
    ExpectRefused(command, Purchase("ghost_offer", "F-1"), kDisplayMessage, Localised(consts::MsgGeneralFailure));
  }
}

TEST_F(ShopHandlersTest, EveryCommandChecksTheToken) {
  // The GID is a real one, so the refusal depends on the token alone.
  const ServerSession wrong{player.gid, "not-the-token"};
  for (std::string_view command : {"RequestBuyOrderStore", "RequestPurchaseOfferHero", "RequestPurchasePremiumOffer",
                                   "RequestPurchaseFarmerOffer", "RequestBuyOrderByGem"}) {
    SCOPED_TRACE(command);
    const std::string answer = SendAs(wrong, command, Purchase(kGemPack, "X-1"));
    EXPECT_EQ(ErrorCode(answer), kInvalidToken) << answer;
  }
}

TEST_F(ShopHandlersTest, HeroPackSelectsANewHeroOnly) {
  const std::string answer = Run("RequestPurchaseOfferHero", Purchase(kHeroPack, "H-1"));
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  // The player did not own this hero, so buying the pack also equips it.
  EXPECT_EQ(EquipmentUI::Get(player.gid)->Hero, std::string(kHeroPack));
  EXPECT_EQ(Offer(kHeroPack)->BuyCount, 1);
}

TEST_F(ShopHandlersTest, HeroPackOfAnOwnedHeroPaysAndKeepsTheSelection) {
  // Added directly to the table, so the pack meets a hero who is already owned but was not bought
  // through an offer.
  HeroUI::AddHero(player.gid, "HeroMeoTrang");
  // Noted after the hero is added and before the purchase, so a change of selection could come
  // from the purchase alone.
  const Text selected = EquipmentUI::Get(player.gid)->Hero;
  const int64_t gems = Gamer()->Gem;
  const std::string answer = Run("RequestPurchaseOfferHero", Purchase("HeroMeoTrang", "H-2"));
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  EXPECT_EQ(EquipmentUI::Get(player.gid)->Hero, selected);
  EXPECT_GE(Gamer()->Gem - gems, 100);
}

TEST_F(ShopHandlersTest, PremiumPassEndsRunningUpgradesAndEmptiesTheAdChest) {
  const engine::DateTime now = StartTime();
  auto buildings = BuildingUI::GetAll(player.gid);
  // Two buildings are needed, one for each side of the present moment.
  ASSERT_TRUE(buildings && buildings->size() >= 2);
  Ref<BuildingData> running = (*buildings)[0];
  Ref<BuildingData> ended = (*buildings)[1];
  // One upgrade ends a day from now and the other ended two days ago. The pass may move the first
  // but must leave the second.
  running->UpradeTime = now.AddDays(1);
  ended->UpradeTime = now.AddDays(-2);
  BuildingUI::SetUpgradeTime(running);
  BuildingUI::SetUpgradeTime(ended);
  // The chest gets content first; otherwise finding it empty afterwards would prove nothing.
  RewardAdsChestUI::SetRewards(player.gid, New<CardReward>(CardReward{{"Gem", 5}}));
  const int32_t pass = Gamer()->PremiumPass;

  const std::string answer = Run("RequestPurchasePremiumOffer", Purchase(kPremium, "PP-1"));
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<PurchaseResponse>(answer);
  ASSERT_TRUE(response.UInfo && response.UInfo->Gamer);
  EXPECT_EQ(response.UInfo->Gamer->PremiumPass, pass + 1);
  EXPECT_EQ(Gamer()->PremiumPass, pass + 1);
  const auto after = BuildingUI::GetAll(player.gid);
  for (const auto& b : *after) {
    if (b->ID == running->ID) {
      // A running upgrade is ended by setting its time to the present, not by clearing it.
      EXPECT_EQ(b->UpradeTime, now);
    } else if (b->ID == ended->ID) {
      EXPECT_EQ(b->UpradeTime, now.AddDays(-2));
    }
  }
  const auto chest = RewardAdsChestUI::Get(player.gid);
  // The row and its reward map must still exist; what has to be gone is the content.
  ASSERT_TRUE(chest && chest->Rewards);
  EXPECT_TRUE(chest->Rewards->empty());
}

TEST_F(ShopHandlersTest, FarmerPackOpensAllSixteenPlots) {
  // Plots 0-4 open (plot 2 planted), plot 5 locked.
  for (int32_t slot = 0; slot <= 5; ++slot) {
    // Slots 6 to 15 get no plot here, so the pack must open what is locked and also make what is
    // missing.
    auto plot = New<VuonData>();
    plot->GID = player.gid;
    plot->Slot = slot;
    plot->Status = slot < 5 ? 1 : 0;
    // The planted plot shows that opening the others does not clear a crop that is already
    // growing.
    if (slot == 2) {
      plot->Plant = std::string("M_HatCaRot");
      plot->STime = StartTime();
      plot->Duration = 10;
    }
    VuonUI::SavePlot(plot);
  }
  const std::string answer = Run("RequestPurchaseFarmerOffer", Purchase(kFarmer, "FP-1"));
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<PurchaseResponse>(answer);
  ASSERT_TRUE(response.UInfo && response.UInfo->ListVuons);
  const auto& plots = *response.UInfo->ListVuons;
  ASSERT_EQ(plots.size(), 16u);
  for (int32_t slot = 0; slot < 16; ++slot) {
    // The answer must list the plots in slot order, since the position in the list is compared
    // with the slot.
    EXPECT_EQ(plots[static_cast<size_t>(slot)]->Slot, slot);
    EXPECT_EQ(plots[static_cast<size_t>(slot)]->Status, 1);
  }
  EXPECT_EQ(plots[2]->Plant, "M_HatCaRot");
  const auto stored = VuonUI::GetPlots(player.gid);
  // Counting the stored plots as well shows that the new ones were saved and not just added to the
  // answer.
  EXPECT_EQ(stored->size(), 16u);
  for (const auto& p : *stored) EXPECT_EQ(p->Status, 1) << p->Slot;
}

TEST_F(ShopHandlersTest, GemPurchase) {
  // Exactly the price of the offer, so the purchase must succeed at the limit and leave 0.
  SetGems(50);
  const int64_t gold = Gamer()->Gold;
  const std::string answer = Run("RequestBuyOrderByGem", Purchase(kGoldForGems, "ignored"));
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<PurchaseResponse>(answer);
  // The request carried a transaction id, but a gem purchase has no store transaction and must not
  // answer one.
  EXPECT_FALSE(response.transID.has_value() && !response.transID->empty());
  EXPECT_EQ(Gamer()->Gem, 0);
  EXPECT_EQ(Gamer()->Gold - gold, 5000);  // no bonus on gem purchases
  // PurchaseCount covers store purchases, so gems spent leave it at 0, while the offer's own
  // counters do go up.
  EXPECT_EQ(Gamer()->PurchaseCount, 0);
  EXPECT_EQ(Offer(kGoldForGems)->BuyCount, 1);
  EXPECT_EQ(Offer(kGoldForGems)->AllTimeBuyCount, 1);
}

TEST_F(ShopHandlersTest, GemPurchaseRefusals) {
  MakeOfferRows();
  // One gem below the price of 50, the largest balance that must still be refused.
  SetGems(49);
  struct Case {
    const char* name;
    std::string_view package;
    std::string message;
  };
  const Case cases[] = {
      {"one gem short", kGoldForGems, Localised(consts::MsgNotEnoughGems)},
      {"unknown offer", "no_such_offer", Localised(consts::MsgOfferNotFound)},
      {"store-priced offer", kGemPack, Localised(consts::MsgWrongPurchaseWay)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused("RequestBuyOrderByGem", Purchase(c.package), kInvalidRequest, c.message);
  }
  // None of the refusals may have taken gems, not even the one that got as far as comparing the
  // balance.
  EXPECT_EQ(Gamer()->Gem, 49);
}

}  // namespace
