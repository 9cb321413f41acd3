/*
 * Fixes the JSON members of the two shared answer bases.
 */
#include "ShareClientServer/Operations/UserInfoResponse.h"

#include "Engine/Json.h"

ENGINE_JSON_DEFINE_DERIVED(UserInfoResponse, ExDataBase, UInfo)
ENGINE_JSON_DEFINE_DERIVED(RewardResponse, UserInfoResponse, reward)
