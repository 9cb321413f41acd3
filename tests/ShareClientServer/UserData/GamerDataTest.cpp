// The account record: its JSON form, the currency rules with their floors
// and debts, and the level-up walk of AddExp.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "Engine/Json.h"
#include "ShareClientServer/UserData/GamerData.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
// One below kMax. A level is gained when Exp is equal to or above the need, so experience of
// exactly kMax would still meet this one; the saturating case below ends at kMax - 500 and stays
// short of it.
constexpr int64_t kUnreachable = 9223372036854775806;  // the settings' answer past the last level

// The settings' level table: levels 1-3 need 100, 200 and 300; the table's
// last entry (400) is never read, level 4 is the last one.
int64_t TableExp(int32_t level) {
  static constexpr std::array<int64_t, 4> kThresholds{100, 200, 300, 400};
  // This must come before the casts: a negative level turned into size_t becomes huge and would be
  // answered as unreachable, and level 0 would index at 0 - 1. A need of 0 lets level 0 rise at no
  // cost.
  if (level <= 0) return 0;
  // Level 3 reads index 2, which is 300. Level 4 equals the table's size and stops here.
  if (static_cast<size_t>(level) >= kThresholds.size()) return kUnreachable;
  return kThresholds[static_cast<size_t>(level) - 1];
}

// The values the currency rules touch.
struct Purse {
  // The zero defaults let a case name only the values it cares about; an expected purse that
  // leaves out DebtGem demands a debt of 0. Designated initializers must follow this member order.
  int64_t Gold = 0;
  int64_t Gem = 0;
  int64_t DebtGem = 0;
  int64_t Coin = 0;
  int64_t DebtCoin = 0;
  // Compares all five values, so a coin operation that also moved gold or gems fails its case.
  bool operator==(const Purse&) const = default;
};

// Filled by position: reordering Purse's members without changing this line would swap values
// silently, as they are all int64_t.
Purse PurseOf(const GamerData& g) { return {g.Gold, g.Gem, g.DebtGem, g.Coin, g.DebtCoin}; }

// GoogleTest finds this operator through Purse's namespace and uses it to print readable values
// when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Purse& p) {
  return os << "{Gold " << p.Gold << ", Gem " << p.Gem << ", DebtGem " << p.DebtGem << ", Coin " << p.Coin
            << ", DebtCoin " << p.DebtCoin << "}";
}

using CurrencyOp = void (GamerData::*)(int64_t, std::string_view);

TEST(GamerDataTest, NewRecordWritesEveryKeyInOrderWithLevelOne) {
  const std::string zero = "\"0001-01-01T00:00:00.0000000Z\"";
  // Lvl is the one number that does not start at 0. Each debt is written before its balance,
  // unlike the order in Purse.
  const std::string expected =
      R"({"GID":0,"SID":0,"Token":null,"Name":null,"Lang":null,"Platform":null,"BattlePoint":0,"Exp":0,)"
      R"("Lvl":1,"Gold":0,"DebtGem":0,"Gem":0,"DebtCoin":0,"Coin":0,"PremiumPass":0,"RegisterTime":)" +
      zero + R"(,"LastLoginTime":)" + zero + R"(,"BanTime":)" + zero +
      R"(,"BanMsg":null,"PurchaseCount":0,"PurchaseValue":0,"GemBought":0,"TutStep":0})";
  EXPECT_EQ(engine::ToJson(GamerData{}), expected);
  EXPECT_EQ(engine::ToJson(engine::FromJson<GamerData>("{}")), expected) << "defaults survive a read of {}";
}

