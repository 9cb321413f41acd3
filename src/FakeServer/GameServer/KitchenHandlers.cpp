// The kitchen's command, RequestNauAn: cooking one step of the player's chef
// title from a farm ingredient. Slot 1 (consts::KitchenIngredient1) cooks a
// DEF step, slot 2 an HP step, slot 3 an ATK step, each spending the
// ingredient count of the step's index. Finishing the last step of a title
// that is not the last one moves the player to the next title at once; on
// the last title the finished steps stay and further cooking is refused.
// Every check runs before anything changes, so a refusal stores nothing.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FakeServer/Database/DanhHieuUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/MaterialUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/GameServer/BattlePoint.h"
#include "FakeServer/GameServer/HandlerSupport.h"
#include "FakeServer/GameServer/ServerTexts.h"
#include "ShareClientServer/Config/HomeConfigs.h"
#include "ShareClientServer/ConfigManager.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/FarmOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

namespace {

template <class T>
int64_t Length(const ListRef<T>& list) {
  return list ? static_cast<int64_t>(list->size()) : 0;
}

// Steps done in a title, each kind held within 0 and its step count.
struct StepsDone {
  int64_t atk = 0;
  int64_t def = 0;
  int64_t hp = 0;
  int64_t Total() const { return atk + def + hp; }
};

StepsDone CountSteps(const DanhHieuData& row, const DanhHieuDauBepConfig& title) {
  return {std::clamp<int64_t>(row.CurATKIdx, 0, Length(title.Cong)),
          std::clamp<int64_t>(row.CurDEFIdx, 0, Length(title.Thu)),
          std::clamp<int64_t>(row.CurHPIdx, 0, Length(title.Mau))};
}

int64_t StepCount(const DanhHieuDauBepConfig& title) {
  return Length(title.Cong) + Length(title.Thu) + Length(title.Mau);
}

// The title at index; null when the list or the entry is missing.
const DanhHieuDauBepConfig* Title(int64_t index) {
  const auto& titles = ConfigManager::ChefTitles;
  if (!titles || index < 0 || index >= static_cast<int64_t>(titles->size())) return nullptr;
  return (*titles)[static_cast<size_t>(index)].get();
}

// The ingredient of cooking slot k (1-3).
std::string_view Ingredient(int32_t k) {
  switch (k) {
    case 1: return consts::KitchenIngredient1;
    case 2: return consts::KitchenIngredient2;
    default: return consts::KitchenIngredient3;
  }
}

std::string_view SpendReason(int32_t k) {
  switch (k) {
    case 1: return consts::CookSlot1Reason;
    case 2: return consts::CookSlot2Reason;
    default: return consts::CookSlot3Reason;
  }
}

Ref<MaterialData> FindMaterial(const UserInfo& info, std::string_view name) {
  if (!info.ListMaterials) return nullptr;
  for (const Ref<MaterialData>& m : *info.ListMaterials)
    if (m && m->Name && *m->Name == name) return m;
  return nullptr;
}


}  // namespace

// RequestNauAn: one step of the chef title cooked from the ingredient of
// Slot (1 DEF, 2 HP, 3 ATK); a title whose steps are all done moves on to
// the next title (no ingredient spent), and the battle point is refreshed.
// Loads PROP_GAMER, PROP_ITEMS, PROP_HEROES, PROP_PETS, PROP_MATERIALS,
// PROP_PROGRESS, PROP_DANHHIEU.
// Refusals (DISPLAY_MESSAGE): msg_invalid_request (slot not 1-3, no title
// row), msg_feature_locked, msg_not_enough (ingredient missing, none or
// short of the step), msg_maximum_reached (past the last title, the step
// kind complete), msg_recipe_missing (the title or the step's ingredient
// counts are missing from the configuration).
std::string FakeGameServer::RequestNauAn(const std::string& data) {
  return ServeRequest<command::RequestNauAn>(data, [](const FarmPlantRequest& request,
                                                      UserInfoResponse& response) {
    const int32_t k = request.Slot;
    auto refuse = [&](std::string_view key) {
      return Refuse(response, ERROR_CODE::DISPLAY_MESSAGE, key, request.lang);
    };
    if (k < 1 || k > 3) return refuse(consts::MsgInvalidRequest);
    const Ref<UserInfo> info = UserInfoLoader::GetUserInfo(
        request.GID,
        PropertyList{consts::PROP_GAMER, consts::PROP_ITEMS, consts::PROP_HEROES, consts::PROP_PETS,
                     consts::PROP_MATERIALS, consts::PROP_PROGRESS, consts::PROP_DANHHIEU},
        TextOf(request.lang));
    if (!info->DanhHieu) return refuse(consts::MsgInvalidRequest);
    if (UserInfoUtils::IsLockingTinhNang(info, consts::FarmFeatureName)) return refuse(consts::MsgFeatureLocked);
    const Ref<MaterialData> ingredient = FindMaterial(*info, Ingredient(k));
    if (!ingredient || ingredient->Num <= 0) return refuse(consts::MsgNotEnough);

    const int64_t last = Length(ConfigManager::ChefTitles) - 1;
    const int64_t index = info->DanhHieu->DanhHieuIdx;
    if (index > last) return refuse(consts::MsgMaximumReached);
    bool notLast = index < last;
    const DanhHieuDauBepConfig* title = Title(std::min(index, last));
    if (!title) return refuse(consts::MsgRecipeMissing);
    const StepsDone done = CountSteps(*info->DanhHieu, *title);

    if (done.Total() < StepCount(*title)) {
      // The step of slot k: its ingredient counts and how many are done.
      const ListRef<int32_t>& needs = k == 3 ? title->Hoa : k == 2 ? title->Qua : title->Cu;
      const int64_t stepsOfKind = k == 3 ? Length(title->Cong) : k == 2 ? Length(title->Mau) : Length(title->Thu);
      const int64_t doneOfKind = k == 3 ? done.atk : k == 2 ? done.hp : done.def;
      if (doneOfKind >= stepsOfKind) return refuse(consts::MsgMaximumReached);
      if (!needs || needs->empty()) return refuse(consts::MsgRecipeMissing);
      const int32_t need = (*needs)[static_cast<size_t>(std::min(doneOfKind, Length(needs) - 1))];
      if (ingredient->Num < need) return refuse(consts::MsgNotEnough);

      MaterialUI::SpendMaterial(info->GID, Ingredient(k), need, SpendReason(k));
      ingredient->Num -= std::max(need, 0);
      Ref<DanhHieuData> raised = k == 3   ? DanhHieuUI::RaiseAtk(info->DanhHieu)
                                 : k == 2 ? DanhHieuUI::RaiseHp(info->DanhHieu)
                                          : DanhHieuUI::RaiseDef(info->DanhHieu);
      if (raised) info->DanhHieu = raised;
    } else {
      if (index >= last) return refuse(consts::MsgMaximumReached);
      info->DanhHieu = DanhHieuUI::RaiseTitle(info->DanhHieu);
      notLast = std::min<int64_t>(info->DanhHieu->DanhHieuIdx, last) < last;
    }

    // Promotion: the current title's last step done moves on at once.
    const int64_t f = std::min<int64_t>(info->DanhHieu->DanhHieuIdx, last);
    if (notLast && f < last)
      if (const DanhHieuDauBepConfig* current = Title(f);
          current && CountSteps(*info->DanhHieu, *current).Total() >= StepCount(*current))
        info->DanhHieu = DanhHieuUI::RaiseTitle(info->DanhHieu);

    RefreshBattlePoint(*info);
    response.UInfo = info;
    return engine::ToJson(response);
  });
}
