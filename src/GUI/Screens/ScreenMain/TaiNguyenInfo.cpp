/*
 * Feeds the bar's counters in two ways: OnDataChanged sets them from the cached player data, and
 * ShowChange adds to what they show without touching that data. A later read of the data therefore
 * replaces amounts added by hand. Both ways skip a counter that is null.
 */
#include "GUI/Screens/ScreenMain/TaiNguyenInfo.h"

#include <string>
#include <utility>

#include "BaseGame/GameClient.h"
#include "GUI/Shared/GiaTriThoiGianInfo.h"
#include "GUI/Shared/ResourceInfo.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace {
engine::WeakRef<TaiNguyenInfo> g_instance;

template <class Counter>
Counter* AddCounter(engine::GameObject& bar, const char* name) {
  return engine::GameObject::Create(name, &bar)->AddComponent<Counter>();
}
}  // namespace

TaiNguyenInfo* TaiNguyenInfo::instance() {
  TaiNguyenInfo* bar = g_instance.get();
  return bar && !bar->isDestroyed() ? bar : nullptr;
}

TaiNguyenInfo* TaiNguyenInfo::Create(engine::GameObject* parent) {
  auto* object = engine::GameObject::Create("TaiNguyenInfo", parent);
  // Kept inactive while it is built, so that OnEnable, which reads the data into the counters,
  // runs only once they are all in place.
  object->SetActive(false);
  auto* bar = object->AddComponent<TaiNguyenInfo>();
  bar->goldInfo = AddCounter<ResourceInfo>(*object, "Gold");
  bar->gemInfo = AddCounter<ResourceInfo>(*object, "Gem");
  bar->theLucInfo = AddCounter<GiaTriThoiGianInfo>(*object, "TheLuc");
  // Refresh finds the stamina by this name, so it must be set before the bar is activated.
  bar->theLucInfo->valueName = std::string(consts::StaminaName);
  bar->ticketInfo = AddCounter<ResourceInfo>(*object, "Ticket");
  bar->cuInfo = AddCounter<ResourceInfo>(*object, "Cu");
  bar->quaInfo = AddCounter<ResourceInfo>(*object, "Qua");
  bar->hoaInfo = AddCounter<ResourceInfo>(*object, "Hoa");
  object->SetActive(true);
  return bar;
}

void TaiNguyenInfo::OnEnable() {
  NetworkDataSync::OnEnable();
  // A disabled bar remains the instance, because only OnDestroy clears the reference. A second bar
  // can take over only if it is enabled after the first is gone.
  if (!instance()) g_instance = this;
  // Fills the counters at once instead of waiting for the next change.
  OnDataChanged();
}

void TaiNguyenInfo::OnDestroy() {
  if (g_instance.get() == this) g_instance = nullptr;
}

// Flags are single bits and may be combined: 9 is GOLD and TICKET, so an amount of 5 adds 5 to
// each of the two counters, not a share of it.
void TaiNguyenInfo::ShowChange(int32_t flags, int64_t amount) {
  const std::pair<int32_t, ResourceInfo*> counters[] = {
      {GOLD, goldInfo}, {GEM, gemInfo}, {THELUC, theLucInfo}, {TICKET, ticketInfo},
      {CU, cuInfo},     {QUA, quaInfo}, {HOA, hoaInfo}};
  for (const auto& [flag, counter] : counters)
    if ((flags & flag) && counter) counter->AddValue(amount);
}

void TaiNguyenInfo::OnDataChanged() {
  const GameClient* client = GameClient::instance();
  if (!client || !client->UserInfo) return;
  const UserInfo& info = *client->UserInfo;
  // Gold and gems live in the player record, the rest elsewhere in UserInfo. Without a record
  // these two keep their shown values while the others are still updated.
  if (info.Gamer) {
    if (goldInfo) goldInfo->SetValue(info.Gamer->Gold);
    if (gemInfo) gemInfo->SetValue(info.Gamer->Gem);
  }
  if (theLucInfo) theLucInfo->Refresh();
  // A further material counter needs a row here and one in ShowChange, or it follows only one of
  // the two ways.
  const std::pair<ResourceInfo*, std::string_view> materials[] = {{ticketInfo, consts::PetTicketName},
                                                                  {cuInfo, consts::KitchenIngredient1},
                                                                  {quaInfo, consts::KitchenIngredient2},
                                                                  {hoaInfo, consts::KitchenIngredient3}};
  for (const auto& [counter, id] : materials)
    if (counter) counter->SetValue(UserInfoUtils::GetMaterialQuantity(info, id));
}
