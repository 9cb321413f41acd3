// The account table: its currency rules on the stored row, the setters, the
// new account row and the premium pass of a player without a row.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "FakeServer/Database/DatabaseTexts.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/TableClassTest.h"

namespace {

constexpr int64_t kGid = 42;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

class GamerUITest : public TableClassTest {
 protected:
  Ref<GamerData> PutGamer(int64_t gold, int64_t gem, int64_t debtGem = 0) {
    auto g = New<GamerData>();
    g->GID = kGid;
    g->Gold = gold;
    g->Gem = gem;
    g->DebtGem = debtGem;
    return Rows<GamerData>(TableId::GamerData).Insert(PlayerKey(kGid), g);
  }
  Ref<GamerData> Stored() { return Rows<GamerData>(TableId::GamerData).GetStored(PlayerKey(kGid)); }
};

TEST_F(GamerUITest, CurrencyChangesFollowTheGamersOwnRules) {
  struct Case {
    const char* op;
    std::function<void()> run;
    int64_t gold, gem, debtGem;  // before
    int64_t wantGold, wantGem, wantDebtGem;
  } cases[] = {
      {"AddGold", [] { GamerUI::AddGold(kGid, 30); }, 10, 0, 0, 40, 0, 0},
      {"AddGold 0", [] { GamerUI::AddGold(kGid, 0); }, 10, 0, 0, 10, 0, 0},
      {"AddGold negative, floored at 0", [] { GamerUI::AddGold(kGid, -30); }, 10, 0, 0, 0, 0, 0},
      {"AddGold saturates", [] { GamerUI::AddGold(kGid, kMax); }, 10, 0, 0, kMax, 0, 0},
      {"SpendGold", [] { GamerUI::SpendGold(kGid, 4); }, 10, 0, 0, 6, 0, 0},
      {"SpendGold negative", [] { GamerUI::SpendGold(kGid, -4); }, 10, 0, 0, 10, 0, 0},
      {"SpendGold past 0", [] { GamerUI::SpendGold(kGid, 40); }, 10, 0, 0, 0, 0, 0},
      {"AddGoldIfPositive", [] { GamerUI::AddGoldIfPositive(kGid, 5); }, 10, 0, 0, 15, 0, 0},
      {"AddGoldIfPositive negative", [] { GamerUI::AddGoldIfPositive(kGid, -5); }, 10, 0, 0, 10, 0, 0},
      {"AddGem", [] { GamerUI::AddGem(kGid, 7); }, 0, 3, 0, 0, 10, 0},
      {"AddGem pays the gem debt", [] { GamerUI::AddGem(kGid, 7); }, 0, 0, 5, 0, 2, 0},
      {"AddGem 0", [] { GamerUI::AddGem(kGid, 0); }, 0, 3, 5, 0, 3, 5},
      {"SpendGem, no floor", [] { GamerUI::SpendGem(kGid, 5); }, 0, 3, 0, 0, -2, 0},
      {"SpendGem negative", [] { GamerUI::SpendGem(kGid, -5); }, 0, 3, 0, 0, 3, 0},
      {"AddGoldAndGem", [] { GamerUI::AddGoldAndGem(kGid, 5, 6); }, 1, 2, 0, 6, 8, 0},
      {"AddGoldAndGem of 0 gems keeps the debt", [] { GamerUI::AddGoldAndGem(kGid, 5, 0); }, 1, 9, 4, 6, 9, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    Rows<GamerData>(TableId::GamerData).Remove(PlayerKey(kGid));
    PutGamer(c.gold, c.gem, c.debtGem);
    c.run();
    EXPECT_EQ(Stored()->Gold, c.wantGold);
    EXPECT_EQ(Stored()->Gem, c.wantGem);
    EXPECT_EQ(Stored()->DebtGem, c.wantDebtGem);
  }
}

// A handler spends on its answer's copy of the row and on the stored row in
// one call: both end alike, whatever the amount.
TEST_F(GamerUITest, ASpendOnTheAnswersCopyChangesTheStoredRowAlike) {
  struct Case {
    const char* op;
    std::function<void(GamerData& copy)> run;
    int64_t gold, gem;  // before, in both
    int64_t wantGold, wantGem;
  } cases[] = {
      {"SpendGold", [](GamerData& c) { GamerUI::SpendGold(kGid, 4, "test", c); }, 10, 3, 6, 3},
      {"SpendGold past 0", [](GamerData& c) { GamerUI::SpendGold(kGid, 40, "test", c); }, 10, 3, 0, 3},
      {"SpendGold negative", [](GamerData& c) { GamerUI::SpendGold(kGid, -4, "test", c); }, 10, 3, 10, 3},
      {"SpendGem, no floor", [](GamerData& c) { GamerUI::SpendGem(kGid, 5, "test", c); }, 10, 3, 10, -2},
      {"SpendGem 0", [](GamerData& c) { GamerUI::SpendGem(kGid, 0, "test", c); }, 10, 3, 10, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    Rows<GamerData>(TableId::GamerData).Remove(PlayerKey(kGid));
    PutGamer(c.gold, c.gem);
    const Ref<GamerData> copy = GamerUI::Get(kGid);
    ASSERT_NE(copy, Stored());
    c.run(*copy);
    EXPECT_EQ(copy->Gold, c.wantGold);
    EXPECT_EQ(copy->Gem, c.wantGem);
    EXPECT_EQ(Stored()->Gold, c.wantGold);
    EXPECT_EQ(Stored()->Gem, c.wantGem);
  }
}

TEST_F(GamerUITest, SettersWriteTheStoredRowAndSkipAPlayerWithoutOne) {
  PutGamer(0, 0);
  const engine::DateTime when(2031, 2, 3, 4, 5, 6);
  GamerUI::SetBattlePoint(kGid, 1234);
  GamerUI::SetLastLogin(kGid, when);
  GamerUI::SetLang(kGid, std::string("Vietnamese"));
  GamerUI::SetPlatform(kGid, Text());
  GamerUI::SetExpLevel(kGid, 77, 5);
  GamerUI::SetTutStep(kGid, 3);
  auto purchases = New<GamerData>();
  purchases->GID = kGid;
  purchases->PurchaseCount = 2;
  purchases->PurchaseValue = 199;
  purchases->Gold = 555;  // not taken
  GamerUI::SetPurchaseStats(purchases);

  Ref<GamerData> g = Stored();
  EXPECT_EQ(g->BattlePoint, 1234);
  EXPECT_EQ(g->LastLoginTime, when);
  EXPECT_EQ(g->Lang, "Vietnamese");
  EXPECT_EQ(g->Platform, std::nullopt);
  EXPECT_EQ(g->Exp, 77);
  EXPECT_EQ(g->Lvl, 5);
  EXPECT_EQ(g->TutStep, 3);
  EXPECT_EQ(g->PurchaseCount, 2);
  EXPECT_EQ(g->PurchaseValue, 199);
  EXPECT_EQ(g->Gold, 0);

  const std::size_t rows = RowCount(TableId::GamerData);
  GamerUI::SetTutStep(kGid + 1, 3);
  GamerUI::AddGold(kGid + 1, 3);
  GamerUI::SpendGem(kGid + 1, 3);
  EXPECT_EQ(RowCount(TableId::GamerData), rows);
  EXPECT_EQ(GamerUI::Get(kGid + 1), nullptr);
}

TEST_F(GamerUITest, CreateGamerFilesTheStoredRowUnderItsNewNumber) {
  Ref<GamerData> g = GamerUI::CreateGamer(std::string("Mimi"), std::string("English"), std::string("Android"));
  ASSERT_NE(g, nullptr);
  EXPECT_GT(g->GID, 0);
  EXPECT_EQ(g->Lvl, 1);
  EXPECT_EQ(g->RegisterTime, clock.Now());
  EXPECT_EQ(g->LastLoginTime, clock.Now());
  EXPECT_EQ(g->Name, "Mimi");
  EXPECT_EQ(g->Lang, "English");
  EXPECT_EQ(g->Platform, "Android");
  EXPECT_EQ(Rows<GamerData>(TableId::GamerData).GetStored(PlayerKey(g->GID)), g) << "the stored row itself";
  g->Gold = 10;
  EXPECT_EQ(GamerUI::Get(g->GID)->Gold, 10);
  EXPECT_NE(GamerUI::CreateGamer(Text(), Text(), Text())->GID, g->GID);
}

TEST_F(GamerUITest, PremiumPassOfAPlayerWithoutARowMakesOneRowUnderThatNumber) {
  Ref<GamerData> copy = GamerUI::AddPremiumPass(kGid);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(RowCount(TableId::GamerData), 1u) << "one row, not one under a new number as well";
  Ref<GamerData> stored = Stored();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GID, kGid);
  EXPECT_EQ(stored->PremiumPass, 1);
  EXPECT_EQ(stored->Lvl, 1);
  EXPECT_EQ(stored->Name, std::string(consts::DefaultGamerText));
  EXPECT_EQ(copy->PremiumPass, 1);
  EXPECT_NE(copy, stored);

  EXPECT_EQ(GamerUI::AddPremiumPass(kGid)->PremiumPass, 2);
  EXPECT_EQ(RowCount(TableId::GamerData), 1u);
  stored->PremiumPass = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(GamerUI::AddPremiumPass(kGid)->PremiumPass, std::numeric_limits<int32_t>::max());
}

}  // namespace
