/*
 * Tests equipping and selling items through the fake server, checking the reply, the item rows and
 * the equipment row against each other. An item's place is kept twice, in the Slot of the item and
 * in the equipment row that holds its id, and much of the code here makes sure that the two agree
 * after each command. Items are put straight into the tables by helpers, some of them deliberately
 * odd, and then equipped or sold by request. The later tests cover what a sale brings about: gold,
 * experience, battle point, stamina and quest progress, and a restart from the store.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Json.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/FakeServerDataBase.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/ServerTables.h"
#include "FakeServer/GameServer/ItemFactory.h"
#include "FakeServer/GameServer/ServerFixture.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "FakeServer/GameServer/UserInfoLoader.h"
#include "Localization/Localization.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/ItemRules.h"
#include "ShareClientServer/Operations/ItemOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/UserData/UserInfo.h"

namespace {

constexpr int kOk = 0;
constexpr int kInvalidRequest = static_cast<int>(ERROR_CODE::INVALID_REQUEST);
constexpr int kInvalidToken = static_cast<int>(ERROR_CODE::INVALIDATE_ACCESS_TOKEN);

// An item name whose configured type is none of the five.
constexpr std::string_view kOddTypeItem = "OddRelic";

// The ten item slots of an equipment row, by name.
struct SlotRef {
  const char* name;
  Text EquipmentData::*slot;
};
constexpr SlotRef kSlots[] = {{"Vk1", &EquipmentData::Vk1}, {"Vk2", &EquipmentData::Vk2},
                              {"Vk3", &EquipmentData::Vk3}, {"Vk4", &EquipmentData::Vk4},
                              {"Vk5", &EquipmentData::Vk5}, {"Vk6", &EquipmentData::Vk6},
                              {"Giap", &EquipmentData::Giap}, {"Mu", &EquipmentData::Mu},
                              {"Tay", &EquipmentData::Tay},   {"Chan", &EquipmentData::Chan}};

// The slot names that hold id.
std::vector<std::string> SlotsHolding(const EquipmentData& equipment, const std::string& id) {
  // Gives a list and not the first match, because the tests need to see an item held by two slots
  // at once as well as by none.
  std::vector<std::string> names;
  for (const SlotRef& s : kSlots)
    if (equipment.*s.slot == id) names.push_back(s.name);
  return names;
}

class ItemHandlersTest : public ServerFixture {
 protected:
  void SetUp() override {
    player = Login("item-device", "ItemTester");
    ASSERT_NE(player.gid, 0);
  }

  // A new item of the player (made as the reward payout makes one), stored.
  std::string GiveItem(std::string_view name, int32_t level = 1, int64_t gid = 0) {
    // The name must be one of the configured items, since type and rarity come from its
    // definition. Other names go through GiveRawItem.
    const CauHinhTrangBi& def = ConfigManager::ItemDefs->at(name);
    Ref<ItemData> item =
        ItemFactory::MakeItem(name, static_cast<EquipSlot>(def.Loai), static_cast<Rarity>(def.Pham), level);
    // A gid of 0 stands for the test's own player; the refusal tests pass another player's id to
    // make an item that belongs to someone else.
    item->GID = gid ? gid : player.gid;
    ItemUI::Add(item);
    return *item->ID;
  }
  // A stored item of any name, without the configuration's help.
  std::string GiveRawItem(std::string_view name) {
    // Only owner, name and level are filled in, which lets a test store an item that the
    // configuration does not know.
    auto item = New<ItemData>();
    item->GID = player.gid;
    item->Name = std::string(name);
    item->Level = 1;
    ItemUI::Add(item);
    return *item->ID;
  }
  // Makes the item type outside the five known to the configuration.
  void ConfigureOddTypeItem() {
    // The definitions are copied, the odd type 7 is added to the copy, and the pointer is swapped,
    // so the map that was shared before is left unchanged.
    auto defs = New<engine::OrderedMap<std::string, CauHinhTrangBi>>(*ConfigManager::ItemDefs);
    (*defs)[std::string(kOddTypeItem)] = CauHinhTrangBi{7, 0};
    ConfigManager::ItemDefs = defs;
  }

  // Selling uses the same request record as equipping and leaves the slot at 0.
  std::string Request(std::string_view command, const std::string& itemId, int32_t slot = 0) {
    EquipItemRequest request;
    request.ItemID = itemId;
    request.Slot = slot;
    return SendAs(player, command, engine::ToJson(request));
  }
  std::string Equip(const std::string& itemId, int32_t slot) { return Request("RequestEquipItem", itemId, slot); }
  std::string Sell(const std::string& itemId) { return Request("RequestSellItem", itemId); }

  // Searches only this player's items, and null means that the item is gone or is not theirs,
  // which is how the sale tests check the removal.
  Ref<ItemData> StoredItem(const std::string& id) const {
    const auto items = ItemUI::GetAll(player.gid);
    for (const auto& item : *items)
      if (item->ID == id) return item;
    return nullptr;
  }
  // The counterpart of StoredItem for the list in a reply, so that a test can check that the
  // player is told the same as was saved.
  static Ref<ItemData> AnsweredItem(const UserInfoResponse& response, const std::string& id) {
    for (const auto& item : *response.UInfo->ListItems)
      if (item->ID == id) return item;
    return nullptr;
  }
  Ref<EquipmentData> StoredEquipment() const { return EquipmentUI::Get(player.gid); }
  Ref<GTTG> StoredStamina() const {
    const auto values = GTTGUI::GetAll(player.gid);
    for (const auto& v : *values)
      if (v->Name == std::string(consts::StaminaName)) return v;
    return nullptr;
  }
  // Writes the stored equipment row's ten slots.
  void SetStoredEquipment(const EquipmentData& slots) const {
    // Works on a copy of the given slots. Each slot has its own setter that takes the value from
    // the row passed in, so all ten must be called to write the whole row. No item's Slot is
    // touched, which lets a test set up rows that disagree.
    auto row = New<EquipmentData>(slots);
    for (int32_t i = 1; i <= 6; ++i) EquipmentUI::SetWeaponSlot(row, i);
    EquipmentUI::SetGiap(row);
    EquipmentUI::SetMu(row);
    EquipmentUI::SetTay(row);
    EquipmentUI::SetChan(row);
  }


  // The battle point the loading of the player's data computes afresh.
  int64_t FreshBattlePoint() const {
    // The property list names the gamer, items, pets, heroes and titles together, as the battle
    // point is computed from the data loaded here.
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        player.gid, PropertyList{consts::PROP_GAMER, consts::PROP_ITEMS, consts::PROP_PETS, consts::PROP_HEROES,
                                 consts::PROP_DANHHIEU});
    return info->Gamer->BattlePoint;
  }

  ServerSession player;
};

// ---- refusals -----------------------------------------------------------------

struct Refusal {
  const char* what;
  // The values double as indexes into the ids array of each refusal test, so the entries there
  // must be in this same order. Weapon comes last because the sale test has no such entry.
  enum Item { Unknown, Foreign, Unconfigured, OddType, Weapon } item;
  int32_t slot;
  std::string_view messageKey;
};

TEST_F(ItemHandlersTest, EquipRefusalsChangeNothing) {
  ConfigureOddTypeItem();
  const ServerSession other = Login("other-device", "OtherOne");
  // In the order of Refusal::Item. The last one is an ordinary weapon of the player, for which
  // only the requested slot is wrong.
  const std::string ids[] = {"no-such-item", GiveItem("KiemDong", 1, other.gid), GiveRawItem("NotAnItem"),
                             GiveRawItem(kOddTypeItem), GiveItem("KiemDong")};
  // Another player's item gives the same message as an id that does not exist. Weapons may be
  // asked into slots 1 to 4; 0, 5 and -1 lie just outside or below that range, although the row
  // has six weapon slots.
  const Refusal cases[] = {
      {"unknown id", Refusal::Unknown, 1, consts::MsgItemNotFound},
      {"another player's item", Refusal::Foreign, 1, consts::MsgItemNotFound},
      {"name outside the configuration", Refusal::Unconfigured, 1, consts::MsgItemNotFound},
      {"type outside the five", Refusal::OddType, 1, consts::MsgInvalidRequest},
      {"weapon slot 0", Refusal::Weapon, 0, consts::MsgInvalidRequest},
      {"weapon slot 5", Refusal::Weapon, 5, consts::MsgInvalidRequest},
      {"weapon slot -1", Refusal::Weapon, -1, consts::MsgInvalidRequest},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, after all items are made, so that any difference comes from the
    // refused command alone.
    const std::vector<std::string> before = AllTableTexts();
    const std::string answer = Equip(ids[c.item], c.slot);
    ASSERT_EQ(ErrorCode(answer), kInvalidRequest) << answer;
    EXPECT_EQ(Parse<UserInfoResponse>(answer).ErrorMessage, Localization::Get(c.messageKey));
    EXPECT_EQ(AllTableTexts(), before);
  }
}

TEST_F(ItemHandlersTest, SellRefusalsChangeNothing) {
  ConfigureOddTypeItem();
  const ServerSession other = Login("other-device", "OtherOne");
  // In the order of Refusal::Item, without the Weapon entry, since a sale has no slot that could
  // be wrong.
  const std::string ids[] = {"no-such-item", GiveItem("KiemDong", 1, other.gid), GiveRawItem("NotAnItem"),
                             GiveRawItem(kOddTypeItem)};
  const Refusal cases[] = {
      {"unknown id", Refusal::Unknown, 0, consts::MsgItemNotFound},
      {"another player's item", Refusal::Foreign, 0, consts::MsgItemNotFound},
      {"name outside the configuration", Refusal::Unconfigured, 0, consts::MsgItemNotFound},
      {"type outside the five", Refusal::OddType, 0, consts::MsgInvalidRequest},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> before = AllTableTexts();
    const std::string answer = Sell(ids[c.item]);
    ASSERT_EQ(ErrorCode(answer), kInvalidRequest) << answer;
    EXPECT_EQ(Parse<UserInfoResponse>(answer).ErrorMessage, Localization::Get(c.messageKey));
    EXPECT_EQ(AllTableTexts(), before);
  }
}

TEST_F(ItemHandlersTest, EveryCommandRefusesAForeignToken) {
  const std::string id = GiveItem("KiemDong");
  for (std::string_view command : {"RequestEquipItem", "RequestSellItem"}) {
    SCOPED_TRACE(command);
    const std::vector<std::string> before = AllTableTexts();
    EquipItemRequest request;
    // The item exists and slot 2 is valid, so with the right token both commands would succeed.
    // The changed token is the only reason to refuse.
    request.ItemID = id;
    request.Slot = 2;
    const std::string answer = SendAs(ServerSession{player.gid, player.token + "x"}, command, engine::ToJson(request));
    EXPECT_EQ(ErrorCode(answer), kInvalidToken) << answer;
    EXPECT_EQ(AllTableTexts(), before);
  }
}

// ---- equipping ----------------------------------------------------------------

TEST_F(ItemHandlersTest, WeaponIntoAFreeSlot) {
  const std::string sword = GiveItem("KiemDong");
  // Slot 1 is remembered whatever it holds, to show that equipping into slot 2 leaves its
  // neighbour alone.
  const Text vk1Before = StoredEquipment()->Vk1;

  const std::string answer = Equip(sword, 2);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<UserInfoResponse>(answer);
  EXPECT_EQ(response.UInfo->Equipment->Vk2, sword);
  // The place has to be right in four spots: the row and the item, each in the reply and in the
  // tables.
  EXPECT_EQ(AnsweredItem(response, sword)->Slot, 2);
  EXPECT_EQ(StoredEquipment()->Vk2, sword);
  EXPECT_EQ(StoredEquipment()->Vk1, vk1Before);
  EXPECT_EQ(StoredItem(sword)->Slot, 2);
}

TEST_F(ItemHandlersTest, WeaponDisplacesTheOccupantOfItsSlot) {
  const std::string first = GiveItem("KiemGo");
  const std::string second = GiveItem("KiemBac");
  // Fills the slot by a real request, so the first weapon's own Slot is 3 before it is displaced
  // and the later 0 is a true change.
  ASSERT_EQ(ErrorCode(Equip(first, 3)), kOk);

  const std::string answer = Equip(second, 3);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<UserInfoResponse>(answer);
  EXPECT_EQ(StoredEquipment()->Vk3, second);
  EXPECT_EQ(StoredItem(second)->Slot, 3);
  // The displaced weapon stays owned, in no slot.
  ASSERT_NE(StoredItem(first), nullptr);
  EXPECT_EQ(StoredItem(first)->Slot, 0);
  // The reply has to carry the displaced weapon too, not only the new one, or the player would go
  // on seeing it as worn.
  EXPECT_EQ(AnsweredItem(response, first)->Slot, 0);
  EXPECT_TRUE(SlotsHolding(*StoredEquipment(), first).empty());
}

TEST_F(ItemHandlersTest, WornWeaponMovesToItsNewSlot) {
  const std::string sword = GiveItem("KiemDong");
  ASSERT_EQ(ErrorCode(Equip(sword, 1)), kOk);

  const std::string answer = Equip(sword, 4);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<UserInfoResponse>(answer);
  // Exactly one entry is expected: the move must empty slot 1 as well as fill slot 4, or the
  // weapon would be worn twice.
  EXPECT_EQ(SlotsHolding(*response.UInfo->Equipment, sword), std::vector<std::string>{"Vk4"});
  EXPECT_EQ(SlotsHolding(*StoredEquipment(), sword), std::vector<std::string>{"Vk4"});
  EXPECT_EQ(StoredItem(sword)->Slot, 4);
  EXPECT_TRUE(IsNullOrEmpty(StoredEquipment()->Vk1));
}

TEST_F(ItemHandlersTest, WeaponStoredInSeveralSlotsEndsInOne) {
  const std::string sword = GiveItem("KiemDong");
  EquipmentData slots = *StoredEquipment();
  // The row now names the sword twice while the sword's own Slot says nothing of it. Clearing only
  // the slot the item claims to be in would leave both behind, so equipping has to search the row.
  // Vk6 is one that a request cannot reach.
  slots.Vk2 = sword;
  slots.Vk6 = sword;
  SetStoredEquipment(slots);

  ASSERT_EQ(ErrorCode(Equip(sword, 3)), kOk);
  EXPECT_EQ(SlotsHolding(*StoredEquipment(), sword), std::vector<std::string>{"Vk3"});
}

TEST_F(ItemHandlersTest, ArmourGoesIntoTheSlotOfItsType) {
  const struct {
    const char* name;
    const char* slot;
  } cases[] = {{"GiapDa", "Giap"}, {"MuDa", "Mu"}, {"GangDa", "Tay"}, {"GiayDa", "Chan"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string piece = GiveItem(c.name);
    // The requested slot number plays no part for armour.
    const std::string answer = Equip(piece, 9);
    // Slot 9 would be refused for a weapon, so success here shows that the number is not checked
    // for armour.
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    EXPECT_EQ(SlotsHolding(*StoredEquipment(), piece), std::vector<std::string>{c.slot});
    EXPECT_EQ(SlotsHolding(*Parse<UserInfoResponse>(answer).UInfo->Equipment, piece),
              std::vector<std::string>{c.slot});
    // Armour has its place only in the equipment row; its own Slot stays 0 even while it is worn.
    EXPECT_EQ(StoredItem(piece)->Slot, 0);
  }
}

TEST_F(ItemHandlersTest, EquippingRecomputesTheBattlePoint) {
  const int64_t before = GamerUI::Get(player.gid)->BattlePoint;
  // A strong item at level 10, so that the gain is certain to show in the battle point.
  const std::string sword = GiveItem("KiemKimCuong", 10);

  const std::string answer = Equip(sword, 2);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const int64_t answered = Parse<UserInfoResponse>(answer).UInfo->Gamer->BattlePoint;
  EXPECT_GT(answered, before);
  // Reply, stored row and a fresh computation must agree; a handler that left out some source of
  // power would differ from the last one.
  EXPECT_EQ(GamerUI::Get(player.gid)->BattlePoint, answered);
  EXPECT_EQ(FreshBattlePoint(), answered);
}

// ---- selling ------------------------------------------------------------------

TEST_F(ItemHandlersTest, SellingAnUnwornItemPaysItsWorth) {
  const std::string sword = GiveItem("KiemVang");
  const Ref<GamerData> gamer = GamerUI::Get(player.gid);
  // The text of the whole equipment table, for all players: selling something that is not worn has
  // no reason to write there.
  const std::string equipmentBefore = (*FakeServerDataBase::CurrentTables())[TableId::EquipmentData].ToJsonText();
  // Price and experience are worked out from the player's level before the sale, as the sale
  // itself may raise it. KiemVang is an Epic item.
  const int64_t gold = ItemRules::GetItemSellPrice(static_cast<int32_t>(Rarity::Epic), gamer->Lvl);
  const int32_t exp = ItemRules::GetItemSellExp(static_cast<int32_t>(Rarity::Epic), gamer->Lvl);
  // Guards the test itself: with a price or experience of 0 the comparisons below would hold even
  // if nothing were paid.
  ASSERT_GT(gold, 0);
  ASSERT_GT(exp, 0);

  const std::string answer = Sell(sword);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<UserInfoResponse>(answer);
  EXPECT_EQ(StoredItem(sword), nullptr);
  EXPECT_EQ(AnsweredItem(response, sword), nullptr);
  EXPECT_EQ((*FakeServerDataBase::CurrentTables())[TableId::EquipmentData].ToJsonText(), equipmentBefore);
  EXPECT_EQ(GamerUI::Get(player.gid)->Gold, gamer->Gold + gold);
  EXPECT_EQ(response.UInfo->Gamer->Gold, gamer->Gold + gold);
  ASSERT_FALSE(response.UInfo->Rewards->empty());
  const auto& reward = *response.UInfo->Rewards->back();
  EXPECT_EQ(reward.GetGold(), gold);
  // Experience is part of the same reward entry as the gold.
  EXPECT_EQ(reward.GetReward(consts::ExpLevelKey), exp);
}

TEST_F(ItemHandlersTest, SellingClearsEverySlotThatHoldsTheItem) {
  const struct {
    const char* what;
    const char* name;
    int32_t itemSlot;                     // the item's own Slot
    std::vector<Text EquipmentData::*> worn;  // where the row holds it
  } cases[] = {
      {"weapon in its slot", "KiemDong", 2, {&EquipmentData::Vk2}},
      {"weapon in two slots", "KiemDong", 2, {&EquipmentData::Vk2, &EquipmentData::Vk4}},
      {"weapon whose Slot is stale", "KiemDong", 1, {&EquipmentData::Vk3}},
      {"weapon in a carried slot", "KiemDong", 0, {&EquipmentData::Vk5}},
      {"armour in its slot", "GiapDa", 0, {&EquipmentData::Giap}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string keep = GiveItem("KiemGo");
    const std::string sold = GiveItem(c.name);
    // Set apart from the equipment row on purpose. In the stale case the item says slot 1 while
    // the row holds it in Vk3, so the sale has to go by the row.
    ItemUI::SetSlot(sold, c.itemSlot);
    EquipmentData slots = *StoredEquipment();
    // Each slot gets its own text, the id of the kept item followed by the slot's name, such as
    // the id with Vk1 after it. A slot that was cleared or swapped by mistake would then show up.
    for (const SlotRef& s : kSlots) slots.*s.slot = keep + s.name;  // every other slot holds something
    for (auto slot : c.worn) slots.*slot = sold;
    SetStoredEquipment(slots);

    ASSERT_EQ(ErrorCode(Sell(sold)), kOk);
    // Only the slots that held the sold item are expected to become empty; the rest keep their
    // filler text.
    EquipmentData expected = slots;
    for (auto slot : c.worn) expected.*slot = std::string();
    const Ref<EquipmentData> stored = StoredEquipment();
    for (const SlotRef& s : kSlots) {
      SCOPED_TRACE(s.name);
      EXPECT_EQ(TextOf((*stored).*s.slot), TextOf(expected.*s.slot));
    }
  }
}

TEST_F(ItemHandlersTest, SellingAWornItemRecomputesTheBattlePoint) {
  const std::string sword = GiveItem("KiemKimCuong", 10);
  ASSERT_EQ(ErrorCode(Equip(sword, 2)), kOk);
  const int64_t worn = GamerUI::Get(player.gid)->BattlePoint;

  const std::string answer = Sell(sword);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const int64_t answered = Parse<UserInfoResponse>(answer).UInfo->Gamer->BattlePoint;
  // The sword's share must be gone from the power at once and not only after the next load.
  EXPECT_LT(answered, worn);
  EXPECT_EQ(GamerUI::Get(player.gid)->BattlePoint, answered);
  EXPECT_EQ(FreshBattlePoint(), answered);
}

TEST_F(ItemHandlersTest, ALevelUpBySaleRefillsTheStamina) {
  const struct {
    const char* what;
    bool levelsUp;  // EXP one short of the next level before the sale, else none
  } cases[] = {{"levels up", true}, {"stays", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Ref<GamerData> gamer = GamerUI::Get(player.gid);
    const int64_t need = ConfigManager::GetExpToLevel(gamer->Lvl);
    // The sale must give less experience than a whole level needs, otherwise the case that starts
    // from 0 would level up too.
    ASSERT_LT(ItemRules::GetItemSellExp(static_cast<int32_t>(Rarity::Epic), gamer->Lvl), need);
    // From one short of the need, the smallest gain is enough for the next level; from 0 it is
    // not.
    GamerUI::SetExpLevel(player.gid, c.levelsUp ? need - 1 : 0, gamer->Lvl);
    Ref<GTTG> stamina = StoredStamina();
    ASSERT_NE(stamina, nullptr);
    // Lowered to 2 so that a refill can be told from a value left as it was.
    stamina->Val = 2;
    GTTGUI::UpdateValue(stamina);

    const std::string answer = Sell(GiveItem("KiemVang"));
    ASSERT_EQ(ErrorCode(answer), kOk) << answer;
    const auto response = Parse<UserInfoResponse>(answer);
    EXPECT_EQ(GamerUI::Get(player.gid)->Lvl, gamer->Lvl + (c.levelsUp ? 1 : 0));
    const int32_t stored = StoredStamina()->Val;
    // A new level fills the stamina to its maximum, and without one the 2 stays.
    EXPECT_EQ(stored, c.levelsUp ? stamina->MaxVal : 2);
    for (const auto& v : *response.UInfo->GTTGs) {
      // The reply must show the refilled value as well, since the player's display works from it.
      if (v->Name == std::string(consts::StaminaName)) {
        EXPECT_EQ(v->Val, stored);
      }
    }
  }
}

TEST_F(ItemHandlersTest, ASaleWorthNothingStillRemovesTheItem) {
  boost::json::object& settings = ConfigManager::GeneralSettings.as_object();
  // Both percentage lists become a single 0, so that the sale brings neither gold nor experience.
  // The item must go all the same.
  settings[consts::SetItemSellPricePercent] = boost::json::array{0};
  settings[consts::SetItemSellExpPercent] = boost::json::array{0};
  const std::string sword = GiveItem("KiemVang");
  const int64_t gold = GamerUI::Get(player.gid)->Gold;

  const std::string answer = Sell(sword);
  ASSERT_EQ(ErrorCode(answer), kOk) << answer;
  const auto response = Parse<UserInfoResponse>(answer);
  EXPECT_EQ(StoredItem(sword), nullptr);
  EXPECT_EQ(GamerUI::Get(player.gid)->Gold, gold);
  // The reward entry is still in the list but is empty, so code that reads the last entry finds
  // one.
  ASSERT_FALSE(response.UInfo->Rewards->empty());
  EXPECT_TRUE(response.UInfo->Rewards->back()->empty());
}

TEST_F(ItemHandlersTest, SellingAdvancesTheSaleAndLevelQuests) {
  const struct {
    const char* what;
    int32_t questIdx;  // of the shipped quest line
    QuestType type;
    int64_t progress;  // before the sale
  } cases[] = {{"BanItem", 9, QuestType::BanItem, 5}, {"LevelPlayer", 3, QuestType::LevelPlayer, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Checks that the shipped quest line still has the expected type at this place; if quests are
    // moved, this fails first and says why.
    ASSERT_EQ(ConfigManager::Quests->GetQuestType(c.questIdx), c.type);
    auto quest = New<QuestData>();
    quest->GID = player.gid;
    quest->questIdx = c.questIdx;
    quest->progress = c.progress;
    // Replaces the player's current quest, so the sale meets the quest of this case and not the
    // one before.
    QuestUI::Update(quest);

    ASSERT_EQ(ErrorCode(Sell(GiveItem("KiemGo"))), kOk);
    const int64_t expected = c.type == QuestType::BanItem ? c.progress + 1 : GamerUI::Get(player.gid)->Lvl;
    // Without a difference the check below would pass even if the sale did nothing to the quest.
    ASSERT_NE(expected, c.progress);
    EXPECT_EQ(QuestUI::Get(player.gid)->progress, expected);
    // The quest gains progress, but the sale does not move the player on to another one.
    EXPECT_EQ(QuestUI::Get(player.gid)->questIdx, c.questIdx);
  }
}

// ---- across a restart ---------------------------------------------------------

TEST_F(ItemHandlersTest, EquipAndSaleSurviveARestart) {
  const std::string sword = GiveItem("KiemBac");
  const std::string spare = GiveItem("KiemDong");
  const std::string armour = GiveItem("GiapBac");
  const std::string sold = GiveItem("KiemGo");
  // The sword first goes to slot 2 and later to 3, and the item in slot 1 is sold. So Vk1 and Vk2
  // should end empty by two different ways, a sale and a move, while Vk3 holds the sword and Giap
  // the armour.
  ASSERT_EQ(ErrorCode(Equip(sword, 2)), kOk);
  ASSERT_EQ(ErrorCode(Equip(sold, 1)), kOk);
  ASSERT_EQ(ErrorCode(Equip(armour, 0)), kOk);
  ASSERT_EQ(ErrorCode(Equip(sword, 3)), kOk);
  ASSERT_EQ(ErrorCode(Sell(sold)), kOk);
  const EquipmentData before = *StoredEquipment();
  const int64_t gold = GamerUI::Get(player.gid)->Gold;
  // Has to come before the database is destroyed, because the new one has only the store to load
  // from.
  ASSERT_TRUE(database()->SaveTables(UserInfo::ALL_PROPS));

  // Drop the database and load it again from the store.
  engine::GameObject::Destroy(&database()->gameObject());
  // The destroyed object goes away with the frame, so the instance pointer is null only after
  // this, and a new database must not be created earlier.
  Frame();
  ASSERT_EQ(FakeServerDataBase::instance, nullptr);
  FakeServerDataBase* reloaded = engine::GameObject::Create("FakeServerDataBase")->AddComponent<FakeServerDataBase>();
  ASSERT_TRUE(reloaded->IsLoaded());

  const Ref<EquipmentData> after = StoredEquipment();
  // The whole row is compared, so the slots this test never touched must come back as they were
  // too.
  for (const SlotRef& s : kSlots) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(TextOf((*after).*s.slot), TextOf(before.*s.slot));
  }
  EXPECT_EQ(after->Vk3, sword);
  EXPECT_TRUE(IsNullOrEmpty(after->Vk1));
  EXPECT_TRUE(IsNullOrEmpty(after->Vk2));
  EXPECT_EQ(after->Giap, armour);
  EXPECT_EQ(StoredItem(sword)->Slot, 3);
  EXPECT_EQ(StoredItem(sold), nullptr);
  EXPECT_EQ(GamerUI::Get(player.gid)->Gold, gold);

  // The reloaded tables serve the next requests.
  ASSERT_EQ(ErrorCode(Equip(spare, 3)), kOk);
  // The spare pushes the reloaded sword out of slot 3, which only works if the row and the item's
  // Slot were both restored.
  EXPECT_EQ(StoredItem(sword)->Slot, 0);
  ASSERT_EQ(ErrorCode(Sell(sword)), kOk);
  EXPECT_EQ(StoredItem(sword), nullptr);
  // The sword was no longer worn when it was sold, so the sale must leave the spare in its place.
  EXPECT_EQ(StoredEquipment()->Vk3, spare);
}

}  // namespace