TEST(GamerDataTest, JsonRoundTripKeepsEveryField) {
  GamerData g;
  g.GID = 9007199254740993;
  g.SID = 3;
  g.Token = "tok";
  g.Name = "";
  g.Lang = "vi";
  g.Platform = "android";
  g.BattlePoint = 123456789012;
  // Negative experience, gems and coins must come back unchanged: reading a record applies no
  // floor and settles no debt.
  g.Exp = -5;
  g.Lvl = 17;
  g.Gold = kMax;
  g.DebtGem = 40;
  g.Gem = -10;
  g.DebtCoin = 7;
  g.Coin = kMin;
  g.PremiumPass = 2;
  // Seven fractional digits fill the whole fraction that the text form can carry, so any rounding
  // shows.
  g.RegisterTime = engine::DateTime(2024, 2, 29, 13, 5, 9, 1234567);
  g.LastLoginTime = engine::DateTime(2024, 3, 1);
  g.BanTime = engine::DateTime::MaxValue;
  g.BanMsg = "cheat";
  g.PurchaseCount = 4;
  g.PurchaseValue = 99;
  g.GemBought = 1000;
  g.TutStep = 6;
  const std::string json = engine::ToJson(g);
  const auto back = engine::FromJson<GamerData>(json);
  EXPECT_EQ(engine::ToJson(back), json);
  ASSERT_TRUE(back.Name.has_value()) << "an empty name is not a null one";
  EXPECT_EQ(back.RegisterTime, g.RegisterTime);
}

