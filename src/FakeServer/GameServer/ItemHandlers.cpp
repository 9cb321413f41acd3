// The two commands that act on one equipment item: RequestEquipItem puts an
// item into a slot of the player's equipment and recomputes the combat
// power; RequestSellItem sells an item for player EXP and gold.
//
// Both read an EquipItemRequest (ItemID, Slot) and answer a UserInfoResponse.
// Every check runs before anything changes, so a refusal stores nothing.
//
// One item, one slot: an item id stands in at most one slot of the
// equipment row. Equipping a weapon that another weapon slot already holds
// frees that slot first; selling an item frees every slot that holds it.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/GTTGUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/ProgressUI.h"
#include "FakeServer/Database/TableRows.h"
#include "FakeServer/GameServer/BattlePoint.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/QuestProgress.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/ItemRules.h"
#include "ShareClientServer/Operations/ItemOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace {

// Weapon slots of the equipment row, by number.
constexpr int32_t kFirstWeaponSlot = 1;
constexpr int32_t kLastEquipWeaponSlot = 4;  // equipping fills Vk1-Vk4 only
constexpr int32_t kLastWeaponSlot = 6;       // Vk5 and Vk6 are carried
// An item's Slot when it stands in no weapon slot.
constexpr int32_t kNoSlot = 0;

// The configuration of an item's name; null for a name it does not know.
const CauHinhTrangBi* ItemDefinition(const Text& name) {
  if (!name || !ConfigManager::ItemDefs) return nullptr;
  auto it = ConfigManager::ItemDefs->find(std::string_view(*name));
  return it == ConfigManager::ItemDefs->end() ? nullptr : &it->second;
}

// The first of the player's items with that id (a stored row: read-only).
RowView<ItemData> FindItem(const UserInfo& info, const Text& id) {
  if (IsNullOrEmpty(id) || !info.ListItems) return nullptr;
  for (const Ref<ItemData>& item : *info.ListItems)
    if (item && item->ID == id) return item;
  return nullptr;
}

// Weapon slot Vk<slot> (1-6) of the row; null for another number.
Text* WeaponSlot(EquipmentData& equipment, int32_t slot) {
  switch (slot) {
    case 1: return &equipment.Vk1;
    case 2: return &equipment.Vk2;
    case 3: return &equipment.Vk3;
    case 4: return &equipment.Vk4;
    case 5: return &equipment.Vk5;
    case 6: return &equipment.Vk6;
    default: return nullptr;
  }
}

// The one slot of an armour type; null for a weapon or an unknown type.
Text* ArmourSlot(EquipmentData& equipment, EquipSlot type) {
  switch (type) {
    case EquipSlot::Giap: return &equipment.Giap;
    case EquipSlot::Mu: return &equipment.Mu;
    case EquipSlot::Tay: return &equipment.Tay;
    case EquipSlot::Chan: return &equipment.Chan;
    default: return nullptr;
  }
}

// Stores one armour slot of the row.
void SaveArmourSlot(const Ref<EquipmentData>& equipment, EquipSlot type) {
  switch (type) {
    case EquipSlot::Giap: EquipmentUI::SetGiap(equipment); break;
    case EquipSlot::Mu: EquipmentUI::SetMu(equipment); break;
    case EquipSlot::Tay: EquipmentUI::SetTay(equipment); break;
    case EquipSlot::Chan: EquipmentUI::SetChan(equipment); break;
    default: break;
  }
}

bool IsKnownType(int32_t loai) {
  return loai >= static_cast<int32_t>(EquipSlot::VuKhi) && loai <= static_cast<int32_t>(EquipSlot::Chan);
}

// The request's item among the player's, with its definition of a known
// type; or the INVALID_REQUEST refusal: msg_item_not_found for
// an id the player lacks or a name the configuration lacks,
// msg_invalid_request for an unknown type.
struct OwnedItem {
  RowView<ItemData> item;
  const CauHinhTrangBi* definition = nullptr;
  std::optional<Refusal> refusal;
};

OwnedItem FindOwnedItem(const UserInfo& info, const EquipItemRequest& request) {
  OwnedItem owned;
  owned.item = FindItem(info, request.ItemID);
  owned.definition = owned.item ? ItemDefinition(owned.item->Name) : nullptr;
  if (!owned.definition)
    owned.refusal = LocalisedRefusal(ERROR_CODE::INVALID_REQUEST, consts::MsgItemNotFound, request.lang);
  else if (!IsKnownType(owned.definition->Loai))
    owned.refusal = InvalidRequest(request.lang);
  return owned;
}

// The stored item takes a new Slot; the answer's list holds the stored rows
// (read-only views), so it shows the new Slot too.
void SetItemSlot(const Text& id, int32_t slot) {
  if (IsNullOrEmpty(id)) return;
  ItemUI::SetSlot(*id, slot);
}





// The player's stamina value of the answer, or null.
Ref<GTTG> FindStamina(const UserInfo& info) {
  if (!info.GTTGs) return nullptr;
  for (const Ref<GTTG>& value : *info.GTTGs)
    if (value && value->Name && *value->Name == consts::StaminaName) return value;
  return nullptr;
}


}  // namespace

