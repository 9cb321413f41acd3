/*
 * Binds the activity records to JSON, each one naming its base so that the inherited keys travel
 * with its own.
 */
#include "ShareClientServer/Operations/ActivityOperations.h"

#include "Engine/Json.h"

// A line with no names after the base, as in the claim responses, adds no keys to those of
// RewardResponse.
ENGINE_JSON_DEFINE_DERIVED(ClaimBayNgayRequest, GIDRequest, dayIdx)
ENGINE_JSON_DEFINE_DERIVED(ClaimGrowUpRequest, GIDRequest, grownUp, tier, idx)
ENGINE_JSON_DEFINE_DERIVED(ClaimZomDexRequest, GIDRequest, zomName)
ENGINE_JSON_DEFINE_DERIVED(ClaimDailyOfferRewardRequest, GIDRequest, packageName, idx)
ENGINE_JSON_DEFINE_DERIVED(ClaimBayNgayResponse, RewardResponse)
ENGINE_JSON_DEFINE_DERIVED(ClaimGrowUpResponse, RewardResponse)
ENGINE_JSON_DEFINE_DERIVED(ClaimQuestResponse, RewardResponse)
ENGINE_JSON_DEFINE_DERIVED(ClaimDailyOfferRewardResponse, RewardResponse)
ENGINE_JSON_DEFINE_DERIVED(ClaimWorldBossResponse, RewardResponse)
ENGINE_JSON_DEFINE_DERIVED(JoinWorldBossResponse, UserInfoResponse, group)
