/*
 * Merges answers into a cached player state, searches its items and pets, and converts the key
 * lists that name its parts. A merge takes over references, so the cache and the answer share the
 * same objects afterwards. The item searches run from the end of the list and need Equipment to
 * tell what is worn. The idle-rate getters only choose the chapter and hand it to a rate function
 * from the caller.
 */
#include "ShareClientServer/UserData/UserInfo.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Engine/Json.h"
#include "ShareClientServer/Config/ConfigEnums.h"
#include "ShareClientServer/Config/HeroConfig.h"
#include "ShareClientServer/Rewards.h"

ENGINE_JSON_DEFINE(UserInfo, ServerTimeTick, GID, Gamer, GTTGs, ListOffers, ListMails, ListMaterials, ListItems,
                   Equipment, ListBuilding, ListHeroes, Progress, AFKReward, ListPets, PetEquipment, BayNgay, GrownUp,
                   BossHunt, Quest, WorldBoss, ZomDex, Display, Merchant, DanhHieu, ListVuons, GVuon, Counters,
                   AutoXoaDenData, DailyRewardOffers, Rewards)

// ---- PropertyList -------------------------------------------------------------

PropertyList::PropertyList(std::initializer_list<std::string_view> keys) {
  keys_.reserve(keys.size());
  for (std::string_view key : keys) keys_.emplace_back(key);
}

PropertyList::PropertyList(std::vector<std::string> keys) : keys_(std::move(keys)) {}

// The only constructor that sets the mark. It is private and UserInfo is a friend, so code
// elsewhere gets a marked list only by copying one.
PropertyList::PropertyList(FullSaveMark, std::initializer_list<std::string_view> keys) : PropertyList(keys) {
  fullSave_ = true;
}

// The mark does not travel with the texts: ALL_PROPS turned into texts and read back here has the
// same keys, but IsFullSave answers false. Duplicates and empty texts are kept.
PropertyList PropertyList::FromTexts(const ListRef<Text>& texts) {
  std::vector<std::string> keys;
  if (texts) {
    keys.reserve(texts->size());
    for (const Text& text : *texts) {
      if (text) keys.push_back(*text);
    }
  }
  return PropertyList(std::move(keys));
}

ListRef<Text> PropertyList::ToTexts() const {
  auto texts = NewList<Text>();
  texts->reserve(keys_.size());
  for (const std::string& key : keys_) texts->emplace_back(key);
  return texts;
}

