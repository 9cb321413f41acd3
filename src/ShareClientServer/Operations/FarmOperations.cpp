/*
 * Binds the farm slot request and the seed-purchase response to JSON.
 */
#include "ShareClientServer/Operations/FarmOperations.h"

#include "Engine/Json.h"

ENGINE_JSON_DEFINE_DERIVED(FarmPlantRequest, GIDRequest, Slot, Name)
ENGINE_JSON_DEFINE_DERIVED(ClaimRrewardResponse, RewardResponse)
