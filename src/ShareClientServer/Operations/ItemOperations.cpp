/*
 * Binds the item, hero, idle-reward and lamp requests to JSON.
 */
#include "ShareClientServer/Operations/ItemOperations.h"

#include "Engine/Json.h"

// Both hero requests have identical keys, so only the command tells them apart.
ENGINE_JSON_DEFINE_DERIVED(EquipItemRequest, GIDRequest, ItemID, Slot)
ENGINE_JSON_DEFINE_DERIVED(ClaimAFKRewardResquest, GIDRequest, afkRewardData)
ENGINE_JSON_DEFINE_DERIVED(SelectHeroRequest, GIDRequest, HName)
ENGINE_JSON_DEFINE_DERIVED(BuyHeroRequest, GIDRequest, HName)
ENGINE_JSON_DEFINE_DERIVED(UpdateAutoXoaDenDataRequest, GIDRequest, data)