bool PropertyList::Contains(std::string_view key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

// ---- UserInfo -----------------------------------------------------------------

UserInfo::UserInfo() : Rewards(NewList<Ref<GeneralReward>>()) {}

namespace {

// Tests the reference, not its content. Null means the part was not carried and keeps the cached
// one, while a list that is present but empty replaces it, which lets an answer clear a list.
template <class T>
void TakeIfCarried(T& mine, const T& theirs) {
  if (theirs) mine = theirs;
}

// A slot holds an item when it holds a non-empty id equal to the item's.
bool Holds(const Text& slot, const Text& itemId) { return !IsNullOrEmpty(slot) && slot == itemId; }

// The eight slots of the equipment rules: four weapons and four armour pieces.
bool IsEquipped(const EquipmentData& equipment, const Text& itemId) {
  // Vk5 and Vk6 are left out, so an item held only there counts as not equipped and can turn up in
  // both searches below.
  const Text* slots[] = {&equipment.Vk1, &equipment.Vk2, &equipment.Vk3, &equipment.Vk4,
                         &equipment.Giap, &equipment.Mu, &equipment.Tay, &equipment.Chan};
  return std::any_of(std::begin(slots), std::end(slots), [&](const Text* slot) { return Holds(*slot, itemId); });
}

// The slot an item of that type (and, for a weapon, of that weapon slot)
// goes to; null for a type or weapon slot the rules do not know.
const Text* SlotFor(const EquipmentData& equipment, int32_t type, int32_t weaponSlot) {
  // The type may be any integer; one that matches no case falls out of the switch to the final
  // null. The weapon slot matters for VuKhi alone. The result points into equipment and is valid
  // only while that record lives.
  switch (static_cast<EquipSlot>(type)) {
    case EquipSlot::VuKhi:
      switch (weaponSlot) {
        case 1: return &equipment.Vk1;
        case 2: return &equipment.Vk2;
        case 3: return &equipment.Vk3;
        case 4: return &equipment.Vk4;
        default: return nullptr;
      }
    case EquipSlot::Giap: return &equipment.Giap;
    case EquipSlot::Mu: return &equipment.Mu;
    case EquipSlot::Tay: return &equipment.Tay;
    case EquipSlot::Chan: return &equipment.Chan;
  }
  return nullptr;
}

}  // namespace

void UserInfo::Update(const UserInfo& other) {
  GID = other.GID;
  // The exception to TakeIfCarried: with three offers cached, an empty incoming list leaves all
  // three in place, whereas an empty ListMails would replace the cached mails.
  if (other.ListOffers && !other.ListOffers->empty()) ListOffers = other.ListOffers;
  TakeIfCarried(Gamer, other.Gamer);
  TakeIfCarried(ListMaterials, other.ListMaterials);
  TakeIfCarried(ListItems, other.ListItems);
  TakeIfCarried(Equipment, other.Equipment);
  TakeIfCarried(ListBuilding, other.ListBuilding);
  TakeIfCarried(Progress, other.Progress);
  TakeIfCarried(AFKReward, other.AFKReward);
  TakeIfCarried(ListMails, other.ListMails);
  TakeIfCarried(ListPets, other.ListPets);
  TakeIfCarried(PetEquipment, other.PetEquipment);
  TakeIfCarried(BayNgay, other.BayNgay);
  TakeIfCarried(GrownUp, other.GrownUp);
  TakeIfCarried(BossHunt, other.BossHunt);
  TakeIfCarried(Quest, other.Quest);
  TakeIfCarried(WorldBoss, other.WorldBoss);
  TakeIfCarried(GTTGs, other.GTTGs);
  TakeIfCarried(ListHeroes, other.ListHeroes);
  TakeIfCarried(ZomDex, other.ZomDex);
  TakeIfCarried(DailyRewardOffers, other.DailyRewardOffers);
  TakeIfCarried(Merchant, other.Merchant);
  TakeIfCarried(Display, other.Display);
  TakeIfCarried(DanhHieu, other.DanhHieu);
  TakeIfCarried(GVuon, other.GVuon);
  TakeIfCarried(ListVuons, other.ListVuons);
  TakeIfCarried(Counters, other.Counters);
  TakeIfCarried(AutoXoaDenData, other.AutoXoaDenData);
}

void UserInfo::Update(const Ref<UserInfo>& other) {
  if (other) Update(*other);
}

int64_t UserInfo::GetDailyCounter(std::string_view name) const {
  if (!Counters) return 0;
  for (const Ref<DailyCounter>& counter : *Counters) {
    if (counter && counter->Name && *counter->Name == name) return counter->Count;
  }
  return 0;
}

Ref<ItemData> UserInfo::GetNonEquipmentItem(Ref<ItemData>& oldItem, const ItemDefLookup& itemDefs) const {
  // Cleared first so that each return without a worn item leaves null here instead of the caller's
  // earlier value.
  oldItem = nullptr;
  if (!Equipment || !ListItems) return nullptr;
  for (auto it = ListItems->rbegin(); it != ListItems->rend(); ++it) {
    const Ref<ItemData>& item = *it;
    if (!item || IsEquipped(*Equipment, item->ID)) continue;
    // An item whose definition left the configuration cannot be placed in a
    // slot; the next candidate is taken instead.
    const CauHinhTrangBi* def = (itemDefs && item->Name) ? itemDefs(*item->Name) : nullptr;
    // An empty itemDefs or an item without a name also ends up here, so without a lookup no item
    // is ever chosen.
    if (!def) continue;
    const Text* slot = SlotFor(*Equipment, def->Loai, item->Slot);
    // For a weapon of slot 2 while Vk2 holds the id "a", oldItem becomes the item whose ID is "a".
    // If no row in ListItems has that id, oldItem stays null, so null does not prove that the slot
    // is empty. An unknown slot skips this step, and the item is still returned.
    if (slot && !IsNullOrEmpty(*slot)) {
      for (const Ref<ItemData>& worn : *ListItems) {
        if (worn && worn->ID == *slot) {
          oldItem = worn;
          break;
        }
      }
    }
    return item;
  }
  return nullptr;
}

ListRef<Ref<ItemData>> UserInfo::GetListNonEquipItems() const {
  auto result = NewList<Ref<ItemData>>();
  if (!Equipment || !ListItems) return result;
  for (auto it = ListItems->rbegin(); it != ListItems->rend(); ++it) {
    // Definitions are not consulted, so the first entry can be an item that GetNonEquipmentItem
    // passes over. An item with a null or empty ID matches no slot and is listed as well.
    if (*it && !IsEquipped(*Equipment, (*it)->ID)) result->push_back(*it);
  }
  return result;
}

int32_t UserInfo::GetAFKChapter() const { return Progress && Progress->Chap > 0 ? Progress->Chap : 1; }

int64_t UserInfo::GetAFKGoldPerHour(const AfkGoldPerHourFn& goldPerHour) const {
  // goldPerHour must hold a callable, since calling an empty std::function throws
  // std::bad_function_call. The ticket and material getters need the same of theirs.
  return goldPerHour(GetAFKChapter());
}

float UserInfo::GetAFKTicketPerHour(const AfkTicketPerHourFn& ticketPerHour) const {
  return ticketPerHour(GetAFKChapter());
}

float UserInfo::GetAFKMatPerHour(std::string_view material, const AfkMatPerHourFn& matPerHour) const {
  return matPerHour(GetAFKChapter(), material);
}

ListRef<Ref<PetData>> UserInfo::SortPetByTier(const ListRef<Ref<PetData>>& pets) {
  auto result = NewList<Ref<PetData>>();
  if (!pets) return result;
  result->reserve(pets->size());
  constexpr int32_t kHighest = static_cast<int32_t>(Rarity::Mythic);  // 5
  constexpr int32_t kLowest = static_cast<int32_t>(Rarity::Uncommon);  // 1
  for (int32_t rarity = kHighest; rarity >= kLowest; --rarity) {
    // Marks where this rarity's group begins, so the sort cannot disturb the groups before it.
    // Given rarity 5 level 3, rarity 2 level 1 and rarity 5 level 1, the result is 5/1, 5/3, 2/1.
    const auto groupStart = static_cast<std::ptrdiff_t>(result->size());
    for (const Ref<PetData>& pet : *pets) {
      if (pet && pet->Rarity == rarity) result->push_back(pet);
    }
    // The comparison dereferences both pets, which relies on the null test made when the group was
    // filled. A stable sort is needed to keep the given order among equal levels.
    std::stable_sort(result->begin() + groupStart, result->end(),
                     [](const Ref<PetData>& a, const Ref<PetData>& b) { return PetData::LevelLess(*a, *b); });
  }
  // Pets of the other rarities are kept too, after the ranked groups.
  for (const Ref<PetData>& pet : *pets) {
    // The exact complement of the rarities walked above, so each non-null entry lands in the
    // result once. A pet of rarity 0, for example, is added here, unsorted.
    if (pet && (pet->Rarity < kLowest || pet->Rarity > kHighest)) result->push_back(pet);
  }
  return result;
}
