/*
 * Runs the merchant's purchase, reroll and daily gold requests against the fake server and checks
 * the answer together with the rows left in the database. The fixture logs in a player for each
 * test, and its helpers write a known stock and exact balances directly through the database
 * classes before a request is sent as JSON. Table tests keep one player for the whole loop, so a
 * case has to set again whatever an earlier case may have changed. Refusals are checked by error
 * code, by message where one is expected, and by balances that did not move.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Json.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/MerchantUI.h"
#include "FakeServer/GameServer/ServerFixture.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/ShopOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

constexpr int kOk = 0;
constexpr int kUnknown = static_cast<int>(ERROR_CODE::UNKNOW_ERROR);
constexpr int kDisplay = static_cast<int>(ERROR_CODE::DISPLAY_MESSAGE);
constexpr int kInvalid = static_cast<int>(ERROR_CODE::INVALID_REQUEST);
constexpr int kInvalidToken = static_cast<int>(ERROR_CODE::INVALIDATE_ACCESS_TOKEN);

constexpr std::string_view kCardItem = "KiemGo";
constexpr std::string_view kGoneItem = "KiemDaBiXoa";  // no item definition has it

class MerchantHandlersTest : public ServerFixture {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on with gid 0 after
  // a failed login.
  void SetUp() override {
    player = Login("merchant-device", "MerchantTester");
    ASSERT_NE(player.gid, 0);
  }

  // A stock of three slots in the current period: 0 sells the card for 40
  // gems, 1 for 5 lamp tickets, 2 is empty.
  Ref<MerchantData> StoreStock(std::string_view item = kCardItem) {
    auto stock = New<MerchantData>();
    stock->GID = player.gid;
    // Dated to the start of the current period, the stock counts as current. The reroll test shows
    // that once the period has passed, a new stock with a fresh count takes its place.
    stock->lastRefresh = MerchantUI::RefreshWindowStart(clock.Now());
    stock->items.emplace();
    stock->prices.emplace();
    // The three lists are parallel: one index names the item, its price and its purchased flag, so
    // they must keep the same length.
    stock->purchased.emplace(3, false);
    // A new reward is built per call, so slots 0 and 1 do not share one object.
    auto card = [&] { return New<CardReward>(CardReward{{std::string(item), 3}}); };
    stock->items->push_back(card());
    stock->prices->push_back(New<CardReward>(CardReward{{std::string(consts::GemCard), 40}}));
    stock->items->push_back(card());
    stock->prices->push_back(New<CardReward>(CardReward{{std::string(consts::LampTicketName), 5}}));
    // The empty slot still takes an entry in both lists. Left out, index 2 would be past the end
    // and test the range check instead.
    stock->items->push_back(nullptr);
    stock->prices->push_back(nullptr);
    // The caller gets the same object back and may change it, but has to call Update again for the
    // change to be stored.
    MerchantUI::Update(stock);
    return stock;
  }

  int64_t Gems() const { return GamerUI::Get(player.gid)->Gem; }
  // Sets an absolute balance by adding or spending the difference. Going from 100 to 40 spends 60,
  // and an unchanged balance calls neither function.
  void SetGems(int64_t gems) const {
    const int64_t delta = gems - Gems();
    if (delta > 0) GamerUI::AddGem(player.gid, delta);
    if (delta < 0) GamerUI::SpendGem(player.gid, -delta);
  }
  // A missing row gives nullopt and not 0, so a test that expects 0 after spending also demands
  // that the row still exists.
  std::optional<int32_t> Material(std::string_view name) const {
    const auto row = MaterialUI::Get(player.gid, name);
    return row ? std::optional<int32_t>(row->Num) : std::nullopt;
  }
  void SetMaterial(std::string_view name, int32_t num) const {
    // The target is widened to 64 bits before the subtraction, so the difference cannot overflow.
    // A missing row counts as 0.
    MaterialUI::ChangeCount(player.gid, name, static_cast<int64_t>(num) - Material(name).value_or(0));
  }
  // Counts item rows, not the number inside a card: buying a card with the value 3 adds one row.
  int CountItems(std::string_view name) const {
    int n = 0;
    const auto items = ItemUI::GetAll(player.gid);
    if (!items) return 0;
    for (const auto& item : *items)
      if (item->Name == std::string(name)) ++n;
    return n;
  }

  // The index goes out unchecked, so that tests can send -1 or an index past the last slot.
  std::string Purchase(int32_t index) {
    PurchaseMerchantItemRequest request;
    request.index = index;
    return SendAs(player, "RequestPurchaseMerchantItem", engine::ToJson(request));
  }
  // Reads the answer as the general response type, which is enough for the error text. An answer
  // without a message gives an empty string.
  static std::string Message(std::string_view answer) {
    return Parse<UserInfoResponse>(answer).ErrorMessage.value_or("");
  }
  // Expected messages are looked up in English, so these comparisons rely on the fixture's player
  // being answered in English.
  static std::string Text(std::string_view key) { return Localization::Get(key, "English"); }

  ServerSession player;
};

TEST_F(MerchantHandlersTest, PurchaseChargesThePriceAndPaysTheCard) {
  struct Case {
    const char* name;
    int32_t index;
    int64_t gems;
    int32_t tickets;
    int64_t gemsAfter;
    int32_t ticketsAfter;
  };
  // Slot 0 costs 40 gems, so 100 leaves 60 and exactly 40 leaves 0. Slot 1 costs 5 tickets. In
  // each case the other currency must keep its value.
  const Case cases[] = {
      {"gems, exactly the price", 0, 40, 7, 0, 7},
      {"gems, more than the price", 0, 100, 7, 60, 7},
      {"tickets, exactly the price", 1, 30, 5, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stock clears the purchased flags. Without it the second case would find slot 0 already
    // bought by the first and be refused.
    StoreStock();
    SetGems(c.gems);
    SetMaterial(consts::LampTicketName, c.tickets);
    const int itemsBefore = CountItems(kCardItem);

    const std::string answer = Purchase(c.index);
    // Has to be fatal, because the lines below dereference parts that only a successful answer is
    // expected to hold.
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const auto response = Parse<PurchaseMerchantItemResponse>(answer);
    ASSERT_TRUE(response.reward);
    EXPECT_EQ(response.reward->GetReward(kCardItem), 3);
    EXPECT_EQ(Gems(), c.gemsAfter);
    EXPECT_EQ(response.UInfo->Gamer->Gem, c.gemsAfter);
    EXPECT_EQ(Material(consts::LampTicketName), c.ticketsAfter);
    EXPECT_EQ(CountItems(kCardItem), itemsBefore + 1);
    const auto stored = MerchantUI::Get(player.gid);
    EXPECT_TRUE((*stored->purchased)[static_cast<std::size_t>(c.index)]);
    // 1 - index names the other filled slot, which works only because the cases use indexes 0 and
    // 1.
    EXPECT_FALSE((*stored->purchased)[static_cast<std::size_t>(1 - c.index)]);
    EXPECT_TRUE((*response.UInfo->Merchant->purchased)[static_cast<std::size_t>(c.index)]);
  }
}

TEST_F(MerchantHandlersTest, PurchaseRefusalsChargeNothing) {
  struct Case {
    const char* name;
    int32_t index;
    int64_t gems;
    int32_t tickets;
    bool itemGone;
    bool purchasedBefore;
    int code;
    std::string message;
  };
  // Amounts sit one below the price, 39 gems against 40 and 4 tickets against 5, while the other
  // currency is plentiful. That shows one currency does not stand in for the other. Index 3 is the
  // first one past the three slots.
  const Case cases[] = {
      {"index below the slots", -1, 100, 10, false, false, kInvalid, Text(consts::MsgInvalidRequest)},
      {"index past the slots", 3, 100, 10, false, false, kInvalid, Text(consts::MsgInvalidRequest)},
      {"slot already purchased", 0, 100, 10, false, true, kInvalid, Text(consts::MsgInvalidRequest)},
      {"one gem short", 0, 39, 10, false, false, kDisplay, Text(consts::MsgNotEnoughGems)},
      {"one ticket short", 1, 100, 4, false, false, kDisplay, Text(consts::MsgNotEnoughLampTickets)},
      {"no tickets at all", 1, 100, 0, false, false, kDisplay, Text(consts::MsgNotEnoughLampTickets)},
      {"card's item left the configuration", 0, 100, 10, true, false, kDisplay, Text(consts::MsgNotInConfig)},
      {"empty slot", 2, 100, 10, false, false, kUnknown, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the name inside the stored card changes. The price stays payable, so the refusal can
    // come only from the item missing in the configuration.
    const Ref<MerchantData> stock = StoreStock(c.itemGone ? kGoneItem : kCardItem);
    if (c.purchasedBefore) {
      (*stock->purchased)[0] = true;
      MerchantUI::Update(stock);
    }
    SetGems(c.gems);
    SetMaterial(consts::LampTicketName, c.tickets);
    const int itemsBefore = CountItems(kCardItem);

    const std::string answer = Purchase(c.index);
    EXPECT_EQ(ErrorCode(answer), c.code) << answer;
    // An empty message means that the case checks the code alone, as for the empty slot.
    if (!c.message.empty()) {
      EXPECT_EQ(Message(answer), c.message);
    }
    EXPECT_EQ(Gems(), c.gems);
    EXPECT_EQ(Material(consts::LampTicketName), c.tickets);
    EXPECT_EQ(CountItems(kCardItem), itemsBefore);
    EXPECT_EQ(CountItems(kGoneItem), 0);
    const auto stored = MerchantUI::Get(player.gid);
    EXPECT_EQ((*stored->purchased)[1], false);
    // The flag must be as it was before the request: still set for the slot bought earlier, still
    // clear for the others.
    EXPECT_EQ((*stored->purchased)[0], c.purchasedBefore);
  }
}

// The lists exist but hold nothing, so even index 0 is out of range and answers kInvalid. An empty
// slot inside a filled stock answers kUnknown instead.
TEST_F(MerchantHandlersTest, NoSlotsRefusesEveryPurchase) {
  auto stock = New<MerchantData>();
  stock->GID = player.gid;
  stock->lastRefresh = MerchantUI::RefreshWindowStart(clock.Now());
  stock->items.emplace();
  stock->prices.emplace();
  stock->purchased.emplace();
  MerchantUI::Update(stock);
  for (int32_t index : {0, 1, -1}) EXPECT_EQ(ErrorCode(Purchase(index)), kInvalid) << index;
}

TEST_F(MerchantHandlersTest, RerollsAreLimitedPerPeriodAndKeepThePeriodStart) {
  const Ref<MerchantData> original = StoreStock();
  const int32_t limit = ConfigManager::Merchant->RefreshNumPerCircle;
  // With a limit of 0 the loop would not run at all and no reroll would be tested.
  ASSERT_GT(limit, 0);
  const int64_t gems = Gems();
  for (int32_t i = 1; i <= limit; ++i) {
    const std::string answer = SendAs(player, "RequestRefreshMerchant");
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const auto response = Parse<UserInfoResponse>(answer);
    const auto stored = MerchantUI::Get(player.gid);
    EXPECT_EQ(stored->refreshCount, i);
    EXPECT_EQ(response.UInfo->Merchant->refreshCount, i);
    // A reroll replaces the goods but not the start of the period. If it moved the start, each
    // reroll would put off the next regular stock.
    EXPECT_EQ(stored->lastRefresh, original->lastRefresh);
    // The size now comes from the configuration and no longer from the three slots StoreStock
    // wrote, which shows the stock was really generated anew.
    EXPECT_EQ(stored->items->size(), static_cast<std::size_t>(ConfigManager::Merchant->NumItem));
    EXPECT_EQ(stored->purchased->size(), stored->items->size());
  }
  EXPECT_EQ(Gems(), gems);  // rerolls cost no currency

  const std::string refused = SendAs(player, "RequestRefreshMerchant");
  EXPECT_EQ(ErrorCode(refused), kInvalid);
  EXPECT_EQ(Message(refused), Text(consts::MsgInvalidRequest));
  EXPECT_EQ(MerchantUI::Get(player.gid)->refreshCount, limit);

  // A new period's stock starts the count afresh.
  clock.Advance(engine::TimeSpan::FromMinutes(ConfigManager::Merchant->RefreshMinutes + 1));
  // The clock went forward by a full period and one minute, so the old stock is out of date
  // wherever in its period the test began. This reroll is then number 1, not a refused one past
  // the limit.
  const std::string answer = SendAs(player, "RequestRefreshMerchant");
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  EXPECT_EQ(MerchantUI::Get(player.gid)->refreshCount, 1);
  EXPECT_GT(MerchantUI::Get(player.gid)->lastRefresh, original->lastRefresh);
}

TEST_F(MerchantHandlersTest, DailyGoldPaysUntilTheTriesRunOut) {
  struct Case {
    const char* command;
    std::string_view tries;
    int32_t triesPerDay;
    int64_t gold;
  };
  const Case cases[] = {
      {"RequestClaimFreeDailyGold", consts::DailyFreeGoldTries, ConfigManager::FreeDailyGoldTry(),
       ConfigManager::FreeDailyGold()},
      {"RequestClaimAdDailyGold", consts::DailyAdGoldTries, ConfigManager::AdDailyGoldTry(),
       ConfigManager::AdDailyGold()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_GT(c.triesPerDay, 0);
    // Nothing here sets the tries: a newly logged-in player must already hold the full daily
    // number.
    ASSERT_EQ(Material(c.tries), c.triesPerDay);
    // left is the number expected after the claim, so with 3 tries it runs 2, 1, 0 and the loop
    // makes exactly that many claims.
    for (int32_t left = c.triesPerDay - 1; left >= 0; --left) {
      const int64_t goldBefore = GamerUI::Get(player.gid)->Gold;
      const std::string answer = SendAs(player, c.command);
      ASSERT_EQ(ErrorCode(answer), kOk) << answer;
      const auto response = Parse<UserInfoResponse>(answer);
      EXPECT_EQ(GamerUI::Get(player.gid)->Gold, goldBefore + c.gold);
      EXPECT_EQ(response.UInfo->Gamer->Gold, goldBefore + c.gold);
      EXPECT_EQ(Material(c.tries), left);
      ASSERT_TRUE(response.UInfo->Rewards && !response.UInfo->Rewards->empty());
      // The list may hold more than this claim's reward, so only its last entry is compared.
      EXPECT_EQ(response.UInfo->Rewards->back()->GetGold(), c.gold);
    }
    const int64_t goldBefore = GamerUI::Get(player.gid)->Gold;
    const std::string refused = SendAs(player, c.command);
    EXPECT_EQ(ErrorCode(refused), kInvalid);
    EXPECT_EQ(Message(refused), Text(consts::MsgNoTriesLeft));
    EXPECT_EQ(GamerUI::Get(player.gid)->Gold, goldBefore);
    EXPECT_EQ(Material(c.tries), 0);
  }
}

TEST_F(MerchantHandlersTest, EveryCommandRefusesAWrongToken) {
  StoreStock();
  // The copy keeps the player's gid and changes the token alone, so the refusal must come from the
  // token check.
  ServerSession intruder = player;
  intruder.token = "not-the-token";
  for (const char* command : {"RequestPurchaseMerchantItem", "RequestRefreshMerchant", "RequestClaimFreeDailyGold",
                              "RequestClaimAdDailyGold"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(ErrorCode(SendAs(intruder, command, R"({"index":0})")), kInvalidToken);
  }
  // Beyond the error code, the rows show that no refused command did part of its work first.
  EXPECT_FALSE((*MerchantUI::Get(player.gid)->purchased)[0]);
  EXPECT_EQ(MerchantUI::Get(player.gid)->refreshCount, 0);
  EXPECT_EQ(Material(consts::DailyFreeGoldTries), ConfigManager::FreeDailyGoldTry());
}

}  // namespace
