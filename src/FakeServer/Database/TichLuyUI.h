#pragma once
// The lamp's pity counters: per player and counter name, how many rubs have
// been counted towards a guaranteed result of one rarity and on which rub
// the guarantee fires. The rolls that use them and the counter names live
// with the local server's random utilities.

#include <cstdint>
#include <functional>
#include <string_view>

#include "Engine/JsonRecord.h"
#include "ShareClientServer/SharedTypes.h"

// One pity counter (server-only record). Its copy is field by field.
struct TichLuyData {
  Text ID;   // row id
  Text Name;  // counter name
  int64_t GID = 0;
  int32_t MaxValue = 0;  // threshold: the rub on which the guarantee fires
  int32_t CurValue = 0;  // rubs counted so far
  int32_t Rate = 0;      // the odds the threshold was drawn for: percent x 1000, rounded

  Ref<TichLuyData> Clone() const;

  ENGINE_JSON_RECORD(TichLuyData)
};

// The pity-counter table: row ids, with the player index; one row per
// (player, Name). Saved with consts::PROP_TICHLUY. Without a loaded database
// every operation answers nothing and changes nothing.
class TichLuyUI {
 public:
  TichLuyUI() = delete;

  // Draws a whole number from a up to b - 1.
  using RandomIntFn = std::function<int32_t(int32_t a, int32_t b)>;

  // A copy of the player's counter of that name, or null.
  static Ref<TichLuyData> Get(int64_t gid, std::string_view name);
  // Finds the player's counter of that name, creating it (new row id, GID,
  // Name) when missing, and sets CurValue, MaxValue and Rate. Answers a copy
  // of the stored row.
  static Ref<TichLuyData> Save(int64_t gid, std::string_view name, int32_t curValue, int32_t maxValue,
                               int32_t rate);

  // The threshold for a rate of p percent: 0 when p <= 0 (or not a number);
  // else q = 100 / p, k = randomInt(-10, 11) and q + q * k / 100 rounded to
  // the nearest whole number, ties to even (single precision throughout).
  // So within 10 % of the expected interval: a rate of 10 gives 9 to 11.
  // A rate so small that the threshold does not fit 32 bits answers
  // INT32_MAX.
  static int32_t RollThreshold(float rate, const RandomIntFn& randomInt);
  // The same for a given k.
  static int32_t ThresholdFor(float rate, int32_t k);
};
