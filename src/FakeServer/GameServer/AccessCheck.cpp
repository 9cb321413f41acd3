// The access check every handler but RequestLogin runs first.

#include <cstddef>
#include <string_view>

#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/GameServer/FakeGameServer.h"

namespace {

// Equal texts, compared in time that depends on their lengths only, so that
// the answer's timing says nothing about how much of a token was right.
bool SameToken(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
  return diff == 0;
}

}  // namespace

bool FakeGameServer::CheckAccess(const GIDRequest& request) {
  if (!request.token || request.token->empty()) return false;
  const RowCopy<GamerData> gamer = GamerUI::Get(request.GID);
  // A row without a token (never logged in) admits no one.
  if (!gamer || !gamer->Token || gamer->Token->empty()) return false;
  return SameToken(*gamer->Token, *request.token);
}
