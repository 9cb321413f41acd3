#pragma once
// Every request and response record of the local protocol.

#include "ShareClientServer/Operations/ActivityOperations.h"
#include "ShareClientServer/Operations/BattleOperations.h"
#include "ShareClientServer/Operations/FarmOperations.h"
#include "ShareClientServer/Operations/ItemOperations.h"
#include "ShareClientServer/Operations/LoginOperations.h"
#include "ShareClientServer/Operations/PetOperations.h"
#include "ShareClientServer/Operations/RemoteOperations.h"
#include "ShareClientServer/Operations/ShopOperations.h"
#include "ShareClientServer/Operations/UserInfoResponse.h"
