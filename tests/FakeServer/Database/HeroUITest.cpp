// Heroes: one row per name, raised a level when granted again.
#include <gtest/gtest.h>

#include <limits>

#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/TableClassTest.h"

namespace {

constexpr int64_t kGid = 7;

using HeroUITest = TableClassTest;

TEST_F(HeroUITest, AnOwnedHeroGoesUpALevelAndANewOneStartsAtOne) {
  Ref<HeroData> cat = HeroUI::AddHero(kGid, "Cat");
  EXPECT_EQ(cat->Level, 1);
  EXPECT_EQ(HeroUI::GetAll(kGid)->at(0)->Level, 1);
  cat->Level = 3;  // the new hero's row is the stored row itself

  Ref<HeroData> raised = HeroUI::AddHero(kGid, "Cat");
  EXPECT_EQ(raised->Level, 4);
  EXPECT_EQ(raised->ID, cat->ID);
  EXPECT_EQ(cat->Level, 4);
  EXPECT_EQ(HeroUI::GetAll(kGid)->size(), 1u) << "no second row";
  EXPECT_EQ(HeroUI::AddHero(kGid, "cat")->Level, 1) << "names compare exactly";
  EXPECT_EQ(HeroUI::AddHero(kGid + 1, "Cat")->Level, 1) << "another player's hero";

  cat->Level = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(HeroUI::AddHero(kGid, "Cat")->Level, std::numeric_limits<int32_t>::max());
}

}  // namespace
