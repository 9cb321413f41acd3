/*
 * Fixes the JSON members of the mailbox, asset-bundle and server-list records; ServerInfo, which
 * has no base, is bound by itself.
 */
#include "ShareClientServer/Operations/RemoteOperations.h"

#include "Engine/Json.h"

ENGINE_JSON_DEFINE_DERIVED(CloseMailBoxRequest, GIDRequest, listMails)
ENGINE_JSON_DEFINE_DERIVED(ClaimMailRewardRequest, GIDRequest, claimMailData)
ENGINE_JSON_DEFINE_DERIVED(AssetBundleConfigResponse, ExDataBase, data, version)
ENGINE_JSON_DEFINE(ListServerResponse::ServerInfo, ID, Name, Desc)
ENGINE_JSON_DEFINE_DERIVED(ListServerResponse, ExDataBase, servers)