// RequestEquipItem: the item ItemID into slot Slot (a weapon, 1-4) or into
// the one slot of its armour type; then Gamer.BattlePoint is recomputed.
// Loads PROP_GAMER, PROP_ITEMS, PROP_PETS, PROP_DANHHIEU.
// Refusals (INVALID_REQUEST): msg_item_not_found for an id that is not one
// of the player's items or a name outside the item configuration;
// msg_invalid_request for a weapon slot other than 1-4 or an item type
// outside the five.
std::string FakeGameServer::RequestEquipItem(const std::string& data) {
  return ServeRequest<command::RequestEquipItem>(data, [](const EquipItemRequest& request,
                                                          UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_ITEMS, consts::PROP_PETS, consts::PROP_DANHHIEU},
        TextOf(request.lang));

    const OwnedItem owned = FindOwnedItem(*info, request);
    if (owned.refusal) return Refuse(response, *owned.refusal);
    const RowView<ItemData>& item = owned.item;
    const CauHinhTrangBi* definition = owned.definition;
    const auto type = static_cast<EquipSlot>(definition->Loai);
    if (type == EquipSlot::VuKhi && (request.Slot < kFirstWeaponSlot || request.Slot > kLastEquipWeaponSlot))
      return Refuse(response, ERROR_CODE::INVALID_REQUEST, consts::MsgInvalidRequest, request.lang);
    const Ref<EquipmentData> equipment = RequireEquipment(*info);

    if (type == EquipSlot::VuKhi) {
      // A weapon worn in another weapon slot leaves it first.
      for (int32_t slot = kFirstWeaponSlot; slot <= kLastWeaponSlot; ++slot) {
        Text* held = WeaponSlot(*equipment, slot);
        if (slot != request.Slot && *held == item->ID) {
          *held = std::string();
          EquipmentUI::SetWeaponSlot(equipment, slot);
        }
      }
      // The weapon in the target slot loses its place (it stays owned).
      Text* target = WeaponSlot(*equipment, request.Slot);
      if (!IsNullOrEmpty(*target)) SetItemSlot(*target, kNoSlot);
      *target = item->ID;
      SetItemSlot(item->ID, request.Slot);
      EquipmentUI::SetWeaponSlot(equipment, request.Slot);
    } else {
      *ArmourSlot(*equipment, type) = item->ID;
      SaveArmourSlot(equipment, type);
    }

    RefreshBattlePoint(*info);
    response.UInfo = info;
    return engine::ToJson(response);
  });
}

// RequestSellItem: the item ItemID leaves every slot that holds it and the
// player's items, and pays the sale's EXP and gold at the player's level
// before the sale. A level-up refills the stamina to its maximum. The
// quests LevelPlayer (the new level) and BanItem (one more sale) advance.
// Loads PROP_GAMER, PROP_GTTG, PROP_ITEMS.
// Refusals (INVALID_REQUEST): as RequestEquipItem (msg_item_not_found,
// msg_invalid_request for an item type outside the five).
// The answer's UInfo.Rewards ends with the sale's reward (also when empty).
std::string FakeGameServer::RequestSellItem(const std::string& data) {
  return ServeRequest<command::RequestSellItem>(data, [](const EquipItemRequest& request,
                                                         UserInfoResponse& response) {
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID, PropertyList{consts::PROP_GAMER, consts::PROP_GTTG, consts::PROP_ITEMS}, TextOf(request.lang));

    const OwnedItem owned = FindOwnedItem(*info, request);
    if (owned.refusal) return Refuse(response, *owned.refusal);
    const RowView<ItemData>& item = owned.item;
    const Ref<GamerData> gamer = RequireGamer(*info);
    const Ref<EquipmentData> equipment = RequireEquipment(*info);

    // Unequip: every slot holding the item is freed and saved, no other.
    bool unequipped = false;
    for (int32_t slot = kFirstWeaponSlot; slot <= kLastWeaponSlot; ++slot) {
      Text* held = WeaponSlot(*equipment, slot);
      if (*held == item->ID) {
        *held = std::string();
        EquipmentUI::SetWeaponSlot(equipment, slot);
        unequipped = true;
      }
    }
    for (EquipSlot type : {EquipSlot::Giap, EquipSlot::Mu, EquipSlot::Tay, EquipSlot::Chan}) {
      Text* held = ArmourSlot(*equipment, type);
      if (*held == item->ID) {
        *held = std::string();
        SaveArmourSlot(equipment, type);
        unequipped = true;
      }
    }

    ItemUI::Remove(item);
    std::erase(*info->ListItems, item);

    // The sale's worth, at the level before the sale.
    const int32_t level = gamer->Lvl;
    const int32_t exp = ItemRules::GetItemSellExp(item->Rarity, level);
    const int64_t gold = ItemRules::GetItemSellPrice(item->Rarity, level);
    auto reward = New<GeneralReward>();
    reward->Source = std::string(consts::ItemSaleRewardSource);
    if (exp > 0) {
      const int32_t levelsGained = gamer->CongExp(exp, consts::ItemSaleExpReason, &ConfigManager::GetExpToLevel);
      GamerUI::SetExpLevel(gamer->GID, gamer->Exp, gamer->Lvl);
      if (levelsGained > 0) {
        const Ref<GTTG> stamina = FindStamina(*info);
        if (stamina && stamina->Val < stamina->MaxVal) {
          stamina->Val = stamina->MaxVal;
          GTTGUI::UpdateValue(stamina);
        }
      }
      reward->AddReward(consts::ExpLevelKey, exp);
    }
    if (gold > 0) {
      gamer->CongGold(gold, consts::ItemSaleRewardSource);
      GamerUI::AddGoldIfPositive(gamer->GID, gold);
      reward->AddGold(gold);
    }

    // A worn item took its stats with it.
    if (unequipped) RefreshBattlePoint(*info);

    QuestProgress::UpdateQuestProgress(info, QuestType::LevelPlayer, gamer->Lvl);
    const Ref<QuestData> quest = info->Quest ? info->Quest : QuestUI::Get(info->GID);
    QuestProgress::UpdateQuestProgress(info, QuestType::BanItem, checked::Add(quest ? quest->progress : 0, 1));

    AppendReward(*info, reward);
    response.UInfo = info;
    return engine::ToJson(response);
  });
}
