/*
 * Fixes which members of the pet records travel as JSON, each record adding its own to its base's.
 */
#include "ShareClientServer/Operations/PetOperations.h"

#include "Engine/Json.h"

ENGINE_JSON_DEFINE_DERIVED(GachaPetRequest, GIDRequest, gachaIndex)
ENGINE_JSON_DEFINE_DERIVED(GachaPetResponse, UserInfoResponse, petNames)
ENGINE_JSON_DEFINE_DERIVED(EquipPetRequest, GIDRequest, petEquipData)
ENGINE_JSON_DEFINE_DERIVED(UpgradePetRequest, GIDRequest, petName)
