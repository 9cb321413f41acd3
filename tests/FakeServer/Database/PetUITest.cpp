// Pets and pet slots.
#include <gtest/gtest.h>

#include <string>

#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/TableClassTest.h"

namespace {

// Checks that pet rows are kept one per player and exact name, and that slot rows go into their
// table as given. Tests build rows in memory, hand them to the table classes and read the result
// back, so later expectations depend on the calls made before them.
constexpr int64_t kGid = 7;

Ref<PetData> Pet(const char* name, int32_t rarity, int32_t level, int64_t cards) {
  auto p = New<PetData>();
  p->GID = kGid;
  p->Name = std::string(name);
  p->Rarity = rarity;
  p->Level = level;
  p->CardNumber = cards;
  return p;
}

using PetUITest = TableClassTest;

TEST_F(PetUITest, UpsertMakesOneRowPerNameAndKeepsItsRarity) {
  PetUI::Upsert(Pet("Pet_Dog", 2, 1, 0));
  EXPECT_EQ(PetUI::GetAll(kGid)->size(), 1u);
  // The name already has a row, so this updates it: Level goes from 1 to 3 and CardNumber from 0
  // to 12, while the given Rarity 5 is dropped and 2 stays.
  PetUI::Upsert(Pet("Pet_Dog", 5, 3, 12));
  Ref<PetData> dog = PetUI::FindByName(kGid, "Pet_Dog");
  EXPECT_EQ(PetUI::GetAll(kGid)->size(), 1u);
  EXPECT_EQ(dog->Rarity, 2) << "only Level and CardNumber change";
  EXPECT_EQ(dog->Level, 3);
  EXPECT_EQ(dog->CardNumber, 12);
  EXPECT_EQ(PetUI::FindByName(kGid, "pet_dog"), nullptr);
  PetUI::Upsert(Pet("Pet_Cat", 1, 1, 1));
  EXPECT_EQ(PetUI::GetAll(kGid)->size(), 2u);
}

TEST_F(PetUITest, SlotRows) {
  EXPECT_EQ(PetEquipUI::Get(kGid), nullptr);
  EXPECT_EQ(RowCount(TableId::PetEquipData), 0u) << "Get makes no row";

  auto slots = New<PetEquipData>();
  slots->GID = kGid;
  slots->Pet1 = std::string("Pet_Dog");
  slots->Pet3 = std::string();
  Ref<PetEquipData> set = PetEquipUI::Set(slots);
  EXPECT_EQ(set->Pet1, "Pet_Dog");
  EXPECT_EQ(set->Pet3, "") << "copied as given";
  EXPECT_EQ(set->Pet2, std::nullopt);

  auto empty = New<PetEquipData>();
  empty->GID = kGid;
  PetEquipUI::AddIfMissing(empty);
  EXPECT_EQ(PetEquipUI::Get(kGid)->Pet1, "Pet_Dog") << "a player with slots keeps them";
  // The object can be reused because the call above stored nothing. Here the key is free, so the
  // object itself becomes the row, as the pointer comparison shows.
  empty->GID = kGid + 1;
  PetEquipUI::AddIfMissing(empty);
  EXPECT_EQ(Rows<PetEquipData>(TableId::PetEquipData).GetStored(PlayerKey(kGid + 1)), empty);
}

}  // namespace
