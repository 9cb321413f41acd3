// Regenerating values: where an update is written.
#include <gtest/gtest.h>

#include <string>

#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/TableClassTest.h"

namespace {

constexpr int64_t kGid = 7;

using GTTGUITest = TableClassTest;

TEST_F(GTTGUITest, CreateStampsNowAndAnswersTheStoredRow) {
  Ref<GTTG> stamina = GTTGUI::Create(kGid, "TheLuc", 30, 30);
  EXPECT_EQ(stamina->LastUpdate, clock.Now());
  EXPECT_EQ(stamina->Val, 30);
  EXPECT_EQ(stamina->MaxVal, 30);
  EXPECT_EQ(GTTGUI::GetAll(kGid)->at(0)->ID, stamina->ID);
  GTTGUI::Create(kGid, "TheLuc", 1, 2);
  EXPECT_EQ(GTTGUI::GetAll(kGid)->size(), 2u) << "Create does not look for the name";
}

TEST_F(GTTGUITest, UpdateWritesTheRowOfItsIdElseOfItsNameElseANewOne) {
  GTTGUI::Create(kGid, "TheLuc", 10, 30);
  GTTGUI::Create(kGid, "BinhNuoc", 1, 5);
  const engine::DateTime later = clock.Now().AddMinutes(10);

  Ref<GTTG> copy = GTTGUI::GetAll(kGid)->at(1);
  copy->Val = 2;
  copy->LastUpdate = later;
  GTTGUI::UpdateValue(copy);
  EXPECT_EQ(GTTGUI::GetAll(kGid)->at(1)->Val, 2);
  EXPECT_EQ(GTTGUI::GetAll(kGid)->at(1)->LastUpdate, later);

  auto byName = New<GTTG>();
  byName->ID = std::string("unknown");
  byName->GID = kGid;
  byName->Name = std::string("TheLuc");
  byName->Val = 12;
  byName->MaxVal = 40;
  GTTGUI::UpdateValue(byName);
  ASSERT_EQ(GTTGUI::GetAll(kGid)->size(), 2u);
  EXPECT_EQ(GTTGUI::GetAll(kGid)->at(0)->Val, 12);
  EXPECT_EQ(GTTGUI::GetAll(kGid)->at(0)->MaxVal, 40);

  byName->Name = std::string("Other");
  GTTGUI::UpdateValue(byName);
  ASSERT_EQ(GTTGUI::GetAll(kGid)->size(), 3u);
  EXPECT_EQ(GTTGUI::GetAll(kGid)->at(2)->Name, "Other");
  EXPECT_NE(GTTGUI::GetAll(kGid)->at(2)->ID, "unknown");
  GTTGUI::UpdateValue(nullptr);
  EXPECT_EQ(GTTGUI::GetAll(kGid)->size(), 3u);
}

}  // namespace
