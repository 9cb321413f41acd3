// The pet operations of the request layer: the pet gacha, equipping the four
// pet slots by hand or with the best pets, and upgrading one pet or all that
// can be. All of them can change the combat power; the gacha's popup waits
// for the gacha's own display. Automatic equipping is decided here: the
// best pets go to the open slots in order.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BaseGame/GameClient.h"
#include "BaseGame/Network/RequestFrame.h"
#include "BaseGame/Network/ServerLayer.h"
#include "ClientRequests/OperationRows.h"
#include "Engine/Log.h"
#include "ShareClientServer/ItemRules.h"
#include "ShareClientServer/GameConstants.h"
#include "ShareClientServer/Operations/PetOperations.h"

namespace {

using request::CallValues;

// GetPetsByBest counts down from this value to 0, so a pet whose rarity falls outside that range
// is left out of the list.
constexpr int32_t kBestRarity = 8;  // Rarity::Max
constexpr float kGachaPowerPopupDelay = 1.5f;

void ReportPetNames(const GachaPetResponse& answer, CallValues& values) { values.texts = answer.petNames; }

// Shared by AutoEquipPet and EquipPet, which send the same kind of request and differ in the row
// looked up by operation.
void SendEquip(ServerLayer& layer, std::string_view operation, const Ref<PetEquipData>& data,
               ServerLayer::OnFinished onFinished) {
  EquipPetRequest request;
  request.petEquipData = data;
  request::Run<UserInfoResponse>(layer, ClientOperations::Get(operation), request, std::move(onFinished));
}

}  // namespace

std::vector<ClientOperation> client_rows::PetRows() {
  using namespace consts;
  using K = CallbackKind;
  // The first string of a row is the name the methods below pass to ClientOperations::Get, so the
  // two must change together. Both equip rows have RequestEquipPet as their second string, but the
  // automatic one also lists PROP_PROGRESS.
  return {
      WithStep(WithPowerPopup(Row("RequestGachaPet", "RequestGachaPet", K::Texts,
                                  {{PROP_GAMER, PROP_BUILDINGS, PROP_MATERIALS, PROP_PETS}}),
                              kGachaPowerPopupDelay),
               AnswerStep::On<GachaPetResponse>(ReportPetNames)),
      WithPowerPopup(Row("AutoEquipPet", "RequestEquipPet", K::Finished, {{PROP_GAMER, PROP_PETS, PROP_PROGRESS}})),
      WithPowerPopup(Row("AutoUpgradePet", "RequestAutoUpgradePet", K::Finished, {{PROP_GAMER, PROP_PETS}})),
      WithPowerPopup(Row("UpgradePet", "RequestUpgradePet", K::Finished, {{PROP_GAMER, PROP_PETS}})),
      WithPowerPopup(Row("EquipPet", "RequestEquipPet", K::Finished, {{PROP_GAMER, PROP_PETS}})),
  };
}

// Ranks by rarity first and by level within a rarity: a level 1 pet of rarity 5 comes before a
// level 20 pet of rarity 3, which comes before a level 10 one of rarity 3. Missing user data gives
// an empty list.
std::vector<std::string> ServerLayer::GetPetsByBest() {
  const GameClient* client = GameClient::instance();
  std::vector<std::string> names;
  if (!client || !client->UserInfo || !client->UserInfo->ListPets) return names;
  const auto& pets = *client->UserInfo->ListPets;
  for (int32_t rarity = kBestRarity; rarity >= 0; --rarity) {
    std::vector<const PetData*> group;
    for (const Ref<PetData>& pet : pets)
      if (pet && pet->Rarity == rarity) group.push_back(pet.get());
    // The sort is stable, so pets equal in rarity and level keep their order from ListPets.
    std::stable_sort(group.begin(), group.end(), [](const PetData* a, const PetData* b) { return a->Level > b->Level; });
    for (const PetData* pet : group) names.push_back(pet->Name.value_or(std::string()));
  }
  return names;
}

void ServerLayer::RequestGachaPet(int32_t type, OnTexts onFinished) {
  GachaPetRequest request;
  request.gachaIndex = type;
  request::Run<GachaPetResponse>(*this, ClientOperations::Get("RequestGachaPet"), request, std::move(onFinished));
}

void ServerLayer::AutoEquipPet(OnFinished onFinished) {
  const std::vector<std::string> best = GetPetsByBest();
  if (best.empty()) {
    engine::Log::Info("ServerLayer: no pet to equip");
    // No request goes out on this path, and onFinished is not called.
    return;
  }
  // A non-empty list proves that the client and its UserInfo exist, because GetPetsByBest returns
  // nothing without them; progress can still be null and then counts as chapter 0, level 0.
  const GameClient* client = GameClient::instance();
  const Ref<ProgressData>& progress = client->UserInfo->Progress;
  const int32_t chapter = progress ? progress->Chap : 0;
  const int32_t level = progress ? progress->Level : 0;
  auto slots = std::make_shared<PetEquipData>();
  slots->GID = client->GID();
  Text* fields[] = {&slots->Pet1, &slots->Pet2, &slots->Pet3, &slots->Pet4};
  // Not shifted past a closed slot: slot k takes the k-th best pet.
  for (size_t k = 0; k < 4; ++k) {
    // With pets A, B and C ranked in that order and the second slot closed, the slots become A,
    // placeholder, C, placeholder: B is passed over, and the fourth slot has no pet left.
    const bool open = ItemRules::IsPetSlotUnlocked(static_cast<int32_t>(k), chapter, level);
    *fields[k] = open && best.size() > k ? best[k] : std::string(kPlaceholderText);
  }
  SendEquip(*this, "AutoEquipPet", slots, std::move(onFinished));
}

void ServerLayer::AutoUpgradePet(OnFinished onFinished) {
  GIDRequest request;
  request::Run<UserInfoResponse>(*this, ClientOperations::Get("AutoUpgradePet"), request, std::move(onFinished));
}

void ServerLayer::UpgradePet(OnFinished onFinished, const std::string& name) {
  UpgradePetRequest request;
  request.petName = name;
  request::Run<UserInfoResponse>(*this, ClientOperations::Get("UpgradePet"), request, std::move(onFinished));
}

// Sends the caller's slots as given; ranking and the open-slot test belong to AutoEquipPet.
void ServerLayer::EquipPet(OnFinished onFinished, const Ref<PetEquipData>& data) {
  SendEquip(*this, "EquipPet", data, std::move(onFinished));
}
