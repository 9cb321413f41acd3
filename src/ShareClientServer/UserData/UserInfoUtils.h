#pragma once
// Values derived from a player's UserInfo and the configuration
// (ConfigManager): the hero's stat modifiers from the starting stats,
// equipment, pets, owned heroes and chef titles; the combat power (ChienLuc)
// made from them; feature locks; the tutorial battle; the booster offer to
// show; material quantities and the no-ads pass. Client and local server
// compute the same numbers with it (the server stores the combat power as
// GamerData.BattlePoint).
//
// Arithmetic follows the rules' order on 64-bit values: products are taken
// in 128 bits before their division, divisions truncate toward zero, "half"
// is a shift right by one bit, a division by a weight or base of 0 gives 0,
// and a value beyond the 64-bit range is held at its limit. Percent-like
// values are parts of 100000.
//
//   std::vector<StatMod> mods, tmp;
//   UserInfoUtils::GetStatModColection(info, mods, tmp);
//   int64_t power = UserInfoUtils::GetChienLuc(mods, UserInfoUtils::GetStatChienLucFromHero(info),
//                                              UserInfoUtils::GetStatChienLucFromPet(info));
//
// Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/DateTime.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UnitStatSystem/StatKind.h"
#include "ShareClientServer/UnitStatSystem/StatMod.h"

struct UserInfo;
struct BattleData;

class UserInfoUtils {
 public:
  UserInfoUtils() = delete;

  // The pet-cooldown value at which the attack rating would divide by zero;
  // GetChienLucATK holds the cooldown just below it.
  static constexpr int64_t kPetCooldownLimit = 100000;

  // Num of the first material of that name; 0 without one (or without the list).
  static int64_t GetMaterialQuantity(const UserInfo& uInfo, std::string_view name);

  // The tutorial battle, starting at `start`: the tutorial level's waves,
  // map and play time, the monsters' (ATK ADD battle scale x levelStat /
  // 100000) and (HP MUL levelStat), the player's stat modifiers, the
  // tutorial weapon, chapter and level 0, the starting hero and the
  // tutorial battle's id. Without a tutorial level asset the level's
  // defaults stand in (no waves; logged). Throws ConfigLoadError for an
  // asset that is not a level.
  static Ref<BattleData> GetTutBattle(const UserInfo& uInfo, engine::DateTime start);

  // Fills mods with the hero's modifiers: (HP, ADD), (DEF, ADD), (ATK, ADD),
  // each the merged ADD sum raised by its BUFF share, then every merged
  // modifier of a kind beyond DEF, in order. Collects, into tmpStats (which
  // holds the merged list afterwards): the starting stats of the battle
  // rules, the items in the slots Vk1-Vk4, Mu, Giap, Tay, Chan, the pets'
  // buffs, the owned heroes' bonuses and the chef-title bonuses. Nothing is
  // done without Equipment. Pass empty lists: what they hold takes part.
  static void GetStatModColection(const UserInfo& uInfo, std::vector<StatMod>& mods, std::vector<StatMod>& tmpStats);
  // Appends every stat of the first item of ListItems with that id; nothing
  // for an empty id or one that is not in the list.
  static void AddStatFromItem(const UserInfo& uInfo, std::string_view itemId, std::vector<StatMod>& stats);
  // Appends (ATK, BUFF), (HP, BUFF), (DEF, BUFF) with GetBuffStatPercentFromPet
  // of each (also when 0); nothing without PetEquipment or ListPets.
  static void AddStatFromPets(const UserInfo& uInfo, std::vector<StatMod>& stats);
  // For every hero with a configuration, each ownership stat at the hero's
  // level that is above 0.
  static void AddStatSoHuuHeroes(const UserInfo& uInfo, std::vector<StatMod>& stats);
  // The bonuses of the chef title reached (the last configured one when the
  // index is beyond them; none for a negative index or without titles): the
  // title's own modifiers when every step is bought, then the sums of the
  // bought ATK, DEF and HP steps.
  static void AddStatDanhHieuDauBep(const UserInfo& uInfo, std::vector<StatMod>& stats);

  // The base power of the hero in use; 0 without one or its configuration.
  static int64_t GetStatChienLucFromHero(const UserInfo& uInfo);
  // The power of the pets standing in the pet slots (those with a configuration).
  static int64_t GetStatChienLucFromPet(const UserInfo& uInfo);
  // The sum over every pet with a configuration (in a slot or not) of its
  // rarity's buff of that kind at its level; 0 without PetEquipment or ListPets.
  static int64_t GetBuffStatPercentFromPet(const UserInfo& uInfo, StatKind kind);

  // Combat power: base x ((heroCL + petCL + GetChienLucAdv) / 3 + 100000) /
  // 100000, with base = GetChienLucBase(mods).
  static int64_t GetChienLuc(std::span<const StatMod> mods, int64_t heroCL, int64_t petCL);
  static int64_t GetChienLucBase(std::span<const StatMod> mods);
  static int64_t GetChienLucAdv(std::span<const StatMod> mods, int64_t base);
  // The attack rating; a pet cooldown (GIAM_PET_CD) of kPetCooldownLimit or
  // more counts as kPetCooldownLimit - 1.
  static int64_t GetChienLucATK(std::span<const StatMod> mods, int64_t petAtk);
  static int64_t GetChienLucDEF(std::span<const StatMod> mods, int64_t petDef);
  // The health rating; the evasion and block values are cut to their stat
  // caps (ConfigManager::GetStatCap; a negative cap, -1 by default, is none).
  static int64_t GetChienLucHP(std::span<const StatMod> mods, int64_t petHp);

  // The feature stays locked while Progress.Level + 100 x Progress.Chap (0
  // without UserInfo or Progress) is below its unlock value (0, never
  // locked, for a feature that is not configured).
  static bool IsLockingTinhNang(const UserInfo* uInfo, std::string_view feature);
  static bool IsLockingTinhNang(const UserInfo& uInfo, std::string_view feature) {
    return IsLockingTinhNang(&uInfo, feature);
  }
  static bool IsLockingTinhNang(const Ref<UserInfo>& uInfo, std::string_view feature) {
    return IsLockingTinhNang(uInfo.get(), feature);
  }

  // The first of ConfigManager::GetBoosterOfferIds that is the package of a
  // live booster offer of the player (stock left, not expired);
  // consts::NoBoosterOffer without ListOffers, while the booster feature is
  // locked, or when none is.
  static std::string LastestBoosterOffer(const UserInfo& uInfo);
  // The player holds the no-ads pass (its material with Num above 0).
  static bool IsNoAdToday(const UserInfo& uInfo);
};
