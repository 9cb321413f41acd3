#pragma once
// The merchant's stock, one MerchantData row per player under the player
// key; saved with PROP_MERCHANT (and PROP_GAMER). A copy has its own items,
// prices and purchased arrays whose reward entries it shares with the
// stored row. Without a loaded database every operation answers null and
// changes nothing.

#include <cstdint>
#include <optional>

#include "Engine/DateTime.h"
#include "FakeServer/Database/TableRows.h"
#include "ShareClientServer/SharedTypes.h"
#include "ShareClientServer/UserData/ActivityRecords.h"

class MerchantUI {
 public:
  MerchantUI() = delete;

  static RowCopy<MerchantData> Get(int64_t gid);
  // The row of merchant's GID (created when missing) takes lastRefresh,
  // items, prices, purchased and refreshCount (the arrays copied, their
  // reward entries shared).
  static void Update(const Ref<MerchantData>& merchant);

  // The start of the refresh window that holds t: windows begin every
  // refreshMinutes minutes from 00:00 of t's date (single-precision
  // arithmetic, as the stock rules count), and the answer is the latest
  // start not later than t. A refreshMinutes of 0 or below (or not a
  // number) makes every instant a window start: the answer is t.
  static engine::DateTime RefreshWindowStart(engine::DateTime t, float refreshMinutes);
  // The same with the merchant configuration's RefreshMinutes (0 without a
  // configuration).
  static engine::DateTime RefreshWindowStart(engine::DateTime t);

  // The refresh period of refreshMinutes minutes; none (the stock is never
  // renewed by time) for 0 or below, a value that is not a number, or one
  // too long for a time span, so that no configuration can make every load
  // restock the merchant or fail.
  static std::optional<engine::TimeSpan> RefreshPeriod(float refreshMinutes);
};
