#include "FakeServer/Database/TableBase.h"

#include "FakeServer/Database/RewardAdsChestUI.h"
#include "ShareClientServer/Rewards.h"
#include "ShareClientServer/UserData/ActivityRecords.h"
#include "ShareClientServer/UserData/BattleData.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

std::string PlayerKey(int64_t gid) { return std::to_string(gid); }

namespace {

template <class P>
bool Held(const std::shared_ptr<P>& part) {
  return part && part.use_count() > 1;
}

// A shared list whose elements are shared too: the list or one element.
template <class P>
bool HeldWithElements(const std::shared_ptr<std::vector<std::shared_ptr<P>>>& list) {
  if (!list) return false;
  if (list.use_count() > 1) return true;
  for (const auto& element : *list)
    if (Held(element)) return true;
  return false;
}

template <class P>
bool ElementsHeld(const OwnedList<std::shared_ptr<P>>& list) {
  if (!list) return false;
  for (const auto& element : *list)
    if (Held(element)) return true;
  return false;
}

}  // namespace

namespace table_detail {

template <>
bool PartsHeldElsewhere<ItemData>(const void* row) {
  return HeldWithElements(static_cast<const ItemData*>(row)->Stats);
}

template <>
bool PartsHeldElsewhere<BattleData>(const void* row) {
  const auto& b = *static_cast<const BattleData*>(row);
  return HeldWithElements(b.chiSoNguoiChoi) || Held(b.vuKhi) || Held(b.ruongVuKhi) || HeldWithElements(b.chiSoQuai) ||
         HeldWithElements(b.waves) || Held(b.reward) || Held(b.pets) || Held(b.tk);
}

template <>
bool PartsHeldElsewhere<AFKRewardData>(const void* row) {
  return Held(static_cast<const AFKRewardData*>(row)->afkRewards);
}

template <>
bool PartsHeldElsewhere<VuonGamer>(const void* row) {
  return Held(static_cast<const VuonGamer*>(row)->Reward);
}

template <>
bool PartsHeldElsewhere<RewardAdsChest>(const void* row) {
  return Held(static_cast<const RewardAdsChest*>(row)->Rewards);
}

template <>
bool PartsHeldElsewhere<MerchantData>(const void* row) {
  const auto& m = *static_cast<const MerchantData*>(row);
  return ElementsHeld(m.items) || ElementsHeld(m.prices);
}

// An offer's configuration is the configuration's own object, shared by
// every offer of that package and never changed in place (an offer that
// shows other contents gets a changed clone): it is not a part of the row.
template <>
bool PartsHeldElsewhere<OfferStoreData>(const void* /*row*/) {
  return false;
}

}  // namespace table_detail
