// The shop operations: the gem purchase dispatches on its own (every code
// but OK is shown as an error and nothing is merged) and sends the cached
// token when the identity has none; the merchant purchase shows its reward
// before it calls back, and calls back in every outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseGame/ClientFixture.h"
#include "BaseGame/GUI/Popups/PopupMessage.h"
#include "Engine/Json.h"
#include "FakeServer/GameServer/FakeGameServer.h"
#include "ShareClientServer/Operations/ShopOperations.h"

namespace {

class ShopRequestsTest : public ClientFixture {
 protected:
  // Gives an empty string when no toast was ever made and also when the toast is hidden, so a test
  // can compare the text without first checking for the object.
  static std::string Toast() {
    const PopupMessage* toast = PopupMessage::instance();
    return toast && toast->gameObject().activeSelf() ? toast->message() : std::string();
  }
};

TEST_F(ShopRequestsTest, TheGemPurchaseTakesOkAloneAndShowsAnyOtherCode) {
  std::vector<std::string> requests;
  // The handler captures this by reference and returns a copy, so assigning it anew sets the reply
  // to the next purchase.
  std::string answer;
  ScopedHandler buy("RequestBuyOrderByGem", [&](const std::string& data) {
    requests.push_back(data);
    return answer;
  });
  // The identity has a GID but no token, which leaves the gamer's Token below as the one to send.
  client().SetIdentity(7, std::nullopt);
  client().UserInfo->Gamer = std::make_shared<GamerData>();
  client().UserInfo->Gamer->Token = "cached-token";

  // The refusal carries user data with another GID, so a wrong merge would show as 99 where 7 is
  // expected.
  answer = R"({"ErrorCode":10,"ErrorMessage":"finish the battle first","UInfo":{"GID":99}})";
  layer().RequestBuyOrderByGem("gem_1", "t-1", "r-1", "shop");
  // at() throws when nothing was sent, which fails the test instead of reading past the end of an
  // empty vector.
  const auto request = engine::FromJson<PurchaseRequestBase>(requests.at(0));
  EXPECT_EQ(request.token, "cached-token") << "an empty token is the cached one";
  EXPECT_EQ(request.packageName, "gem_1");
  EXPECT_EQ(request.transID, "t-1");
  EXPECT_EQ(request.receipt, "r-1");
  Frame();
  EXPECT_EQ(Toast(), "finish the battle first") << "a code any other operation takes as success";
  EXPECT_EQ(client().GID(), 7) << "nothing merged";
  EXPECT_TRUE(saves.empty());

  answer = R"({"ErrorCode":7,"ErrorMessage":""})";
  layer().RequestBuyOrderByGem("gem_1", "t-1", "r-1", "shop");
  Frame();
  EXPECT_EQ(Toast(), Localization::Get("IAP_PACKAGE_NOT_TRUE")) << "an empty message: the code's name";

  // The same GID 99 as in the refused answer, now with code 0: this time it is merged and becomes
  // the client's own.
  answer = R"({"ErrorCode":0,"UInfo":{"GID":99}})";
  layer().RequestBuyOrderByGem("gem_1", "t-1", "r-1", "shop");
  Frame();
  EXPECT_EQ(client().GID(), 99);
  // One entry after three purchases: the two refused ones saved nothing, and the accepted one
  // saved both parts together.
  EXPECT_EQ(saves, std::vector<std::string>{"Gamer,ListMaterials"});
}

TEST_F(ShopRequestsTest, TheMerchantShowsItsRewardBeforeItCallsBack) {
  std::vector<std::string> order;
  ClientPopups::Install({.showCommonReward = [&](const Ref<CardReward>& reward, std::function<void()> onClosed) {
    // A missing reward is recorded as -1, and a close action adds a suffix. The plain "popup 40"
    // expected below therefore also proves that no action was passed, so the callback does not
    // hang on the popup being closed.
    order.push_back("popup " + std::to_string(reward ? reward->GetGold() : -1) + (onClosed ? " with action" : ""));
  }});
  std::string answer = R"({"ErrorCode":0,"UInfo":{"GID":3},"reward":{"Gold":40}})";
  ScopedHandler buy("RequestPurchaseMerchantItem", [&](const std::string&) { return answer; });
  layer().RequestPurchaseMerchantItem(2, [&] { order.push_back("callback"); });
  Frame();
  // A refusal shows no reward but still calls back.
  answer = R"({"ErrorCode":9,"ErrorMessage":"sold out"})";
  layer().RequestPurchaseMerchantItem(2, [&] { order.push_back("callback"); });
  Frame();
  // An empty reply holds no JSON at all, and even then the caller hears back.
  answer.clear();
  layer().RequestPurchaseMerchantItem(2, [&] { order.push_back("callback"); });
  Frame();
  // One popup for three purchases, and it stands before the first callback; the other two outcomes
  // add a callback alone.
  EXPECT_EQ(order, (std::vector<std::string>{"popup 40", "callback", "callback", "callback"}));
}

}  // namespace
