#pragma once
// The player's account record: identity, level and experience, the three
// currencies with the debts of gems and coins, purchase totals, ban state and
// tutorial step. Its currency and experience operations are the only rules
// for changing those values.
//
// Arithmetic is checked: a sum that would pass the 64-bit range stops at
// INT64_MIN / INT64_MAX (saturates) instead of wrapping, and the level stops
// at INT32_MAX. The reason texts describe a change for the log only; no rule
// reads them.

#include <cstdint>
#include <functional>
#include <string_view>

#include "Engine/DateTime.h"
#include "Engine/JsonRecord.h"
#include "ShareClientServer/SharedTypes.h"

// The experience a player level needs before the next one (the settings'
// level table). An answer below 0 counts as 0.
using ExpToLevelFn = std::function<int64_t(int32_t level)>;

struct GamerData {
  int64_t GID = 0;
  int32_t SID = 0;
  Text Token;
  Text Name;
  Text Lang;
  Text Platform;
  int64_t BattlePoint = 0;  // combat power, recomputed by the local server
  int64_t Exp = 0;          // towards the next level
  int32_t Lvl = 1;
  int64_t Gold = 0;         // never below 0
  int64_t DebtGem = 0;      // gems owed, paid from gems as they arrive
  int64_t Gem = 0;          // may go below 0
  int64_t DebtCoin = 0;     // coins owed, paid from coins as they arrive
  int64_t Coin = 0;         // may go below 0
  int32_t PremiumPass = 0;
  engine::DateTime RegisterTime;
  engine::DateTime LastLoginTime;
  engine::DateTime BanTime;  // end of a ban
  Text BanMsg;
  int32_t PurchaseCount = 0;
  int32_t PurchaseValue = 0;
  int64_t GemBought = 0;
  int32_t TutStep = 0;

  // Gold plus the amount (a negative amount subtracts), floored at 0.
  void AddGold(int64_t amount, std::string_view reason);
  // Only for an amount above 0: AddGold of it.
  void CongGold(int64_t amount, std::string_view reason);
  // Only for an amount above 0: gold minus the amount, floored at 0.
  void TruGold(int64_t amount, std::string_view reason);

  // Gems plus the amount (no floor), then CheckDebt.
  void AddGem(int64_t amount, std::string_view reason);
  // Only for an amount above 0: AddGem of it.
  void CongGem(int64_t amount, std::string_view reason);
  // Only for an amount above 0: gems minus the amount (no floor, no refusal:
  // callers test the cost first), then CheckDebt.
  void TruGem(int64_t amount, std::string_view reason);
  // Pays the gem debt from the gems held, as far as they reach.
  void CheckDebt(std::string_view reason);

  // The same three rules and the debt for coins.
  void AddCoin(int64_t amount, std::string_view reason);
  void CongCoin(int64_t amount, std::string_view reason);
  void TruCoin(int64_t amount, std::string_view reason);
  void CheckDebtCoin(std::string_view reason);

  // Exp plus the amount; then, from the current level, every level whose
  // need the experience covers is passed (its need is taken off Exp).
  // Answers the number of levels gained.
  int32_t AddExp(int64_t amount, std::string_view reason, const ExpToLevelFn& expToLevel);
  // Only for an amount above 0: AddExp of it; else 0.
  int32_t CongExp(int64_t amount, std::string_view reason, const ExpToLevelFn& expToLevel);

  // A copy of every field (the record holds no shared objects).
  Ref<GamerData> Clone() const;

  ENGINE_JSON_RECORD(GamerData)
};
