// Milestone passes: rows shaped by their configuration, and updates that
// find the player's row of the pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeServer/Database/GrownUpUI.h"
#include "FakeServer/Database/TableClassTest.h"

namespace {

constexpr int64_t kGid = 7;

class GrownUpUITest : public TableClassTest {
 protected:
  GrownUpUITest() {
    auto passes = NewMap<std::string, Ref<GrownUpConfig>>();
    auto lamp = New<GrownUpConfig>();
    lamp->target = NewList<int64_t>({1, 2, 3, 4, 5});
    passes->insert_or_assign(std::string(GrownUpData::GrownUpType[0]), lamp);
    auto chapter = New<GrownUpConfig>();
    chapter->target = NewList<int64_t>({1, 2});
    passes->insert_or_assign(std::string(GrownUpData::GrownUpType[1]), chapter);
    passes->insert_or_assign("EmptyPass", nullptr);
    ConfigManager::GrownUps = passes;
  }
  static std::string Lamp() { return std::string(GrownUpData::GrownUpType[0]); }
};

TEST_F(GrownUpUITest, ANewRowHasAFlagPerTargetInEveryList) {
  Ref<GrownUpData> row = GrownUpUI::Create(kGid, Lamp());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Name, Lamp());
  EXPECT_FALSE(row->VIP || row->SUPER || row->allDone);
  EXPECT_EQ(row->allDoneTime, engine::DateTime());
  EXPECT_EQ(*row->status, std::vector<bool>(5, false));
  ASSERT_EQ(row->claimeds->size(), 3u);
  std::size_t i = 0;
  for (const auto& [tier, claimed] : *row->claimeds) {
    EXPECT_EQ(tier, GrownUpData::Tier[i++]);
    EXPECT_EQ(*claimed, std::vector<bool>(5, false));
  }
  row->claimeds->at("Free")->at(0) = true;
  EXPECT_FALSE(row->claimeds->at("Vip")->at(0)) << "each tier has a list of its own";

  EXPECT_EQ(GrownUpUI::Create(kGid, "EmptyPass"), nullptr);
  EXPECT_THROW(GrownUpUI::Create(kGid, "NoSuchPass"), std::invalid_argument);
  ConfigManager::GrownUps = nullptr;
  EXPECT_THROW(GrownUpUI::Create(kGid, Lamp()), std::invalid_argument);
  EXPECT_EQ(GrownUpUI::GetAll(kGid)->size(), 1u);
}

TEST_F(GrownUpUITest, CreateAllMakesOneRowPerPass) {
  GrownUpUI::CreateAll(kGid);
  RowCopies<GrownUpData> rows = GrownUpUI::GetAll(kGid);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ(rows->at(0)->Name, Lamp());
  EXPECT_EQ(rows->at(1)->status->size(), 2u);
}

TEST_F(GrownUpUITest, UpdateFindsTheRowByIdOrElseByThePassName) {
  GrownUpUI::CreateAll(kGid);
  Ref<GrownUpData> lamp = GrownUpUI::GetAll(kGid)->at(0);

  // A known ID: the flags are taken, Name and GID stay.
  lamp->VIP = true;
  lamp->status->at(2) = true;
  lamp->Name = std::string("renamed");
  lamp->GID = 99;
  GrownUpUI::Update(lamp);
  Ref<GrownUpData> stored = GrownUpUI::GetAll(kGid)->at(0);
  EXPECT_TRUE(stored->VIP);
  EXPECT_TRUE(stored->status->at(2));
  EXPECT_EQ(stored->Name, Lamp());
  EXPECT_EQ(stored->GID, kGid);

  // An unknown ID (a row built anew by a handler): the player's row of that
  // pass takes it, no nameless second row is added.
  auto rebuilt = New<GrownUpData>();
  rebuilt->ID = std::string("unknown-id");
  rebuilt->GID = kGid;
  rebuilt->Name = Lamp();
  rebuilt->SUPER = true;
  rebuilt->allDone = true;
  GrownUpUI::Update(rebuilt);
  RowCopies<GrownUpData> rows = GrownUpUI::GetAll(kGid);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_TRUE(rows->at(0)->SUPER);
  EXPECT_TRUE(rows->at(0)->allDone);
  EXPECT_EQ(rows->at(0)->ID, lamp->ID);

  // A pass the player lacks is added under its name.
  rebuilt->GID = kGid + 1;
  GrownUpUI::Update(rebuilt);
  ASSERT_EQ(GrownUpUI::GetAll(kGid + 1)->size(), 1u);
  EXPECT_EQ(GrownUpUI::GetAll(kGid + 1)->at(0)->Name, Lamp());
  EXPECT_NE(GrownUpUI::GetAll(kGid + 1)->at(0)->ID, "unknown-id");

  // Neither a known ID nor a name: refused rather than stored nameless.
  auto nameless = New<GrownUpData>();
  nameless->GID = kGid;
  EXPECT_THROW(GrownUpUI::Update(nameless), std::invalid_argument);
  EXPECT_EQ(GrownUpUI::GetAll(kGid)->size(), 2u);
}

}  // namespace
