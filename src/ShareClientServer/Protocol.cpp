#include "ShareClientServer/Protocol.h"

#include "Engine/Json.h"

ENGINE_JSON_DEFINE(GIDRequest, GID, SID, token, rqTime, ver, configVer, platform, lang, coGP, arg0,
                   arg1, arg2, instName, instMode, pkgName)

ENGINE_JSON_DEFINE(ExDataBase, ErrorMessage, ErrorCode)
