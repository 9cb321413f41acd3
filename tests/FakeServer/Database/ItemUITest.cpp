// Items: stored rows handed out, removal by ID, the slot setter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/TableClassTest.h"

namespace {

constexpr int64_t kGid = 7;

// No ID is set here, so a row from this helper is unknown to the table until an add call gives it
// one.
Ref<ItemData> Item(const char* name, int64_t gid = kGid) {
  auto item = New<ItemData>();
  item->GID = gid;
  item->Name = std::string(name);
  return item;
}

using ItemUITest = TableClassTest;

TEST_F(ItemUITest, ItemsAreStoredAsGivenAndChangedInPlace) {
  Ref<ItemData> sword = Item("Sword");
  ItemUI::Add(sword);
  ASSERT_TRUE(sword->ID.has_value());
  Ref<ItemData> copy = ItemUI::AddAndGet(Item("Sword"));  // items of one name may repeat
  ItemUI::AddMany({Item("Hat"), nullptr, Item("Boots")});
  StoredRows<ItemData> all = ItemUI::GetAll(kGid);
  ASSERT_EQ(all->size(), 4u);
  // Comparing two Refs compares the objects they point to. Add keeps the caller's object as the
  // stored row, while AddAndGet answers a separate object that shares the stored row's ID.
  EXPECT_EQ(all->at(0), sword);
  EXPECT_EQ(all->at(1)->ID, copy->ID);
  EXPECT_NE(all->at(1), copy);

  all->at(2)->Level = 5;
  EXPECT_EQ(ItemUI::GetAll(kGid)->at(2)->Level, 5) << "without any further call";
  ItemUI::SetSlot(*sword->ID, 2);
  EXPECT_EQ(sword->Slot, 2);
  // Comparing the whole table's text shows that an unknown ID neither changes a row nor adds one.
  const std::string before = (*FakeServerDataBase::CurrentTables())[TableId::ItemData].ToJsonText();
  ItemUI::SetSlot("no-such-id", 3);
  EXPECT_EQ((*FakeServerDataBase::CurrentTables())[TableId::ItemData].ToJsonText(), before);
}

TEST_F(ItemUITest, RemovalAnswersWhetherTheItemWasThere) {
  Ref<ItemData> a = ItemUI::AddAndGet(Item("A"));
  Ref<ItemData> b = ItemUI::AddAndGet(Item("B"));
  Ref<ItemData> c = ItemUI::AddAndGet(Item("C"));
  EXPECT_TRUE(ItemUI::Remove(a));
  EXPECT_FALSE(ItemUI::Remove(a)) << "already removed";
  EXPECT_FALSE(ItemUI::Remove(Item("never added")));
  // One call mixes a stored row, a row already removed, a row never added and a null. The last
  // three must not stop b from going, which leaves c alone.
  ItemUI::RemoveMany({b, a, Item("unknown"), nullptr});
  EXPECT_EQ(IdsOf(ItemUI::GetAll(kGid)), (std::vector<std::string>{*c->ID}));
  Restart();
  EXPECT_EQ(IdsOf(ItemUI::GetAll(kGid)), (std::vector<std::string>{*c->ID}));
}

}  // namespace
