#pragma once
// The player's whole saved state as the local protocol carries it, filled
// part by part: every part is null until it is loaded. The local server
// fills the parts an operation names and answers with them; the client keeps
// one cached UserInfo and merges every answer into it with Update.
//
// A copy of a UserInfo shares its parts (each is a Ref / ListRef).
//
// Property lists name parts by their keys (consts::PROP_GAMER ...). The same
// keys select the parts to load and the tables to save. UserInfo::ALL_PROPS
// is the full list and the one list marked as a full save: a save asked for
// with it (or a copy of it) writes every table, whereas a list built from
// the same keys is an ordinary list of keys.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"
#include "ShareClientServer/UserData/GamerData.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

class GeneralReward;
struct CauHinhTrangBi;

// An immutable list of property keys, in order.
class PropertyList {
 public:
  PropertyList() = default;
  PropertyList(std::initializer_list<std::string_view> keys);
  explicit PropertyList(std::vector<std::string> keys);
  // The keys of a request's list of texts; null entries name no key.
  static PropertyList FromTexts(const ListRef<Text>& texts);

  // The keys as a request carries them.
  ListRef<Text> ToTexts() const;

  // Only UserInfo::ALL_PROPS and its copies say yes; never a list built
  // from keys, whatever keys it holds.
  bool IsFullSave() const { return fullSave_; }
  bool Contains(std::string_view key) const;

  const std::vector<std::string>& Keys() const { return keys_; }
  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  const std::string& operator[](std::size_t i) const { return keys_[i]; }
  std::vector<std::string>::const_iterator begin() const { return keys_.begin(); }
  std::vector<std::string>::const_iterator end() const { return keys_.end(); }

 private:
  friend struct UserInfo;
  struct FullSaveMark {};
  PropertyList(FullSaveMark, std::initializer_list<std::string_view> keys);

  std::vector<std::string> keys_;
  bool fullSave_ = false;
};

// The configuration an item name has (its definition), or null when the
// configuration does not know the name.
using ItemDefLookup = std::function<const CauHinhTrangBi*(std::string_view itemName)>;
// Idle-reward rates of a level (chapter), as the configuration answers them.
using AfkGoldPerHourFn = std::function<int64_t(int32_t level)>;
using AfkTicketPerHourFn = std::function<float(int32_t level)>;
using AfkMatPerHourFn = std::function<float(int32_t level, std::string_view material)>;

struct UserInfo {
  int64_t ServerTimeTick = 0;  // the local server's time (ticks) when the answer was built
  int64_t GID = 0;
  Ref<GamerData> Gamer;
  ListRef<Ref<GTTG>> GTTGs;
  ListRef<Ref<OfferStoreData>> ListOffers;
  ListRef<Ref<MailData>> ListMails;
  ListRef<Ref<MaterialData>> ListMaterials;
  ListRef<Ref<ItemData>> ListItems;
  Ref<EquipmentData> Equipment;
  ListRef<Ref<BuildingData>> ListBuilding;
  ListRef<Ref<HeroData>> ListHeroes;
  Ref<ProgressData> Progress;
  Ref<AFKRewardData> AFKReward;
  ListRef<Ref<PetData>> ListPets;
  Ref<PetEquipData> PetEquipment;
  Ref<BayNgayData> BayNgay;
  ListRef<Ref<GrownUpData>> GrownUp;
  ListRef<Ref<BossHuntData>> BossHunt;
  Ref<QuestData> Quest;
  Ref<WorldBossData> WorldBoss;
  Ref<ZomDexData> ZomDex;
  Ref<UserDisplay> Display;
  Ref<MerchantData> Merchant;
  Ref<DanhHieuData> DanhHieu;
  ListRef<Ref<VuonData>> ListVuons;
  Ref<VuonGamer> GVuon;
  ListRef<Ref<DailyCounter>> Counters;
  Ref<::AutoXoaDenData> AutoXoaDenData;
  ListRef<Ref<DailyRewardOfferData>> DailyRewardOffers;
  // What the operation that built this answer granted, for the client to
  // show; a new UserInfo holds an empty list.
  ListRef<Ref<GeneralReward>> Rewards;