// The amount is applied first, then the debt takes the smaller of debt and balance. With 10 gems
// and 100 added, a debt of 50 leaves 60 gems, and a debt of 200 takes all 110 and leaves 90 owed.
// Paying before adding would give 100 gems with 40 still owed in the first case. A balance at or
// below 0 pays nothing: -50 + 30 = -20 keeps the debt of 20.
TEST(GamerDataTest, CurrencyRules) {
  struct Case {
    const char* what;
    // A member pointer lets one loop run every operation, as they share the signature of amount
    // and reason text.
    CurrencyOp op;
    Purse before;
    int64_t amount;
    Purse after;
  } cases[] = {
      // Gold: floored at 0, Cong/Tru only for amounts above 0.
      {"AddGold -500 of 200", &GamerData::AddGold, {.Gold = 200}, -500, {.Gold = 0}},
      {"AddGold 50", &GamerData::AddGold, {.Gold = 200}, 50, {.Gold = 250}},
      {"CongGold 5", &GamerData::CongGold, {.Gold = 200}, 5, {.Gold = 205}},
      {"CongGold -5", &GamerData::CongGold, {.Gold = 200}, -5, {.Gold = 200}},
      {"TruGold 0", &GamerData::TruGold, {.Gold = 200}, 0, {.Gold = 200}},
      {"TruGold -5", &GamerData::TruGold, {.Gold = 200}, -5, {.Gold = 200}},
      {"TruGold 50", &GamerData::TruGold, {.Gold = 200}, 50, {.Gold = 150}},
      {"TruGold past the balance", &GamerData::TruGold, {.Gold = 200}, 300, {.Gold = 0}},
      // Gems: no floor; the debt is paid from what arrives.
      {"AddGem pays a small debt", &GamerData::AddGem, {.Gem = 10, .DebtGem = 50}, 100, {.Gem = 60}},
      {"AddGem pays part of a big debt", &GamerData::AddGem, {.Gem = 10, .DebtGem = 200}, 100,
       {.Gem = 0, .DebtGem = 90}},
      {"AddGem -30 goes below 0", &GamerData::AddGem, {.Gem = 10}, -30, {.Gem = -20}},
      {"AddGem with a debt and gems still below 0", &GamerData::AddGem, {.Gem = -50, .DebtGem = 20}, 30,
       {.Gem = -20, .DebtGem = 20}},
      {"TruGem 30 of 10 leaves the debt", &GamerData::TruGem, {.Gem = 10, .DebtGem = 5}, 30,
       {.Gem = -20, .DebtGem = 5}},
      {"TruGem pays the debt from what is left", &GamerData::TruGem, {.Gem = 100, .DebtGem = 5}, 30,
       {.Gem = 65}},
      {"TruGem 0", &GamerData::TruGem, {.Gem = 10, .DebtGem = 5}, 0, {.Gem = 10, .DebtGem = 5}},
      {"CongGem -1", &GamerData::CongGem, {.Gem = 10}, -1, {.Gem = 10}},
      {"CongGem 1", &GamerData::CongGem, {.Gem = 10}, 1, {.Gem = 11}},
      // Coins: the same rules, touching Coin and DebtCoin only.
      {"AddCoin pays a small debt", &GamerData::AddCoin, {.Gold = 1, .Gem = 2, .DebtGem = 3, .Coin = 10, .DebtCoin = 50},
       100, {.Gold = 1, .Gem = 2, .DebtGem = 3, .Coin = 60}},
      {"AddCoin pays part of a big debt", &GamerData::AddCoin, {.Gem = 2, .DebtGem = 3, .Coin = 10, .DebtCoin = 200},
       100, {.Gem = 2, .DebtGem = 3, .Coin = 0, .DebtCoin = 90}},
      {"CongCoin 5", &GamerData::CongCoin, {.Gem = 2, .DebtGem = 3, .Coin = 1}, 5,
       {.Gem = 2, .DebtGem = 3, .Coin = 6}},
      {"CongCoin 0", &GamerData::CongCoin, {.Coin = 1, .DebtCoin = 1}, 0, {.Coin = 1, .DebtCoin = 1}},
      {"TruCoin 30 of 10", &GamerData::TruCoin, {.Gem = 2, .DebtGem = 3, .Coin = 10, .DebtCoin = 5}, 30,
       {.Gem = 2, .DebtGem = 3, .Coin = -20, .DebtCoin = 5}},
      {"TruCoin -5", &GamerData::TruCoin, {.Coin = 10}, -5, {.Coin = 10}},
      // Limits: sums stop at the 64-bit range instead of wrapping.
      {"AddGold saturates high", &GamerData::AddGold, {.Gold = 10}, kMax, {.Gold = kMax}},
      {"AddGold of the lowest amount", &GamerData::AddGold, {.Gold = 5}, kMin, {.Gold = 0}},
      {"TruGold of the highest amount", &GamerData::TruGold, {.Gold = 5}, kMax, {.Gold = 0}},
      {"AddGem saturates low", &GamerData::AddGem, {.Gem = -1}, kMin, {.Gem = kMin}},
      {"TruGem saturates low", &GamerData::TruGem, {.Gem = -10}, kMax, {.Gem = kMin}},
      {"AddCoin saturates high", &GamerData::AddCoin, {.Coin = kMax - 1}, 5, {.Coin = kMax}},
      {"a whole-range debt is paid as far as gems reach", &GamerData::AddGem, {.Gem = 0, .DebtGem = kMax}, kMax,
       {.Gem = 0, .DebtGem = 0}},
  };
  // Cong and Tru with an amount of 0 or less return before the settlement too: TruGem 0 leaves 10
  // gems beside a debt of 5. A positive TruGem does settle: 100 - 30 = 70, less the 5 owed, is 65.
  // At the low limit, -10 - kMax would lie 9 below kMin and is held at kMin.
  for (const auto& c : cases) {
    GamerData g;
    g.Gold = c.before.Gold;
    g.Gem = c.before.Gem;
    g.DebtGem = c.before.DebtGem;
    g.Coin = c.before.Coin;
    g.DebtCoin = c.before.DebtCoin;
    (g.*c.op)(c.amount, "test");
    EXPECT_EQ(PurseOf(g), c.after) << c.what;
    // Each case starts from a new record, so level 1 and experience 0 are its untouched defaults.
    EXPECT_EQ(g.Lvl, 1) << c.what;
    EXPECT_EQ(g.Exp, 0) << c.what;
  }
}

// Both debt and balance must be above 0 for a payment. The last case shows why the debt is tested
// as well: the smaller of 10 and -3 is -3, and "paying" it would raise the gems to 13 and clear
// the debt.
TEST(GamerDataTest, CheckDebtChangesNothingWithoutDebtOrGems) {
  struct Case {
    Purse before;
  } cases[] = {{{.Gem = 10}}, {{.Gem = 0, .DebtGem = 10}}, {{.Gem = -5, .DebtGem = 10}}, {{.Gem = 10, .DebtGem = -3}}};
  for (const auto& c : cases) {
    GamerData g;
    g.Gem = c.before.Gem;
    g.DebtGem = c.before.DebtGem;
    g.CheckDebt("test");
    // Compared before the coin fields are filled, because PurseOf reads those as well and the
    // expected purse has them at 0.
    EXPECT_EQ(PurseOf(g), c.before);
    // The gem pair of the case serves again as the coin pair, so both checks face the same four
    // situations.
    g.Coin = c.before.Gem;
    g.DebtCoin = c.before.DebtGem;
    g.CheckDebtCoin("test");
    EXPECT_EQ(g.Coin, c.before.Gem);
    EXPECT_EQ(g.DebtCoin, c.before.DebtGem);
  }
}

