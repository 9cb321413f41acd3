/*
 * Binds the envelope's JSON members and stamps requests with identity, language and time.
 * UpdateGIDData reads the current client context and the installed language source on each call,
 * so a change in either reaches only requests updated afterwards.
 */
#include "ShareClientServer/Protocol.h"

#include <utility>

#include "Engine/Json.h"
#include "Engine/Log.h"
#include "ShareClientServer/ClientContext.h"
#include "ShareClientServer/TimeUtils.h"

ENGINE_JSON_DEFINE(GIDRequest, GID, SID, token, rqTime, ver, configVer, platform, lang, coGP, arg0,
                   arg1, arg2, instName, instMode, pkgName)

ENGINE_JSON_DEFINE(ExDataBase, ErrorMessage, ErrorCode)

namespace {

GIDRequest::LanguageSource& CurrentLanguageSource() {
  // Built on first use, so a source can be installed even during static initialization.
  static GIDRequest::LanguageSource source;
  return source;
}

}  // namespace

GIDRequest::LanguageSource GIDRequest::SetLanguageSource(LanguageSource source) {
  return std::exchange(CurrentLanguageSource(), std::move(source));
}

void GIDRequest::UpdateGIDData() {
  const ClientContext* client = ClientContext::Current();
  if (client) {
    GID = client->GID();
    token = client->Token();
    ver = client->GameVersion();
    configVer = client->ConfigVersion();
    platform = client->Platform();
  } else {
    engine::Log::Warning("GIDRequest: no client context, the request keeps its identity keys");
  }
  const LanguageSource& language = CurrentLanguageSource();
  // Calling an empty std::function throws, so it is tested first.
  lang = language ? language() : std::nullopt;
  rqTime = TimeUtils::UtcNow().Ticks();
}
