/*
 * Works out a player's combat power and writes it to two places, the loaded UserInfo and the gamer
 * table, so that both show the same number. It first loads the parts of the UserInfo that are
 * still null, then gathers their stat modifiers and combines them with the hero and pet stats.
 */
#include "FakeServer/GameServer/BattlePoint.h"

#include <cstdint>
#include <vector>

#include "FakeServer/Database/DanhHieuUI.h"
#include "FakeServer/Database/EquipmentUI.h"
#include "FakeServer/Database/GamerUI.h"
#include "FakeServer/Database/HeroUI.h"
#include "FakeServer/Database/ItemUI.h"
#include "FakeServer/Database/PetUI.h"
#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"
#include "ShareClientServer/UserData/UserInfo.h"
#include "ShareClientServer/UserData/UserInfoUtils.h"

void RefreshBattlePoint(UserInfo& info) {
  const int64_t gid = info.GID;
  // What the combat power reads and the UserInfo lacks.
  if (!info.ListItems) info.ListItems = table_rows::AnswerList(ItemUI::ViewAll(gid));
  // A part that is already set is not read again, so a caller that changed its table must update
  // the UserInfo first.
  if (!info.Equipment) info.Equipment = EquipmentUI::Get(gid);
  if (!info.ListPets) info.ListPets = table_rows::AnswerList(PetUI::ViewAll(gid));
  if (!info.PetEquipment) info.PetEquipment = PetEquipUI::Get(gid);
  if (!info.ListHeroes) info.ListHeroes = table_rows::AnswerList(HeroUI::ViewAll(gid));
  if (!info.DanhHieu) info.DanhHieu = DanhHieuUI::Get(gid);
  std::vector<StatMod> mods;
  std::vector<StatMod> leftover;
  UserInfoUtils::GetStatModColection(info, mods, leftover);
  // Only mods goes into the power; leftover is filled by the call above and dropped.
  const int64_t power = UserInfoUtils::GetChienLuc(mods, UserInfoUtils::GetStatChienLucFromHero(info),
                                                   UserInfoUtils::GetStatChienLucFromPet(info));
  // Without a loaded Gamer the power is still stored, by GID.
  if (info.Gamer) info.Gamer->BattlePoint = power;
  GamerUI::SetBattlePoint(gid, power);
}
