#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json.h"
#include "FakeServer/Database/DanhHieuUI.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/GameServer/ServerFixture.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "Localization/Localization.h"
#include "ShareClientServer/Config/HomeConfigs.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

constexpr int kOk = 0;
constexpr int kInvalidToken = static_cast<int>(ERROR_CODE::INVALIDATE_ACCESS_TOKEN);
constexpr int kDisplayMessage = static_cast<int>(ERROR_CODE::DISPLAY_MESSAGE);

// Cooking slots: 1 DEF (M_Cu), 2 HP (M_Qua), 3 ATK (M_Hoa). The shipped
// title 0 has three steps of each kind needing 2, 3 and 4 ingredients.
class KitchenHandlersTest : public ServerFixture {
 protected:
  void SetUp() override {
    player = Login("kitchen-device", "Chef");
    ASSERT_NE(player.gid, 0);
    ProgressUI::Set(player.gid, 2, 1);  // the farm and kitchen are open
    ASSERT_TRUE(ConfigManager::ChefTitles && ConfigManager::ChefTitles->size() >= 2);
  }

  static std::string Cook(int32_t slot) { return R"({"Slot":)" + std::to_string(slot) + "}"; }
  std::string Run(int32_t slot) { return SendAs(player, "RequestNauAn", Cook(slot)); }

  void ExpectRefused(int32_t slot, std::string_view key) {
    const std::vector<std::string> before = AllTableTexts();
    const std::string answer = Run(slot);
    ASSERT_EQ(ErrorCode(answer), kDisplayMessage) << answer;
    EXPECT_EQ(Parse<ExDataBase>(answer).ErrorMessage, Localization::Get(key));
    EXPECT_EQ(AllTableTexts(), before);
  }

  int32_t Material(std::string_view name) const {
    const auto m = MaterialUI::Get(player.gid, name);
    return m ? m->Num : 0;
  }
  void SetMaterial(std::string_view name, int32_t count) const {
    MaterialUI::ChangeCount(player.gid, name, static_cast<int64_t>(count) - Material(name));
  }
  Ref<DanhHieuData> Title() const { return DanhHieuUI::Get(player.gid); }
  // The stored title row with that many steps done in the current title.
  void SetSteps(int32_t atk, int32_t def, int32_t hp) const {
    for (int32_t i = 0; i < atk; ++i) DanhHieuUI::RaiseAtk(Title());
    for (int32_t i = 0; i < def; ++i) DanhHieuUI::RaiseDef(Title());
    for (int32_t i = 0; i < hp; ++i) DanhHieuUI::RaiseHp(Title());
  }

  ServerSession player;
};

TEST_F(KitchenHandlersTest, AStepNeedingExactlyWhatIsHeld) {
  SetMaterial(consts::KitchenIngredient3, 2);
  const std::string answer = Run(3);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  EXPECT_EQ(Material(consts::KitchenIngredient3), 0);
  EXPECT_EQ(Title()->CurATKIdx, 1);
  const auto response = Parse<UserInfoResponse>(answer);
  ASSERT_TRUE(response.UInfo && response.UInfo->DanhHieu && response.UInfo->Gamer);
  EXPECT_EQ(response.UInfo->DanhHieu->CurATKIdx, 1);
  EXPECT_EQ(GamerUI::Get(player.gid)->BattlePoint, response.UInfo->Gamer->BattlePoint);

  // The second ATK step needs 3: with 2 held nothing is spent.
  SetMaterial(consts::KitchenIngredient3, 2);
  ExpectRefused(3, consts::MsgNotEnough);
  EXPECT_EQ(Material(consts::KitchenIngredient3), 2);
}

TEST_F(KitchenHandlersTest, EachSlotCooksItsOwnKind) {
  struct Case {
    int32_t slot;
    std::string_view ingredient;
    int32_t DanhHieuData::*steps;
  };
  const Case cases[] = {{1, consts::KitchenIngredient1, &DanhHieuData::CurDEFIdx},
                        {2, consts::KitchenIngredient2, &DanhHieuData::CurHPIdx},
                        {3, consts::KitchenIngredient3, &DanhHieuData::CurATKIdx}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    SetMaterial(c.ingredient, 5);
    ASSERT_EQ(ErrorCode(Run(c.slot)), kOk);
    EXPECT_EQ(Material(c.ingredient), 3);
    EXPECT_EQ((*Title()).*c.steps, 1);
  }
}

TEST_F(KitchenHandlersTest, TheLastStepOfATitlePromotes) {
  SetSteps(3, 3, 2);
  SetMaterial(consts::KitchenIngredient2, 4);
  const std::string answer = Run(2);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto title = Title();
  EXPECT_EQ(title->DanhHieuIdx, 1);
  EXPECT_EQ(title->CurATKIdx, 0);
  EXPECT_EQ(title->CurDEFIdx, 0);
  EXPECT_EQ(title->CurHPIdx, 0);
  EXPECT_EQ(Material(consts::KitchenIngredient2), 0);
}

TEST_F(KitchenHandlersTest, OnTheLastTitleTheStepsStayComplete) {
  ConfigManager::ChefTitles->resize(1);
  SetSteps(3, 3, 2);
  SetMaterial(consts::KitchenIngredient2, 10);
  SetMaterial(consts::KitchenIngredient1, 10);
  ASSERT_EQ(ErrorCode(Run(2)), kOk);
  const auto title = Title();
  EXPECT_EQ(title->DanhHieuIdx, 0);
  EXPECT_EQ(title->CurHPIdx, 3);
  ExpectRefused(2, consts::MsgMaximumReached);
  ExpectRefused(1, consts::MsgMaximumReached);
}

TEST_F(KitchenHandlersTest, Refusals) {
  SetMaterial(consts::KitchenIngredient1, 10);
  ExpectRefused(0, consts::MsgInvalidRequest);
  ExpectRefused(4, consts::MsgInvalidRequest);
  ExpectRefused(3, consts::MsgNotEnough);  // no M_Hoa
  SetSteps(0, 3, 0);
  ExpectRefused(1, consts::MsgMaximumReached);  // DEF steps done
  ProgressUI::Set(player.gid, 0, 1);
  ExpectRefused(1, consts::MsgFeatureLocked);
}

TEST_F(KitchenHandlersTest, MissingIngredientCountsAreRefused) {
  (*ConfigManager::ChefTitles)[0]->Hoa = nullptr;
  (*ConfigManager::ChefTitles)[0]->Qua = NewList<int32_t>();
  SetMaterial(consts::KitchenIngredient3, 10);
  SetMaterial(consts::KitchenIngredient2, 10);
  ExpectRefused(3, consts::MsgRecipeMissing);
  ExpectRefused(2, consts::MsgRecipeMissing);
}

TEST_F(KitchenHandlersTest, ChecksTheToken) {
  const ServerSession wrong{player.gid, "not-the-token"};
  EXPECT_EQ(ErrorCode(SendAs(wrong, "RequestNauAn", Cook(1))), kInvalidToken);
}

}  // namespace
