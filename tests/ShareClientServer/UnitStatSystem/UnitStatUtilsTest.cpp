// Applying and summing stat modifiers: the value rules (with products past
// 64 bits), the order of the three passes and of the leftovers, and merging.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "ShareClientServer/UnitStatSystem/UnitStatUtils.h"

namespace {

// Pins the arithmetic of stat modifiers, from one value up to whole lists. The kind picks the
// rule: ADD is a flat amount, MUL scales the base and BUFF adds a share of it, both with 100000
// standing for 100 %. A list is applied kind by kind, and modifiers the stats do not take go to an
// optional leftover list. Integer results saturate at the two limits below, while movement speed
// is a float with its own scale for ADD. Merging works on modifier lists alone, without touching
// stats.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

StatMod M(StatKind stat, ModKind mod, int64_t val) { return StatMod{stat, mod, val}; }

TEST(UnitStatUtilsTest, ModValue) {
  // MUL is base * val / 100000: 7 at 50000 is 3.5, cut to 3, and -7 gives -3 where rounding down
  // would give -4. For BUFF the share is cut first and then added: -7 at 50000 is -7 + -3 = -10.
  struct Case {
    int64_t base;
    ModKind mod;
    int64_t val;
    // The order of cutting and clamping shows at the limits. Half of kMax is cut before it is
    // subtracted, which leaves 2^62; scaling kMax by one half in a single step would give one
    // less. kMin with a BUFF of -100000 has a share of 2^63, one past kMax, so the share must not
    // be clamped before the sum, or the result would be -1 and not 0.
    int64_t expected;
  } cases[] = {
      // The rules, truncating toward zero.
      {7, ModKind::MUL, 50000, 3},
      {-7, ModKind::MUL, 50000, -3},
      {7, ModKind::MUL, -50000, -3},
      {1000, ModKind::ADD, -200, 800},
      {1000, ModKind::BUFF, 10000, 1100},
      {-7, ModKind::BUFF, 50000, -10},
      {1000, static_cast<ModKind>(9), 50000, 500},  // another kind number scales like MUL
      // Products beyond 64 bits whose results fit.
      {kMax, ModKind::MUL, 100000, kMax},
      {kMin, ModKind::MUL, 100000, kMin},
      {4'000'000'000'000'000'000, ModKind::MUL, 200000, 8'000'000'000'000'000'000},
      {kMax, ModKind::BUFF, -50000, kMax - kMax / 2},
      {kMin, ModKind::BUFF, -100000, 0},
      {kMax, ModKind::MUL, 0, 0},
      // Results beyond 64 bits saturate.
      {kMax, ModKind::MUL, 100001, kMax},
      {kMin, ModKind::MUL, -100000, kMax},
      {kMax, ModKind::MUL, kMax, kMax},
      {kMin, ModKind::MUL, kMin, kMax},
      {kMin, ModKind::MUL, kMax, kMin},
      {kMax, ModKind::BUFF, 1, kMax},
      {kMin, ModKind::BUFF, kMax, kMin},
      {kMax, ModKind::ADD, 1, kMax},
      {kMin, ModKind::ADD, -1, kMin},
      {kMax, ModKind::ADD, kMin, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnitStatUtils::ModValue(c.base, M(StatKind::ATK, c.mod, c.val)), c.expected)
        << c.base << " " << static_cast<int>(c.mod) << " " << c.val;
  }
}

TEST(UnitStatUtilsTest, ModValueSpeed) {
  // ADD counts in thousandths here, but MUL and BUFF keep the 100000 scale: 4 with a BUFF of
  // -25000 is 4 - 1 = 3.
  struct Case {
    float base;
    ModKind mod;
    int64_t val;
    float expected;
  } cases[] = {
      {2.0f, ModKind::ADD, 500, 2.5f},  // x1000 values: 500 is 0.5
      {2.0f, ModKind::ADD, 1, 2.001f},
      {2.0f, ModKind::MUL, 50000, 1.0f},
      {2.0f, ModKind::BUFF, 50000, 3.0f},
      {4.0f, ModKind::BUFF, -25000, 3.0f},
  };
  for (const auto& c : cases) {
    // A value like 2.001 has no exact binary form, so the comparison allows a few units in the
    // last place.
    EXPECT_FLOAT_EQ(UnitStatUtils::ModValueSpeed(c.base, M(StatKind::MOV_SPD, c.mod, c.val)), c.expected)
        << c.base << " " << static_cast<int>(c.mod) << " " << c.val;
  }
}

TEST(UnitStatUtilsTest, SetBaseStat) {
  // Distinct nonzero values tell replacing from adding: ATK 1 with an ADD of 50 must become 50,
  // not 51.
  UnitStat base;
  base.ATK = 1;
  base.HP = 2;
  base.DEF = 3;
  base.MOV_SPD = 4.0f;
  struct Case {
    StatMod mod;
    // The braces follow the field order HP, DEF, MOV_SPD, ATK, CRIT, CRIT_DMG, KNOCK_BACK_RES.
    UnitStat expected;
    // An ADD on CRIT is handed on and leaves the CRIT field at 0. The MUL and BUFF cases are
    // dropped without a trace, be it on ATK or on CRIT.
    bool leftover;
  } cases[] = {
      {M(StatKind::ATK, ModKind::ADD, 50), {2, 3, 4.0f, 50, 0, 0, 0}, false},
      {M(StatKind::HP, ModKind::ADD, kMax), {kMax, 3, 4.0f, 1, 0, 0, 0}, false},
      {M(StatKind::DEF, ModKind::ADD, -9), {2, -9, 4.0f, 1, 0, 0, 0}, false},
      {M(StatKind::MOV_SPD, ModKind::ADD, 3500), {2, 3, 3.5f, 1, 0, 0, 0}, false},
      {M(StatKind::CRIT, ModKind::ADD, 5000), {2, 3, 4.0f, 1, 0, 0, 0}, true},
      {M(StatKind::ATK, ModKind::MUL, 50000), {2, 3, 4.0f, 1, 0, 0, 0}, false},
      {M(StatKind::CRIT, ModKind::BUFF, 5000), {2, 3, 4.0f, 1, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    std::vector<StatMod> leftover;
    // The same base serves the later cases, so the call has to return a changed copy and leave its
    // argument alone.
    EXPECT_EQ(UnitStatUtils::SetBaseStat(base, c.mod, &leftover), c.expected) << engine::EnumName(c.mod.Stat);
    EXPECT_EQ(leftover.size(), c.leftover ? 1u : 0u) << engine::EnumName(c.mod.Stat);
    EXPECT_EQ(UnitStatUtils::SetBaseStat(base, c.mod), c.expected) << "without a leftover list";
  }
}

TEST(UnitStatUtilsTest, ApplyModsRunsAddThenMulThenBuff) {
  UnitStat stat;
  stat.ATK = 1000;
  stat.HP = 500;
  stat.MOV_SPD = 2.0f;
  // Listed out of pass order: the result must not depend on list order.
  const std::vector<StatMod> mods = {
      M(StatKind::ATK, ModKind::BUFF, 10000),    M(StatKind::ATK, ModKind::MUL, 50000),
      M(StatKind::ATK, ModKind::ADD, 200),       M(StatKind::HP, ModKind::MUL, 200000),
      M(StatKind::HP, ModKind::ADD, 100),        M(StatKind::MOV_SPD, ModKind::BUFF, 50000),
      M(StatKind::MOV_SPD, ModKind::ADD, 1000),  M(StatKind::ATK, static_cast<ModKind>(5), 0),
  };
  // Taken in list order, ATK would go 1000, 1100, 550, 750, so the ADD pass has to come first.
  // Kind 5 belongs to no pass; scaling by its value of 0 would wipe out ATK.
  const UnitStat out = UnitStatUtils::ApplyMods(stat, mods);
  EXPECT_EQ(out.ATK, 660);    // 1200, then 600, then 660
  EXPECT_EQ(out.HP, 1200);    // 600, then 1200
  EXPECT_FLOAT_EQ(out.MOV_SPD, 4.5f);  // 3, then +50 %
  EXPECT_EQ(UnitStatUtils::ApplyMods(stat, {}), stat);
}

TEST(UnitStatUtilsTest, ApplyModsPassesRefusedModsOnByPass) {
  const std::vector<StatMod> mods = {
      M(StatKind::CRIT, ModKind::BUFF, 1),    M(StatKind::CRIT, ModKind::ADD, 5000),
      M(StatKind::EVASION, ModKind::MUL, 2),  M(StatKind::ATK, ModKind::ADD, 10),
      M(StatKind::REGEN, ModKind::ADD, 3),    M(static_cast<StatKind>(3), ModKind::MUL, 4),
      M(StatKind::CRIT, static_cast<ModKind>(3), 7),  // neither applied nor passed on
  };
  std::vector<StatMod> leftover;
  const UnitStat out = UnitStatUtils::ApplyMods(UnitStat{}, mods, &leftover);
  EXPECT_EQ(out.ATK, 10);
  // Leftovers are grouped by pass, and inside a pass they keep list order: CRIT before REGEN,
  // EVASION before 3. The CRIT BUFF was listed first and still ends last.
  EXPECT_EQ(leftover, (std::vector<StatMod>{M(StatKind::CRIT, ModKind::ADD, 5000), M(StatKind::REGEN, ModKind::ADD, 3),
                                            M(StatKind::EVASION, ModKind::MUL, 2),
                                            M(static_cast<StatKind>(3), ModKind::MUL, 4),
                                            M(StatKind::CRIT, ModKind::BUFF, 1)}));

  // A lone CRIT modifier, with and without a leftover list.
  const std::vector<StatMod> crit = {M(StatKind::CRIT, ModKind::ADD, 5000)};
  std::vector<StatMod> critLeft;
  EXPECT_EQ(UnitStatUtils::ApplyMods(UnitStat{}, crit, &critLeft), UnitStat{});
  EXPECT_EQ(critLeft, crit);
  // Without a list to receive it the refused modifier is lost, and the CRIT field still stays 0.
  EXPECT_EQ(UnitStatUtils::ApplyMods(UnitStat{}, crit), UnitStat{});
}

TEST(UnitStatUtilsTest, ApplyModAnswersWhetherItApplied) {
  UnitStat stat;
  stat.DEF = 10;
  EXPECT_TRUE(UnitStatUtils::ApplyMod(stat, M(StatKind::DEF, ModKind::ADD, 5)));
  EXPECT_EQ(stat.DEF, 15);
  // False means the record was left as it was. KNOCK_BACK is refused too, although the record has
  // a field with the similar name KNOCK_BACK_RES.
  EXPECT_FALSE(UnitStatUtils::ApplyMod(stat, M(StatKind::CRIT, ModKind::ADD, 5)));
  EXPECT_FALSE(UnitStatUtils::ApplyMod(stat, M(StatKind::KNOCK_BACK, ModKind::ADD, 5)));
  EXPECT_EQ(stat.CRIT, 0.0f);
  EXPECT_EQ(stat.KNOCK_BACK_RES, 0.0f);
}

TEST(UnitStatUtilsTest, MergeMods) {
  struct Case {
    const char* name;
    // An entry that was just appended can take the next one. In the first case the walk from the
    // back appends 4, then adds 3 to it, giving 7.
    std::vector<StatMod> target, source, expected;
  } cases[] = {
      {"two equal kinds sum into one",
       {},
       {M(StatKind::ATK, ModKind::ADD, 3), M(StatKind::ATK, ModKind::ADD, 4)},
       {M(StatKind::ATK, ModKind::ADD, 7)}},
      {"other kind stays apart; new ones appended from the last source entry back",
       {},
       {M(StatKind::ATK, ModKind::ADD, 3), M(StatKind::ATK, ModKind::MUL, 4), M(StatKind::HP, ModKind::ADD, 5)},
       {M(StatKind::HP, ModKind::ADD, 5), M(StatKind::ATK, ModKind::MUL, 4), M(StatKind::ATK, ModKind::ADD, 3)}},
      {"first match in target takes the value",
       {M(StatKind::DEF, ModKind::BUFF, 1), M(StatKind::DEF, ModKind::BUFF, 2)},
       {M(StatKind::DEF, ModKind::BUFF, 10)},
       {M(StatKind::DEF, ModKind::BUFF, 11), M(StatKind::DEF, ModKind::BUFF, 2)}},
      {"sums saturate",
       {M(StatKind::HP, ModKind::ADD, kMax)},
       {M(StatKind::HP, ModKind::ADD, 1)},
       {M(StatKind::HP, ModKind::ADD, kMax)}},
  };
  for (auto& c : cases) {
    // The source comes first and the target second; the target is changed in place, which is why
    // the loop takes its cases by non-const reference.
    UnitStatUtils::MergeMods(c.source, c.target);
    EXPECT_EQ(c.target, c.expected) << c.name;
  }

  // Merging a list into itself: walked from a copy, each entry doubles.
  std::vector<StatMod> self = {M(StatKind::ATK, ModKind::ADD, 1), M(StatKind::HP, ModKind::MUL, 2)};
  // Asks for no spare capacity, so that an append during the merge would have to move the very
  // vector being read.
  self.shrink_to_fit();
  UnitStatUtils::MergeMods(self, self);
  EXPECT_EQ(self, (std::vector<StatMod>{M(StatKind::ATK, ModKind::ADD, 2), M(StatKind::HP, ModKind::MUL, 4)}));
}

}  // namespace
