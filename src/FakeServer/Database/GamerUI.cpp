/*
 * Creates and changes account rows by pairing a table lookup with a small change function. The
 * void setters go through ChangeRow, which finds the row by the player's key, runs the change on
 * the stored object and does nothing when the database or row is missing. SetToken calls Modify
 * itself, since its caller gets the result. CreateGamer and AddPremiumPass are the operations here
 * that can add a row, and both build it with NewGamerRow.
 */
#include "FakeServer/Database/GamerUI.h"

#include <string>
#include <utility>

#include "FakeServer/Database/DatabaseTexts.h"
#include "FakeServer/Database/TableBase.h"
#include "ShareClientServer/TimeUtils.h"

namespace {

using Table = TableBase<GamerData, TableId::GamerData>;
using Rows = TypedTable<GamerData>;

// The reason the record's currency rules are given for changes of the table.
constexpr std::string_view kReason = "GamerUI";

// The GID is kept in the row as well as in its key, so a copy of the row still tells whose it is;
// SetPurchaseStats relies on that. One clock reading serves both times, so a new account starts
// with RegisterTime equal to LastLoginTime.
Ref<GamerData> NewGamerRow(int64_t gid, const Text& name, const Text& lang, const Text& platform) {
  auto row = New<GamerData>();
  row->GID = gid;
  row->Lvl = 1;
  const engine::DateTime now = TimeUtils::UtcNow();
  row->RegisterTime = now;
  row->LastLoginTime = now;
  row->Name = name;
  row->Lang = lang;
  row->Platform = platform;
  return row;
}

// Runs change on the player's stored row, when the database and the row exist.
template <class Change>
void ChangeRow(int64_t gid, Change&& change) {
  auto table = Table::Open();
  if (!table) return;
  table->Modify(PlayerKey(gid), std::forward<Change>(change));
}

}  // namespace

bool GamerUI::EnsureTable() { return Table::Open().has_value(); }

RowCopy<GamerData> GamerUI::Get(int64_t gid) {
  auto table = Table::Open();
  if (!table) return nullptr;
  return table->Get(PlayerKey(gid));
}

StoredRow<GamerData> GamerUI::CreateGamer(const Text& name, const Text& lang, const Text& platform) {
  auto table = Table::Open();
  if (!table) return nullptr;
  // Different ticks can still end in the same GID, because GidFromTicks wraps around and drops the
  // sign, so the key is checked before Insert.
  int64_t gid = ObjectId::NewGid();
  while (table->Contains(PlayerKey(gid))) gid = ObjectId::NewGid();
  return table->Insert(PlayerKey(gid), NewGamerRow(gid, name, lang, platform));
}

void GamerUI::AddGold(int64_t gid, int64_t amount) {
  if (amount == 0) return;
  ChangeRow(gid, [&](GamerData& g) { g.AddGold(amount, kReason); });
}

// Zero and negative amounts stop here, so a spend of -50 cannot turn into a gain; AddGold, by
// contrast, lets negative amounts through.
void GamerUI::SpendGold(int64_t gid, int64_t amount) {
  if (amount <= 0) return;
  ChangeRow(gid, [&](GamerData& g) { g.TruGold(amount, kReason); });
}

void GamerUI::AddGoldIfPositive(int64_t gid, int64_t amount) {
  if (amount <= 0) return;
  ChangeRow(gid, [&](GamerData& g) { g.CongGold(amount, kReason); });
}

void GamerUI::AddGem(int64_t gid, int64_t amount) {
  if (amount == 0) return;
  ChangeRow(gid, [&](GamerData& g) { g.AddGem(amount, kReason); });
}

void GamerUI::AddCoin(int64_t gid, int64_t amount) {
  if (amount == 0) return;
  ChangeRow(gid, [&](GamerData& g) { g.AddCoin(amount, kReason); });
}

bool GamerUI::SetToken(int64_t gid, const std::string& token) {
  auto table = Table::Open();
  // The && skips Modify when the table did not open, so false means either no database or no row.
  return table && table->Modify(PlayerKey(gid), [&](GamerData& g) { g.Token = token; });
}

void GamerUI::SpendGem(int64_t gid, int64_t amount) {
  if (amount <= 0) return;
  ChangeRow(gid, [&](GamerData& g) { g.TruGem(amount, kReason); });
}

// Pass a copy as answer: with the stored row itself the amount would be taken twice. The given
// reason reaches answer only; the stored change runs under kReason.
void GamerUI::SpendGold(int64_t gid, int64_t amount, std::string_view reason, GamerData& answer) {
  answer.TruGold(amount, reason);
  SpendGold(gid, amount);
}

void GamerUI::SpendGem(int64_t gid, int64_t amount, std::string_view reason, GamerData& answer) {
  answer.TruGem(amount, reason);
  SpendGem(gid, amount);
}

void GamerUI::AddGoldAndGem(int64_t gid, int64_t gold, int32_t gems) {
  // Both currencies change within one Modify call, so a missing row drops both together.
  ChangeRow(gid, [&](GamerData& g) {
    if (gold != 0) g.AddGold(gold, kReason);
    if (gems != 0) g.AddGem(gems, kReason);
  });
}

void GamerUI::SetBattlePoint(int64_t gid, int64_t value) {
  ChangeRow(gid, [&](GamerData& g) { g.BattlePoint = value; });
}

void GamerUI::SetLastLogin(int64_t gid, engine::DateTime time) {
  ChangeRow(gid, [&](GamerData& g) { g.LastLoginTime = time; });
}

void GamerUI::SetLang(int64_t gid, const Text& lang) {
  ChangeRow(gid, [&](GamerData& g) { g.Lang = lang; });
}

void GamerUI::SetPlatform(int64_t gid, const Text& platform) {
  ChangeRow(gid, [&](GamerData& g) { g.Platform = platform; });
}

void GamerUI::SetPurchaseStats(const Ref<GamerData>& gamer) {
  if (!gamer) return;
  const int32_t count = gamer->PurchaseCount;
  const int32_t value = gamer->PurchaseValue;
  ChangeRow(gamer->GID, [&](GamerData& g) {
    g.PurchaseCount = count;
    g.PurchaseValue = value;
  });
}

void GamerUI::SetExpLevel(int64_t gid, int64_t exp, int32_t level) {
  ChangeRow(gid, [&](GamerData& g) {
    g.Exp = exp;
    g.Lvl = level;
  });
}

void GamerUI::SetTutStep(int64_t gid, int32_t step) {
  ChangeRow(gid, [&](GamerData& g) { g.TutStep = step; });
}

RowCopy<GamerData> GamerUI::AddPremiumPass(int64_t gid) {
  auto table = Table::Open();
  if (!table) return nullptr;
  const std::string key = PlayerKey(gid);
  const Text fallback = std::string(consts::DefaultGamerText);
  Ref<GamerData> row =
      table->GetOrCreateStored(key, [&] { return NewGamerRow(gid, fallback, fallback, fallback); });
  // This is the stored object, so the new count stays in the table; the copy is taken afterwards
  // and shows it, a count of 2 being answered as 3.
  row->PremiumPass = table_rows::Inc(row->PremiumPass);
  return Rows::Copy(row);
}
