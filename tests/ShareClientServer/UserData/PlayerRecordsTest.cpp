// Possession records: JSON keys and defaults, pet slots, pet order and the
// sharing of an item's stats between copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Json.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/UnitStatSystem/StatModWrapper.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

namespace {

// The JSON of a new record, and of one read from {}.
struct DefaultCase {
  // Names the record type in a failure message, since the type itself is hidden behind the two
  // functions below.
  const char* record;
  std::function<std::string()> fresh;
  std::function<std::string()> fromEmpty;
  std::string expected;
};

// T appears just inside the two lambdas, so cases for different record types share one struct and
// fit in a single array. Nothing is built or parsed until the test calls them.
template <class T>
DefaultCase Defaults(const char* record, std::string expected) {
  return {record, [] { return engine::ToJson(T{}); }, [] { return engine::ToJson(engine::FromJson<T>("{}")); },
          std::move(expected)};
}

TEST(PlayerRecordsTest, NewRecordsWriteTheirKeysInOrder) {
  // A new EquipmentData already names a hero while its other texts are null, so the expected
  // string is spliced together around this constant.
  const std::string hero = std::string(consts::StartingHeroName);
  const DefaultCase cases[] = {
      Defaults<ItemData>("ItemData",
                         R"({"ID":null,"GID":0,"Name":null,"Level":0,"Slot":0,"Rarity":0,"Stats":null})"),
      Defaults<HeroData>("HeroData", R"({"ID":null,"GID":0,"Name":null,"Level":0})"),
      Defaults<EquipmentData>("EquipmentData",
                              R"({"GID":0,"Vk1":null,"Vk2":null,"Vk3":null,"Vk4":null,"Vk5":null,"Vk6":null,)"
                              R"("Hero":")" + hero + R"(","Giap":null,"Mu":null,"Tay":null,"Chan":null})"),
      Defaults<MaterialData>("MaterialData", R"({"ID":null,"GID":0,"Name":null,"Num":0})"),
      Defaults<ProgressData>("ProgressData", R"({"GID":0,"Level":0,"Chap":0})"),
      Defaults<PetData>("PetData",
                        R"({"ID":null,"GID":0,"Name":null,"Level":0,"CardNumber":0,"Rarity":0})"),
      Defaults<PetEquipData>("PetEquipData", R"({"GID":0,"Pet1":null,"Pet2":null,"Pet3":null,"Pet4":null})"),
  };
  // Whole strings are compared, so a key that is renamed, missing or out of order fails just like
  // a wrong default.
  for (const auto& c : cases) {
    EXPECT_EQ(c.fresh(), c.expected) << c.record;
    EXPECT_EQ(c.fromEmpty(), c.expected) << c.record;
  }
}

TEST(PlayerRecordsTest, ItemRoundTripKeepsItsStats) {
  ItemData item;
  item.ID = "i1";
  item.GID = 42;
  item.Name = "Sword";
  item.Level = 3;
  item.Slot = 2;
  item.Rarity = 4;
  // Enumerators are written as numbers: ATK is 0 and CRIT 6 under "Stat", ADD is 0 and MUL 1 under
  // "Mod".
  item.Stats = NewList<Ref<StatModWrapper>>({New<StatModWrapper>(StatMod{StatKind::ATK, ModKind::ADD, 120}),
                                             New<StatModWrapper>(StatMod{StatKind::CRIT, ModKind::MUL, 5000})});
  const std::string json = engine::ToJson(item);
  EXPECT_EQ(json,
            R"({"ID":"i1","GID":42,"Name":"Sword","Level":3,"Slot":2,"Rarity":4,"Stats":[)"
            R"({"Stat":0,"Mod":0,"Val":120},{"Stat":6,"Mod":1,"Val":5000}]})");
  // Reading the text and writing it again must give the same text, which shows that the reader
  // restores the fields set above without an equality operator for ItemData.
  EXPECT_EQ(engine::ToJson(engine::FromJson<ItemData>(json)), json);
}

TEST(PlayerRecordsTest, ItemCopiesShareTheStatsArray) {
  ItemData source;
  source.Stats = NewList<Ref<StatModWrapper>>({New<StatModWrapper>(StatMod{StatKind::ATK, ModKind::ADD, 1})});
  // Clone hands back a new record through a pointer, while the next line uses the copy
  // constructor. Both take over the reference to the array, not copies of its elements.
  const auto clone = source.Clone();
  const ItemData copy = source;

  (*source.Stats)[0]->Val = 7;  // inside the shared array: seen by all
  EXPECT_EQ((*clone->Stats)[0]->Val, 7);
  EXPECT_EQ((*copy.Stats)[0]->Val, 7);

  source.Stats = NewList<Ref<StatModWrapper>>();  // the source takes a new array: the copies keep the old one
  // Stops the test before the first element is read, in case the clone followed the source to its
  // new, empty array.
  ASSERT_EQ(clone->Stats->size(), 1u);
  EXPECT_EQ((*clone->Stats)[0]->Val, 7);
  EXPECT_EQ(copy.Stats->size(), 1u);
}

TEST(PlayerRecordsTest, PetSlotLookups) {
  PetEquipData slots;
  // "Dog" sits in slots 2 and 4, so the expected 2 shows that the lowest slot wins. Pet3 holds an
  // empty text rather than null, yet looking up "" must still give -1.
  slots.Pet2 = "Dog";
  slots.Pet3 = "";
  slots.Pet4 = "Dog";
  slots.Pet1 = "Fox";
  struct Case {
    Text name;
    // Slot numbers start at 1 and -1 means not found, which is why the loop can derive IsEquiped
    // from slot > 0.
    int32_t slot;
  } cases[] = {{"Dog", 2}, {"Fox", 1}, {"Owl", -1}, {std::nullopt, -1}, {"", -1}, {"dog", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(slots.SlotID(c.name), c.slot) << TextOf(c.name);
    EXPECT_EQ(slots.IsEquiped(c.name), c.slot > 0) << TextOf(c.name);
  }
  PetEquipData empty;
  // The slots of a new record are null, so plainly comparing two absent texts would report a match
  // here.
  EXPECT_FALSE(empty.IsEquiped(std::nullopt)) << "an empty slot holds no pet";
}

TEST(PlayerRecordsTest, ChangePetTouchesOnlyValidSlots) {
  struct Case {
    int32_t slot;
    Text name;
    std::vector<Text> after;  // Pet1 .. Pet4
  } cases[] = {
      {0, "New", {"A", "B", "C", "D"}},
      {5, "New", {"A", "B", "C", "D"}},
      {-1, "New", {"A", "B", "C", "D"}},
      {1, "New", {"New", "B", "C", "D"}},
      {4, "New", {"A", "B", "C", "New"}},
      {3, std::nullopt, {"A", "B", std::nullopt, "D"}},
  };
  // Fresh slots for each case keep one change from leaking into the next. Slots 0, 5 and -1 lie
  // outside 1 to 4 and must leave the four names alone, while a null name in slot 3 empties it.
  for (const auto& c : cases) {
    PetEquipData slots;
    slots.Pet1 = "A";
    slots.Pet2 = "B";
    slots.Pet3 = "C";
    slots.Pet4 = "D";
    slots.ChangePet(c.slot, c.name);
    EXPECT_EQ((std::vector<Text>{slots.Pet1, slots.Pet2, slots.Pet3, slots.Pet4}), c.after) << "slot " << c.slot;
  }
}

TEST(PlayerRecordsTest, PetsOrderByLevel) {
  std::vector<PetData> pets(3);
  pets[0].Level = 3;
  pets[0].Name = "c";
  pets[1].Level = 1;
  pets[1].Name = "a";
  pets[2].Level = 2;
  pets[2].Name = "b";
  // LevelLess supplies the strict ordering std::sort requires; levels 3, 1, 2 become 1, 2, 3.
  std::sort(pets.begin(), pets.end(), PetData::LevelLess);
  EXPECT_EQ(pets[0].Level, 1);
  EXPECT_EQ(pets[1].Level, 2);
  EXPECT_EQ(pets[2].Level, 3);

  // The indices refer to the sorted vector: pets[0] now has level 1 and pets[2] level 3, so this
  // gives -1 and the reverse call 1.
  EXPECT_EQ(pets[0].CompareTo(&pets[2]), -1);
  EXPECT_EQ(pets[2].CompareTo(&pets[0]), 1);
  EXPECT_EQ(pets[1].CompareTo(&pets[1]), 0);
  EXPECT_EQ(pets[0].CompareTo(nullptr), 1) << "a null pet sorts first";
}

TEST(PlayerRecordsTest, PetsAreEqualByName) {
  PetData a;
  a.Name = "Dog";
  a.Level = 1;
  PetData b;
  b.Name = "Dog";
  // The levels 1 and 9 differ, so the equality expected below cannot depend on them.
  b.Level = 9;
  PetData c;
  c.Name = "Fox";
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_FALSE(a.Equals(&c));
  EXPECT_FALSE(a.Equals(nullptr));
}

}  // namespace
