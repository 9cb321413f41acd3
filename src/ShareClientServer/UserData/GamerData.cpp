/*
 * Applies changes to the account's currencies and experience with saturating sums, and binds the
 * record to JSON. Gold is clamped at 0, while gems and coins may go negative and pass through a
 * shared debt payment after each change made here. The guarded variants ignore amounts of 0 or
 * less; the plain Add methods take either sign. Experience is added first and then turned into
 * levels through a lookup the caller supplies.
 */
#include "ShareClientServer/UserData/GamerData.h"

#include <algorithm>
#include <limits>

#include "Engine/Json.h"
#include "ShareClientServer/CheckedMath.h"

ENGINE_JSON_DEFINE(GamerData, GID, SID, Token, Name, Lang, Platform, BattlePoint, Exp, Lvl, Gold, DebtGem, Gem,
                   DebtCoin, Coin, PremiumPass, RegisterTime, LastLoginTime, BanTime, BanMsg, PurchaseCount,
                   PurchaseValue, GemBought, TutStep)

namespace {

using checked::kMax;
using checked::kMin;
constexpr auto SatAdd = checked::Add;
constexpr auto SatSub = checked::Sub;

// Pays debt from balance as far as a positive balance reaches.
void PayDebt(int64_t& balance, int64_t& debt) {
  if (debt <= 0) return;
  const int64_t pay = std::min(balance, debt);
  // A balance of 0 or less ends here, so a negative balance never increases the debt. With balance
  // 30 and debt 50, pay is 30 and leaves 0 and 20; with balance 80 and debt 50, it leaves 30 and
  // 0.
  if (pay <= 0) return;
  balance -= pay;  // 0 < pay <= balance: no overflow
  debt -= pay;     // 0 < pay <= debt
}

}  // namespace

void GamerData::AddGold(int64_t amount, std::string_view /*reason*/) {
  // The part of a loss that gold cannot cover is dropped, not recorded as debt: 100 gold with an
  // amount of -150 ends at 0.
  Gold = std::max<int64_t>(0, SatAdd(Gold, amount));
}

void GamerData::CongGold(int64_t amount, std::string_view reason) {
  if (amount > 0) AddGold(amount, reason);
}

void GamerData::TruGold(int64_t amount, std::string_view /*reason*/) {
  if (amount > 0) Gold = std::max<int64_t>(0, SatSub(Gold, amount));
}

void GamerData::AddGem(int64_t amount, std::string_view reason) {
  Gem = SatAdd(Gem, amount);
  // Runs after the sum so that a negative balance is filled before any debt is paid: gems at -20
  // with a debt of 10 and 50 arriving become 30, then 20 with no debt left.
  CheckDebt(reason);
}

void GamerData::CongGem(int64_t amount, std::string_view reason) {
  if (amount > 0) AddGem(amount, reason);
}

void GamerData::TruGem(int64_t amount, std::string_view reason) {
  if (amount <= 0) return;
  Gem = SatSub(Gem, amount);
  CheckDebt(reason);
}

void GamerData::CheckDebt(std::string_view /*reason*/) { PayDebt(Gem, DebtGem); }

void GamerData::AddCoin(int64_t amount, std::string_view reason) {
  Coin = SatAdd(Coin, amount);
  CheckDebtCoin(reason);
}

void GamerData::CongCoin(int64_t amount, std::string_view reason) {
  if (amount > 0) AddCoin(amount, reason);
}

void GamerData::TruCoin(int64_t amount, std::string_view reason) {
  if (amount <= 0) return;
  Coin = SatSub(Coin, amount);
  CheckDebtCoin(reason);
}

void GamerData::CheckDebtCoin(std::string_view /*reason*/) { PayDebt(Coin, DebtCoin); }

int32_t GamerData::AddExp(int64_t amount, std::string_view /*reason*/, const ExpToLevelFn& expToLevel) {
  Exp = SatAdd(Exp, amount);
  const int32_t start = Lvl;
  int32_t level = Lvl;
  // The last configured level needs a practically unreachable amount, which
  // ends the walk; the level itself stops at the 32-bit limit.
  while (level < std::numeric_limits<int32_t>::max()) {
    // A need below 0 would raise Exp when subtracted, hence the clamp; a need of 0 passes the
    // level for free. With Exp 250 at level 1 and needs of 100, 120 and 200, the walk stops at
    // level 3 with Exp 30 and answers 2. A negative Exp stops it at once.
    const int64_t need = std::max<int64_t>(0, expToLevel(level));
    if (Exp < need) break;
    Exp -= need;  // 0 <= need <= Exp
    ++level;
  }
  if (level > Lvl) Lvl = level;
  // Widened before subtracting, because a start below 0 could make the difference exceed 32 bits.
  const int64_t gained = static_cast<int64_t>(Lvl) - start;
  return static_cast<int32_t>(std::min<int64_t>(gained, std::numeric_limits<int32_t>::max()));
}

int32_t GamerData::CongExp(int64_t amount, std::string_view reason, const ExpToLevelFn& expToLevel) {
  return amount > 0 ? AddExp(amount, reason, expToLevel) : 0;
}

Ref<GamerData> GamerData::Clone() const { return New<GamerData>(*this); }
