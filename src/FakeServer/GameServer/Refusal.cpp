/*
 * Pairs a refusal's code with its finished message: two builders resolve a localisation key in the
 * given language, the third carries a fixed text and needs none.
 */
#include "FakeServer/GameServer/Refusal.h"

#include "FakeServer/GameServer/ServerTexts.h"
#include "Localization/Localization.h"

Refusal LocalisedRefusal(ERROR_CODE code, std::string_view key, const Text& lang) {
  return Refusal(code, Localization::Get(key, lang));
}

Refusal InvalidRequest(const Text& lang) {
  return LocalisedRefusal(ERROR_CODE::INVALID_REQUEST, consts::MsgInvalidRequest, lang);
}

Refusal DataMissing() { return Refusal(ERROR_CODE::DISPLAY_MESSAGE, consts::ActivityDataMissingText); }
