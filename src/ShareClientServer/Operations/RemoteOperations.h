#pragma once
// Records of the operations that only a remote game server answers: the
// mailbox, the asset-bundle list and the server list. The local server has
// no command for them.

#include <cstdint>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

// The mails as the client leaves the mailbox.
struct CloseMailBoxRequest : GIDRequest {
  ListRef<Ref<MailData>> listMails;

  ENGINE_JSON_RECORD(CloseMailBoxRequest)
};

// The mail whose reward is claimed.
struct ClaimMailRewardRequest : GIDRequest {
  Ref<MailData> claimMailData;

  ENGINE_JSON_RECORD(ClaimMailRewardRequest)
};

// The asset-bundle list of a remote server.
struct AssetBundleConfigResponse : ExDataBase {
  Text data;
  int32_t version = 0;

  ENGINE_JSON_RECORD(AssetBundleConfigResponse)
};

struct ListServerResponse : ExDataBase {
  struct ServerInfo {
    int32_t ID = 0;
    Text Name;
    Text Desc;

    ENGINE_JSON_RECORD(ServerInfo)
  };

  // A new answer holds an empty list, not a null one.
  ListRef<Ref<ServerInfo>> servers = NewList<Ref<ServerInfo>>();

  ENGINE_JSON_RECORD(ListServerResponse)
};
