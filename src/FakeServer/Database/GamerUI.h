#pragma once
// The account table: one GamerData row per player under the player key (the
// GID in decimal). It makes a player's account row and reads and changes its
// currencies, level, battle point, times, language, platform, purchase totals
// and premium pass.
//
// Copy or stored row: Get and AddPremiumPass answer copies; CreateGamer
// answers the stored row itself. The setters change the stored row in memory
// (the next save of the gamer table writes it) and do nothing for a player
// without a row.
//
// Currencies change by GamerData's own rules (saturating 64-bit sums, gold
// floored at 0, gem debt paid from the gems held), the same rules a handler
// applies to the copy it answers with, so the two stay equal.
//
// Without a loaded database every operation answers null and changes
// nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/DateTime.h"
#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/GamerData.h"

class GamerUI {
 public:
  GamerUI() = delete;

  // True when the database is loaded (its tables exist).
  static bool EnsureTable();

  static RowCopy<GamerData> Get(int64_t gid);
  // A new row: GID from ObjectId::NewGid (drawn again in the unlikely case
  // that the number has a row already), Lvl 1, RegisterTime and
  // LastLoginTime now, the three texts as given.
  static StoredRow<GamerData> CreateGamer(const Text& name, const Text& lang, const Text& platform);

  // Amount 0 or no row: nothing; else GamerData::AddGold (a negative amount
  // takes gold away, down to 0).
  static void AddGold(int64_t gid, int64_t amount);
  // Amount above 0: gold minus the amount, down to 0.
  static void SpendGold(int64_t gid, int64_t amount);
  // Amount above 0: gold plus the amount.
  static void AddGoldIfPositive(int64_t gid, int64_t amount);
  // Amount 0 or no row: nothing; else GamerData::AddGem.
  static void AddGem(int64_t gid, int64_t amount);
  // Amount above 0: gems minus the amount (no floor).
  static void SpendGem(int64_t gid, int64_t amount);
  // A spend in the answer's copy of the row and in the stored row at once
  // (GamerData::TruGold / TruGem with reason on answer, SpendGold / SpendGem
  // of gid), so that the two cannot drift apart.
  static void SpendGold(int64_t gid, int64_t amount, std::string_view reason, GamerData& answer);
  static void SpendGem(int64_t gid, int64_t amount, std::string_view reason, GamerData& answer);
  // Row present: AddGold of gold and AddGem of gems (a part of 0 is skipped).
  static void AddGoldAndGem(int64_t gid, int64_t gold, int32_t gems);
  // Amount 0 or no row: nothing; else GamerData::AddCoin.
  static void AddCoin(int64_t gid, int64_t amount);
  // The stored access token of the player; false when there is no row.
  static bool SetToken(int64_t gid, const std::string& token);

  static void SetBattlePoint(int64_t gid, int64_t value);
  static void SetLastLogin(int64_t gid, engine::DateTime time);
  static void SetLang(int64_t gid, const Text& lang);
  static void SetPlatform(int64_t gid, const Text& platform);
  // The row of gamer's GID takes its PurchaseCount and PurchaseValue.
  static void SetPurchaseStats(const Ref<GamerData>& gamer);
  static void SetExpLevel(int64_t gid, int64_t exp, int32_t level);
  static void SetTutStep(int64_t gid, int32_t step);

  // PremiumPass + 1 (held at INT32_MAX); answers a copy. A player without a
  // row gets one under that very GID (Lvl 1, times now, the default gamer
  // text as name, language and platform) first.
  static RowCopy<GamerData> AddPremiumPass(int64_t gid);
};