  UserInfo();

  // Every property key, in order (30); the full-save list.
  inline static const PropertyList ALL_PROPS{
      PropertyList::FullSaveMark{},
      {consts::PROP_GAMER,        consts::PROP_GTTG,          consts::PROP_ITEMS,         consts::PROP_BUILDINGS,
       consts::PROP_MATERIALS,    consts::PROP_HEROES,        consts::PROP_PROGRESS,      consts::PROP_UNUSED_1,
       consts::PROP_OFFERS,       consts::PROP_AFK,           consts::PROP_UNUSED_2,      consts::PROP_PETS,
       consts::PROP_BAYNGAY,      consts::PROP_GROWNUP,       consts::PROP_BOSSHUNT,      consts::PROP_QUEST,
       consts::PROP_WORLDBOSS,    consts::PROP_DISPLAY,       consts::PROP_ZOMDEX,        consts::PROP_MERCHANT,
       consts::PROP_DAILY_OFFERS, consts::PROP_FARM,          consts::PROP_DANHHIEU,      consts::PROP_AUTO_XOA_DEN,
       consts::PROP_COUNTERS,     consts::PROP_BATTLE,        consts::PROP_BOSS_BATTLE,   consts::PROP_GAMER_COUNTER,
       consts::PROP_TICHLUY,      consts::PROP_ADS_CHEST}};
  // The parts a battle start and finish read and change (11).
  inline static const PropertyList BATTLE_PROPS{
      consts::PROP_GAMER, consts::PROP_GTTG,   consts::PROP_ITEMS,     consts::PROP_MATERIALS,
      consts::PROP_HEROES, consts::PROP_PROGRESS, consts::PROP_PETS,  consts::PROP_BUILDINGS,
      consts::PROP_ZOMDEX, consts::PROP_FARM,   consts::PROP_DANHHIEU};

  // Merges an answer into this cached copy: GID always; ListOffers only
  // when the answer holds at least one offer; every other part when the
  // answer carries it (not null), replaced whole. ServerTimeTick and Rewards
  // are left: the client reads them from the answer itself.
  void Update(const UserInfo& other);
  // Nothing happens for a null answer.
  void Update(const Ref<UserInfo>& other);

  // Count of the first counter of that name; 0 without counters or match.
  // The counter's date is not looked at.
  int64_t GetDailyCounter(std::string_view name) const;

  // The last item of ListItems that is in no equipment slot and whose
  // definition the configuration still has (items without one are passed
  // over), and in oldItem the item worn in the slot it would go to (null
  // when that slot is empty or the slot is unknown). Null, with oldItem
  // null, without Equipment, without ListItems or without such an item.
  Ref<ItemData> GetNonEquipmentItem(Ref<ItemData>& oldItem, const ItemDefLookup& itemDefs) const;
  // Every item in no equipment slot, from the last of ListItems to the
  // first; a new list sharing the items. Empty without Equipment or items.
  ListRef<Ref<ItemData>> GetListNonEquipItems() const;

  // The chapter whose idle rates apply: Progress.Chap when above 0, else 1.
  int32_t GetAFKChapter() const;
  int64_t GetAFKGoldPerHour(const AfkGoldPerHourFn& goldPerHour) const;
  float GetAFKTicketPerHour(const AfkTicketPerHourFn& ticketPerHour) const;
  float GetAFKMatPerHour(std::string_view material, const AfkMatPerHourFn& matPerHour) const;

  // A new list of the pets grouped by rarity from 5 down to 1, each group by
  // level ascending (equal levels keep their order), followed by the pets
  // of any other rarity in the order given. Null entries are left out; a
  // null list gives an empty one.
  static ListRef<Ref<PetData>> SortPetByTier(const ListRef<Ref<PetData>>& pets);

  ENGINE_JSON_RECORD(UserInfo)
};
