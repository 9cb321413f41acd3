#pragma once
// The player's data for a handler: the one place where a handler's UserInfo
// is put together, part by part, with the time-dependent values brought up
// to date on the way. It lives with the local server's rules because it runs
// them (quest and milestone updates, merchant stock, random draws); the table
// classes it reads stay below it.

#include <cstdint>
#include <string_view>

#include "ShareClientServer/SharedTypes.h"

class PropertyList;
struct UserInfo;

class UserInfoLoader {
 public:
  UserInfoLoader() = delete;

  // A new UserInfo (GID, ServerTimeTick now) holding exactly the parts props
  // names, each a copy of the stored rows, but for the items, heroes, pets
  // and the offers without a definition: those are the stored rows
  // themselves, read-only (views: they mark no table; a handler changes
  // them only through the table classes). On the way it creates the parts
  // the player lacks with their starting values, brings regenerating values,
  // idle rewards, grow-up milestones, the merchant's stock and the battle
  // point up to date, and runs the daily reset when props holds PROP_GAMER
  // and today's UTC date is later than that of the player's last login (a
  // clock set back resets nothing). Throws std::runtime_error, before
  // anything is stored, when the player has no gamer row (or no database is
  // loaded); a missing configuration entry it needs fails the same way
  // part-way. lang is not used.
  static Ref<UserInfo> GetUserInfo(int64_t gid, const PropertyList& props, std::string_view lang = {});
};
