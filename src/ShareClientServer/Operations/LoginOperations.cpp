/*
 * Binds the login and profile records to JSON.
 */
#include "ShareClientServer/Operations/LoginOperations.h"

#include "Engine/Json.h"

// LoginResponse extends UserInfoResponse, so a login answer carries the player's data besides the
// token.
ENGINE_JSON_DEFINE_DERIVED(LoginRequest, GIDRequest, DeviceID, AppleID, GoogleID, Datas)
ENGINE_JSON_DEFINE_DERIVED(LoginResponse, UserInfoResponse, Token, BattleID)
ENGINE_JSON_DEFINE_DERIVED(GetUserInfoRequest, GIDRequest, Props)
ENGINE_JSON_DEFINE_DERIVED(IncreaseTutStepRequest, GIDRequest, Step)
ENGINE_JSON_DEFINE_DERIVED(DoiTenRequest, GIDRequest, newName)
