#pragma once
// The player's heroes: HeroData rows under row ids, one per hero Name of a
// player, listed through the player index. Saved with PROP_HEROES.
// Without a loaded database every operation answers null.

#include <cstdint>
#include <string_view>

#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/PlayerRecords.h"

class HeroUI {
 public:
  HeroUI() = delete;

  static RowCopies<HeroData> GetAll(int64_t gid);
  // The player's stored heroes, read-only; marks nothing. A viewed hero
  // changes only through AddHero.
  static RowViews<HeroData> ViewAll(int64_t gid);
  // A hero the player owns (the first of that exact Name) goes up one level
  // (held at INT32_MAX) and a copy of it is answered; otherwise a new hero
  // {new row id, GID, Name, Level 1} is inserted and the stored row itself
  // is answered.
  static Ref<HeroData> AddHero(int64_t gid, std::string_view heroName);
};
