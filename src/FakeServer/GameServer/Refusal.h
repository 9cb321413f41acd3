#pragma once
// A handler's refusal before it becomes the answer (see Refuse in
// HandlerSupport.h).

#include <string>
#include <string_view>

#include "ShareClientServer/Protocol.h"
#include "ShareClientServer/SharedTypes.h"

// Why a request is refused: the answer's code and its message, already in
// the player's language. Refusal checks answer std::optional<Refusal>
// (nothing when the request passes); the handler hands it to Refuse.
struct Refusal {
  Refusal(ERROR_CODE code, std::string_view message) : code(code), message(message) {}
  ERROR_CODE code;
  std::string message;
};

// code with the localised text of key (looked up in the request's language).
Refusal LocalisedRefusal(ERROR_CODE code, std::string_view key, const Text& lang);
// INVALID_REQUEST with the generic refusal text.
Refusal InvalidRequest(const Text& lang);
// DISPLAY_MESSAGE with the fixed text of a player whose data is missing.
Refusal DataMissing();