// The amount is added, then while Exp covers the current level's need, that need is subtracted and
// Lvl goes up by one; the result is the number of steps. From 50 plus 560: 610 - 100 = 510, 510 -
// 200 = 310, 310 - 300 = 10 at level 4, so 3. Levels never go down, even when Exp turns negative.
// In the saturating case Exp stops at kMax, then loses 200 and 300.
TEST(GamerDataTest, AddExpWalksUpTheLevels) {
  struct Case {
    const char* what;
    int32_t lvl;
    int64_t exp;
    int64_t amount;
    bool cong;  // CongExp instead of AddExp
    int32_t lvlAfter;
    int64_t expAfter;
    int32_t gained;
  } cases[] = {
      {"exactly one level's need", 1, 0, 100, false, 2, 0, 1},
      {"one short of a level", 1, 0, 99, false, 1, 99, 0},
      {"three levels at once, stopping at the last", 1, 50, 560, false, 4, 10, 3},
      {"the last level takes no more", 4, 0, 1'000'000'000'000'000'000, false, 4, 1'000'000'000'000'000'000, 0},
      {"a negative amount lowers Exp only", 2, 50, -80, false, 2, -30, 0},
      {"saved experience above the need is caught up", 1, 150, 0, false, 2, 50, 1},
      {"level 0 needs nothing", 0, 0, 100, false, 2, 0, 2},
      {"Exp saturates, then levels on", 2, kMax - 1, 10, false, 4, kMax - 500, 2},
      {"CongExp 0 changes nothing", 1, 150, 0, true, 1, 150, 0},
      {"CongExp -5 changes nothing", 1, 10, -5, true, 1, 10, 0},
      {"CongExp 250", 1, 0, 250, true, 2, 150, 1},
  };
  // AddExp with 0 still walks, which is how a saved 150 at level 1 becomes level 2 with 50.
  // CongExp with 0 returns at once and leaves the same 150 where it is.
  for (const auto& c : cases) {
    GamerData g;
    g.Lvl = c.lvl;
    g.Exp = c.exp;
    const int32_t gained = c.cong ? g.CongExp(c.amount, "test", TableExp) : g.AddExp(c.amount, "test", TableExp);
    EXPECT_EQ(g.Lvl, c.lvlAfter) << c.what;
    EXPECT_EQ(g.Exp, c.expAfter) << c.what;
    EXPECT_EQ(gained, c.gained) << c.what;
  }
}

TEST(GamerDataTest, AddExpCountsANegativeNeedAsNothing) {
  // A broken table must not make the experience grow while levelling.
  GamerData g;
  g.Exp = 5;
  // Levels 1 and 2 answer -1000, and level 3 ends the walk; a table that stayed negative would
  // give it no end. Counted as nothing, the two needs leave Exp at 5, while subtracting them as
  // they are would make it 2005.
  const auto table = [](int32_t level) -> int64_t { return level < 3 ? -1000 : kUnreachable; };
  EXPECT_EQ(g.AddExp(0, "test", table), 2);
  EXPECT_EQ(g.Lvl, 3);
  EXPECT_EQ(g.Exp, 5);
}

TEST(GamerDataTest, CloneIsAnIndependentCopy) {
  GamerData g;
  g.Gold = 10;
  g.Name = "cat";
  g.DebtGem = 3;
  g.GemBought = 8;
  const auto clone = g.Clone();
  // Compared before the clone is changed, so it shows a complete copy; the checks at the end then
  // show that gold and name are held separately.
  EXPECT_EQ(engine::ToJson(*clone), engine::ToJson(g));
  clone->AddGold(5, "test");
  clone->Name = "dog";
  EXPECT_EQ(g.Gold, 10);
  EXPECT_EQ(g.Name, "cat");
}

}  // namespace
